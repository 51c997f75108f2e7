#!/usr/bin/env bash
# Saved data under sudden death: runs the program headless in the PrefsStress scene (which writes
# preferences as fast as it can), kills it with SIGKILL at a random moment of its writing, checks
# prefs.json with tools/killtest_check.py, and does it again, N times on the same data folder.
#
#   tools/killtest.sh [-i INSTANCES] N [PROGRAM [WORKDIR]]    defaults: 1, build/default/tinyzoo, build/killtest
#
# With -i 2, two programs run at once on the one data folder, each killed at its own moment; the
# file must still be one writer's whole file, and no writer may fail to replace it.
# Exits 1 at the first damaged file (the work folder is kept for a look), else 0.
set -u
cd "$(dirname "$0")/.."
instances=1
if [ "${1:-}" = "-i" ]; then
  instances=${2:?usage: tools/killtest.sh [-i INSTANCES] N [PROGRAM [WORKDIR]]}
  shift 2
fi
n=${1:?usage: tools/killtest.sh [-i INSTANCES] N [PROGRAM [WORKDIR]]}
program=${2:-build/default/tinyzoo}
[ -x "$program" ] || { echo "killtest.sh: no program at $program (build it first)"; exit 1; }
"$program" --list-scenes | grep -qx PrefsStress || { echo "killtest.sh: $program has no PrefsStress scene"; exit 1; }

work=${3:-build/killtest}
rm -rf "$work"
mkdir -p "$work/data"
# Keys the stress never touches, at the edges of the integer range, must come through unchanged.
python3 - "$work/data/prefs.json" "$work/state.json" <<'PY'
import json, sys
seed = {"stressStep": 0, "soundOn": 0, "currentLangu": 0, "languageModify": 1}
seed.update({f"killtestKeep{i:02d}": v for i, v in enumerate([2147483647, -2147483648, 0, 1, -1, 42, 7, 123456])})
for path in sys.argv[1:]:
    with open(path, "w") as f:
        json.dump(seed, f, indent=1)
PY

log="$work/kills.log"
: >"$log"
tmp_left=0
for i in $(seq 1 "$n"); do
  # Kill while it writes: wait for the run's first change of prefs.json (a replace gives the file a
  # new inode, an in-place write a new time), then a random moment up to 300 ms later. Disk flushes
  # make the rate of writes vary a lot with the machine's load, so a delay from the start alone
  # could miss the writing.
  # One delay per instance, so two instances die at different moments of their writing.
  delays=$(python3 -c "import random; print(' '.join(f'{random.uniform(0.0, 0.3):.3f}' for _ in range($instances)))")
  before=$(stat -c '%i %y' "$work/data/prefs.json" 2>/dev/null)
  pids=()
  for _ in $(seq 1 "$instances"); do
    "$program" --headless --scene PrefsStress --data-dir "$work/data" 2>>"$work/program.log" &
    pids+=($!)
  done
  for _ in $(seq 1 2000); do
    [ "$(stat -c '%i %y' "$work/data/prefs.json" 2>/dev/null)" != "$before" ] && break
    kill -0 "${pids[0]}" 2>/dev/null || break
    sleep 0.005
  done
  slept=0
  k=0
  {
    for d in $(printf '%s\n' $delays | sort -n); do
      sleep "$(python3 -c "print(max(0.0, $d - $slept))")"
      slept=$d
      kill -KILL "${pids[$k]}"
      k=$((k + 1))
    done
    for pid in "${pids[@]}"; do wait "$pid"; done
  } 2>/dev/null  # the shell's notices of the kills
  delay=${delays// /,}
  ls "$work/data" | grep -q '^prefs\.json\.tmp' && tmp_left=$((tmp_left + 1))
  if ls "$work/data" | grep -q damaged; then
    echo "kill $i after ${delay}s: DAMAGED: the program set aside a damaged prefs.json" | tee -a "$log"
    exit 1
  fi
  result=$(python3 tools/killtest_check.py --writers "$instances" "$work/data/prefs.json" "$work/state.json")
  status=$?
  echo "kill $i after ${delay}s: $result" >>"$log"
  if [ $status -ne 0 ]; then
    echo "kill $i after ${delay}s: $result"
    cp "$work/data/prefs.json" "$work/damaged-prefs.json" 2>/dev/null
    exit 1
  fi
done
# Every writer must have been able to replace the file: a shared temporary name made one writer's
# rename fail when the other had just renamed it.
failed=$(grep -c "cannot replace\|cannot write" "$work/program.log")
if [ "$failed" -ne 0 ]; then
  echo "killtest: $failed failed writes (\"cannot replace\" or \"cannot write\"), see $work/program.log"
  exit 1
fi
steps=$(python3 -c "import json; print(json.load(open('$work/state.json'))['stressStep'])")
advanced=$(grep -c '(+[1-9]' "$log")
echo "killtest: $n rounds of $instances instance(s) killed, no damaged prefs.json, no failed write; the step reached $steps," \
  "$advanced rounds advanced it, $tmp_left rounds left a half-written temporary file beside it"

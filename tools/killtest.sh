#!/usr/bin/env bash
# Saved data under sudden death: runs the program headless in the PrefsStress scene (which writes
# preferences as fast as it can), kills it with SIGKILL at a random moment of its writing, checks
# prefs.json with tools/killtest_check.py, and does it again, N times on the same data folder.
#
#   tools/killtest.sh N [PROGRAM [WORKDIR]]    defaults: build/default/tinyzoo, build/killtest
#
# Exits 1 at the first damaged file (the work folder is kept for a look), else 0.
set -u
cd "$(dirname "$0")/.."
n=${1:?usage: tools/killtest.sh N [PROGRAM [WORKDIR]]}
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
  delay=$(python3 -c "import random; print(f'{random.uniform(0.0, 0.3):.3f}')")
  before=$(stat -c '%i %y' "$work/data/prefs.json" 2>/dev/null)
  "$program" --headless --scene PrefsStress --data-dir "$work/data" 2>>"$work/program.log" &
  pid=$!
  for _ in $(seq 1 2000); do
    [ "$(stat -c '%i %y' "$work/data/prefs.json" 2>/dev/null)" != "$before" ] && break
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.005
  done
  sleep "$delay"
  kill -KILL "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  [ -e "$work/data/prefs.json.tmp" ] && tmp_left=$((tmp_left + 1))
  if ls "$work/data" | grep -q damaged; then
    echo "kill $i after ${delay}s: DAMAGED: the program set aside a damaged prefs.json" | tee -a "$log"
    exit 1
  fi
  result=$(python3 tools/killtest_check.py "$work/data/prefs.json" "$work/state.json")
  status=$?
  echo "kill $i after ${delay}s: $result" >>"$log"
  if [ $status -ne 0 ]; then
    echo "kill $i after ${delay}s: $result"
    cp "$work/data/prefs.json" "$work/damaged-prefs.json" 2>/dev/null
    exit 1
  fi
done
steps=$(python3 -c "import json; print(json.load(open('$work/state.json'))['stressStep'])")
advanced=$(grep -c '(+[1-9]' "$log")
echo "killtest: $n kills, no damaged prefs.json; $steps write steps in all ($((steps * 3)) file replaces)," \
  "$advanced runs advanced, $tmp_left kills left a half-written prefs.json.tmp beside it"

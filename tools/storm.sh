#!/usr/bin/env bash
# Input storms, headless: every scene the program lists (but the test scenes, such as
# PrefsStress, which only writes preferences for the kill test) under a seeded storm of random
# input, then, with -a, a storm on each game's scene (the game registry, --list-games) before its
# autoplay, and one from the intro before the autoplay of every game: each game must still be won.
#
#   tools/storm.sh [-s SECONDS] [-n SEEDS] [-j JOBS] [-a] [-p PROGRAM] [-o DIR] [SCENE ...]
#     -s  play seconds of each storm (default 30)     -n  seeds 1..N for each scene (default 1)
#     -j  runs at once (default 4)                    -a  also the storms before the autoplay
#     -p  the program (default build/default/tinyzoo) -o  work folder (default build/storms)
#
# One line per run (scene, seed, status, wall seconds, the storm's summary); exits 1 if any run
# failed, after printing the end of its log. A sanitizer build reports through its exit status.
set -u
cd "$(dirname "$0")/.."
# A sanitizer build ignores the system libraries' own leaks (tools/lsan.supp).
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$PWD/tools/lsan.supp:print_suppressions=0}
seconds=30 seeds=1 jobs=4 autoplay=0 program=build/default/tinyzoo work=build/storms
while getopts "s:n:j:ap:o:" opt; do
  case $opt in
    s) seconds=$OPTARG ;; n) seeds=$OPTARG ;; j) jobs=$OPTARG ;; a) autoplay=1 ;;
    p) program=$OPTARG ;; o) work=$OPTARG ;;
    *) sed -n '2,12p' "$0"; exit 2 ;;
  esac
done
shift $((OPTIND - 1))
[ -x "$program" ] || { echo "storm.sh: no program at $program (build it first)"; exit 1; }
if [ $# -gt 0 ]; then
  scenes=("$@")
else
  mapfile -t scenes < <("$program" --list-kinds | awk '$2 != "test" { print $1 }')
fi
mapfile -t games < <("$program" --list-games)
[ ${#scenes[@]} -gt 0 ] || { echo "storm.sh: $program lists no scene"; exit 1; }
rm -rf "$work"
mkdir -p "$work"

# One run: NAME SEED ARGS...; writes NAME-SEED.{out,err,status}.
run() {
  local name=$1 seed=$2
  shift 2
  local base="$work/$name-$seed" start end
  start=$(date +%s.%N)
  "$program" --headless --storm "$seed" --seconds "$seconds" --data-dir "$base.data" "$@" >"$base.out" 2>"$base.err"
  echo $? >"$base.status"
  end=$(date +%s.%N)
  echo "$start $end" | awk '{printf "%.1f\n", $2 - $1}' >"$base.wall"
}

pending=()
for scene in "${scenes[@]}"; do
  for seed in $(seq 1 "$seeds"); do pending+=("$scene $seed --scene $scene"); done
done
if [ "$autoplay" = 1 ]; then
  for seed in $(seq 1 "$seeds"); do
    for game in "${games[@]}"; do
      # Given scenes narrow the games too.
      if [ $# -gt 0 ] && ! printf '%s\n' "${scenes[@]}" | grep -qx "$game"; then continue; fi
      pending+=("autoplay-$game $seed --scene $game --autoplay $game")
    done
    pending+=("autoplay-all $seed --autoplay all")
  done
fi
for job in "${pending[@]}"; do
  # shellcheck disable=SC2086
  run $job &
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n; done
done
wait

failed=0
for job in "${pending[@]}"; do
  read -r name seed _ <<<"$job"
  base="$work/$name-$seed"
  status=$(cat "$base.status")
  summary=$(grep -h '^storm:' "$base.out" | tail -1)
  won=$(grep -hc '^autoplay: [^ ]* won in' "$base.out")
  line="$name seed $seed: status $status, $(cat "$base.wall") s wall"
  [ "${name#autoplay-}" != "$name" ] && line="$line, $won games won"
  echo "$line; ${summary#storm: }"
  if [ "$status" != 0 ]; then
    failed=1
    echo "  --- end of $base.err:"
    tail -5 "$base.err" | sed 's/^/  /'
  fi
done
exit $failed

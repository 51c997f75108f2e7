#!/usr/bin/env bash
# Start-up as a person sees it: the program drawing its first frames and quitting, timed over
# several runs with hyperfine, headless and in a window under Xvfb, each beside a bare SDL window
# (bench/bare_window.cpp: the same window and renderer, nothing of the program).
# Prints one table of wall times, frames drawn and peak memory, and what the program measures of
# itself (--profile).
#
#   tools/startup.sh [-r RUNS] [-w WARMUP] [--headless-only]
#
# Needs (installs nothing): hyperfine, and for the window part xvfb (xvfb-run, Xvfb) and xauth;
# `time` (/usr/bin/time) for peak memory, else that column shows "-".
#   apt-get install hyperfine xvfb xauth time
# Builds nothing: expects build/default (cmake --preset default && cmake --build --preset default),
# or the build folder in $BUILD.
#
# How each run ends, with the flags the program has (the frames drawn are counted from --profile
# runs and shown; a count other than the one wanted is pointed out under the table):
# - headless, two frames: `--headless --seconds 0.03`. The virtual clock steps 1/60 s, so play time
#   is 0.017 s after the first frame and 0.033 s after the second: exactly two frames.
# - window, one frame: `--seconds 0.02`. On the real clock the first frame lasts everything from
#   the runtime's creation to that frame (opening the window, the scene's load), capped at 1/3 s,
#   which is always more than 0.02 s: exactly one frame. No flag means "two frames" in a window:
#   the second frame lasts the first one's drawing or a refresh, whichever is longer, so a limit
#   between the two counts depends on how long start-up took (0.34 s gave 2 to 10 frames here).
#   The window rows therefore time the first frame, beside the bare window presenting one frame;
#   the bare window's two-frame row shows what a second frame adds (about one refresh).
set -euo pipefail
cd "$(dirname "$0")/.."

runs=10
warmup=3
window=1
inside_x=0
while [ $# -gt 0 ]; do
  case "$1" in
    -r) runs=$2; shift 2 ;;
    -w) warmup=$2; shift 2 ;;
    --headless-only) window=0; shift ;;
    --inside-x) inside_x=1; shift ;;  # internal: the window part, run under xvfb-run
    -h | --help) sed -n '2,14p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) echo "tools/startup.sh: unknown argument '$1' (see --help)" >&2; exit 2 ;;
  esac
done

build=${BUILD:-build/default}
game=$build/tinyzoo
bare=$build/bare_window
size=1280x720
headless_cmd="$game --headless --seconds 0.03 --size $size"
window_cmd="$game --seconds 0.02 --size $size"

# One measured row: hyperfine's wall time, one more run for peak memory, the frames drawn.
# Appends "label|frames|mean ms|sd ms|min ms|peak MB|frames wanted" to $work/rows.
measure() {
  local label=$1 frames=$2 wanted=$3 cmd=$4
  local csv=$work/$RANDOM.csv
  hyperfine -N -w "$warmup" -r "$runs" --style none --export-csv "$csv" "$cmd" >/dev/null 2>"$work/hyperfine.err" || {
    echo "tools/startup.sh: '$cmd' failed:" >&2
    cat "$work/hyperfine.err" >&2
    exit 1
  }
  local peak=-
  if [ -x /usr/bin/time ]; then
    # shellcheck disable=SC2086  # the command is split into words on purpose
    /usr/bin/time -f %M -o "$work/peak" $cmd >/dev/null 2>&1 && peak=$(awk '{printf "%.1f", $1 / 1024}' "$work/peak")
  fi
  awk -F, -v label="$label" -v frames="$frames" -v peak="$peak" -v wanted="$wanted" 'NR == 2 {
      printf "%s|%s|%.1f|%.1f|%.1f|%s|%s\n", label, frames, $2 * 1e3, $3 * 1e3, $7 * 1e3, peak, wanted
    }' "$csv" >>"$work/rows"
}

# Frames drawn and the program's own figures (medians), from RUNS runs of the command with
# --profile. Prints the frames drawn ("2", or "1-3" when runs differ); appends
# "label|start to first frame ms|load ms|peak MB" to $work/inside.
profile() {
  local label=$1 cmd=$2 i
  : >"$work/profile.all"
  for ((i = 0; i < runs; i++)); do
    # shellcheck disable=SC2086
    $cmd --profile 2>/dev/null | awk '
        /^profile: scene .*frames;/ { for (i = 1; i < NF; i++) if ($(i + 1) == "frames;") frames += $i }
        /start to first frame/ { first = $(NF - 1) }
        /load of Intro/ { load = $(NF - 1) }
        /peak resident memory/ { peak = $(NF - 1) }
        END { print frames + 0, first, load, peak }' >>"$work/profile.all" || true
  done
  median() { cut -d' ' -f"$1" "$work/profile.all" | sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
  echo "$label|$(median 2)|$(median 3)|$(median 4)" >>"$work/inside"
  cut -d' ' -f1 "$work/profile.all" | sort -n | awk 'NR == 1 { lo = $1 } { hi = $1 } END { print (lo == hi ? lo : lo "-" hi) }'
}

window_part() {
  local frames
  frames=$(profile "window (Xvfb)" "$window_cmd --data-dir $work/data")
  measure "window (Xvfb): tinyzoo --seconds 0.02" "$frames" 1 "$window_cmd --data-dir $work/data"
  frames=$(profile "window (Xvfb), no sound device" "env SDL_AUDIODRIVER=dummy $window_cmd --data-dir $work/data")
  measure "window (Xvfb), SDL_AUDIODRIVER=dummy: same" "$frames" 1 \
    "env SDL_AUDIODRIVER=dummy $window_cmd --data-dir $work/data"
  measure "window (Xvfb): bare_window --frames 1" 1 1 "$bare --size $size --frames 1"
  measure "window (Xvfb): bare_window --frames 2" 2 2 "$bare --size $size --frames 2"
}

if [ "$inside_x" = 1 ]; then
  work=${STARTUP_WORK:?}
  window_part
  exit 0
fi

missing=()
command -v hyperfine >/dev/null || missing+=(hyperfine)
if [ "$window" = 1 ]; then
  command -v xvfb-run >/dev/null && command -v Xvfb >/dev/null || missing+=(xvfb)
  command -v xauth >/dev/null || missing+=(xauth)
fi
if [ ${#missing[@]} -gt 0 ]; then
  echo "tools/startup.sh needs: ${missing[*]} (apt-get install ${missing[*]}); installs nothing itself" >&2
  exit 1
fi
for exe in "$game" "$bare"; do
  if [ ! -x "$exe" ]; then
    echo "tools/startup.sh: no $exe; build first: cmake --preset default && cmake --build --preset default" >&2
    exit 1
  fi
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/data"  # one data folder for every run: after the warm-up, a returning player's start
: >"$work/rows"
: >"$work/inside"

frames=$(profile "headless" "$headless_cmd --data-dir $work/data")
measure "headless: tinyzoo --headless --seconds 0.03" "$frames" 2 "$headless_cmd --data-dir $work/data"
measure "headless: bare_window, offscreen, software" 2 2 \
  "env SDL_VIDEODRIVER=offscreen SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0 $bare --size $size --frames 2 --unpaced"
measure "process alone: tinyzoo --version" 0 0 "$game --version"
if [ "$window" = 1 ]; then
  # One X server for all window runs, so its start is not in the timing.
  STARTUP_WORK=$work xvfb-run -a -s "-screen 0 ${size}x24" "$0" --inside-x -r "$runs" -w "$warmup"
fi

echo "start-up, $runs runs each after $warmup warm-up runs; $(nproc) cores, load average $(cut -d' ' -f1-3 /proc/loadavg)"
echo
awk -F'|' '
  BEGIN { printf "%-46s %6s %16s %9s %9s\n", "run", "frames", "wall ms (mean)", "min ms", "peak MB" }
  { printf "%-46s %6s %9s ± %-5s %9s %9s\n", $1, $2, $3, $4, $5, $6 }' "$work/rows"
echo
echo "inside the program (--profile, median of $runs runs)"
awk -F'|' '
  BEGIN { printf "%-32s %24s %12s %9s\n", "run", "start to first frame ms", "load ms", "peak MB" }
  { printf "%-32s %24s %12s %9s\n", $1, $2, $3, $4 }' "$work/inside"
awk -F'|' '$2 != $7 {
    printf "\nnote: \"%s\" drew %s frames, not %s (see the top of tools/startup.sh)\n", $1, $2, $7 }' "$work/rows"

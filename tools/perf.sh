#!/usr/bin/env bash
# The performance goals measured side by side in one run, written into docs/PERFORMANCE.md (the
# part between the "perf.sh" marks) with the date, the machine and how to repeat them:
# - the windowed start to exit (window opened, first frame drawn, quit) under Xvfb, the program
#   against bench/bare_window presenting one frame, in turn, medians and the ratio pair by pair;
#   a minimal LÖVE program beside them when Debian's `love` is installed;
# - tweens: bench/tween_bench's 10,000 position tweens against tween.js from the npm registry
#   running the same tweens under Node (skipped, with a line, when npm cannot fetch it);
# - the worst frame of logic of each registered game's first two seconds, the first frame
#   included, median of five fresh starts (bench/scene_bench FirstFrames/).
#
#   tools/perf.sh [-n RUNS] [--no-write]
#
# RUNS (default 10) is the pairs of window runs and the repetitions of each tween benchmark.
# Builds nothing: expects build/default (cmake --preset default && cmake --build --preset default)
# or the build folder in $BUILD. Needs python3, xvfb-run (apt-get install xvfb xauth), and for the
# tween row node and npm. Everything it writes, the program's data folder included, is in a
# scratch folder it removes.
set -euo pipefail
cd "$(dirname "$0")/.."

runs=10
write=1
while [ $# -gt 0 ]; do
  case "$1" in
    -n) runs=$2; shift 2 ;;
    --no-write) write=0; shift ;;
    -h | --help) sed -n '2,19p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) echo "tools/perf.sh: unknown argument '$1' (see --help)" >&2; exit 2 ;;
  esac
done

build=${BUILD:-build/default}
for b in tinyzoo bare_window tween_bench scene_bench; do
  [ -x "$build/$b" ] || { echo "tools/perf.sh: no $build/$b (build first)" >&2; exit 1; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/data"
out=$work/figures.md
pair="python3 $PWD/tools/perf_pair.py"
fmt() { python3 -c 'import json,sys; d=json.load(open(sys.argv[1])); print(eval(sys.argv[2]))' "$@"; }

{
  echo "Measured $(date -u '+%Y-%m-%d %H:%M UTC') by \`tools/perf.sh -n $runs\` on $(nproc) cores of"
  echo "$(sed -n 's/^model name\s*: //p' /proc/cpuinfo | head -1), $(awk '/MemTotal/ {printf "%.0f GB", $2 / 1048576}' /proc/meminfo),"
  echo "$(. /etc/os-release && echo "$PRETTY_NAME"), build \`$build\`; load average at the start $(cut -d' ' -f1 /proc/loadavg)"
  echo "(the machine is shared: read the medians and ratios, not single times)."
  echo
  echo "| goal | measured | goal met |"
  echo "|---|---|---|"
} >"$out"

# Window: the program against the bare window, and LÖVE, under one X server (its start untimed).
echo "tools/perf.sh: window runs under Xvfb ..." >&2
game="$build/tinyzoo --seconds 0.02 --size 1280x720 --data-dir $work/data"
bare="$build/bare_window --frames 1 --size 1280x720"
love_cmd=
if command -v love >/dev/null; then
  mkdir -p "$work/love"
  # Quits after its first frame is drawn and presented, as the other two do.
  cat >"$work/love/main.lua" <<'LUA'
local drawn = false
function love.draw() love.graphics.print("tinyzoo", 10, 10); drawn = true end
function love.update() if drawn then love.event.quit() end end
LUA
  cat >"$work/love/conf.lua" <<'LUA'
function love.conf(t) t.window.width = 1280; t.window.height = 720 end
LUA
  love_cmd="love $work/love"
fi
xvfb-run -a -s "-screen 0 1280x720x24" bash -c "
  $pair $runs 2 '$game' '$bare' >'$work/window.json'
  if [ -n '$love_cmd' ]; then $pair $runs 2 '$game' '$love_cmd' >'$work/love.json'; fi"
fmt "$work/window.json" '"| windowed start to exit (Xvfb 1280x720, one frame), against `bare_window --frames 1` | %.0f ms against %.0f ms (medians of %d pairs): %.2fx, pairs %.2fx to %.2fx | %s (goal: within 1.15x) |" % (d["a"]["median"], d["b"]["median"], d["runs"], d["ratio"]["median"], d["ratio"]["min"], d["ratio"]["max"], "yes" if d["ratio"]["median"] <= 1.15 else "no")' >>"$out"
if [ -f "$work/love.json" ]; then
  fmt "$work/love.json" '"| windowed start to exit, against a minimal LÖVE program | %.0f ms against %.0f ms: %.2fx | (for comparison) |" % (d["a"]["median"], d["b"]["median"], d["ratio"]["median"])' >>"$out"
else
  echo "| windowed start to exit, against a minimal LÖVE program | skipped: \`love\` is not installed | |" >>"$out"
fi

# Tweens: ours and tween.js, the same tweens (10,000 objects, OutQuad, 2 s, yoyo, endless).
echo "tools/perf.sh: tweens ..." >&2
"$build/tween_bench" --benchmark_filter='^BM_TweenUpdate/10000$' --benchmark_repetitions="$runs" \
  --benchmark_format=json 2>/dev/null >"$work/tween.json"
ours=$(fmt "$work/tween.json" '"%.2f" % __import__("statistics").median([1e9 * b["ns/tween"] for b in d["benchmarks"] if b.get("run_type") == "iteration"])')
js=
if (cd "$work" && npm install --silent --no-audit --no-fund --prefix "$work/npm" @tweenjs/tween.js >"$work/npm.log" 2>&1); then
  cat >"$work/tween.mjs" <<'JS'
// 10,000 position tweens on distinct objects, advanced 1/60 s per frame; ns per tween per frame.
import { createRequire } from "module";
const require = createRequire(process.argv[2] + "/");
const TWEEN = require("@tweenjs/tween.js");
const n = 10000, frames = 600, reps = Number(process.argv[3]);
const group = new TWEEN.Group();
let now = 0;
for (let i = 0; i < n; ++i) {
  const o = { x: i % 100, y: Math.floor(i / 100), z: 0 };
  new TWEEN.Tween(o, group).to({ x: o.x + 3, y: o.y + 2, z: 0 }, 2000)
    .easing(TWEEN.Easing.Quadratic.Out).yoyo(true).repeat(Infinity).start(now);
}
for (let f = 0; f < 300; ++f) group.update((now += 1000 / 60));
const per = [];
for (let r = 0; r < reps; ++r) {
  const t0 = process.hrtime.bigint();
  for (let f = 0; f < frames; ++f) group.update((now += 1000 / 60));
  per.push(Number(process.hrtime.bigint() - t0) / (frames * n));
}
per.sort((a, b) => a - b);
console.log(per[Math.floor(per.length / 2)].toFixed(2));
JS
  version=$(node -p "require('$work/npm/node_modules/@tweenjs/tween.js/package.json').version")
  js=$(node "$work/tween.mjs" "$work/npm/node_modules" "$runs")
fi
if [ -n "$js" ]; then
  awk -v ours="$ours" -v js="$js" -v v="$version" -v node="$(node --version)" 'BEGIN {
    r = js / ours
    printf "| tweens, 10,000 running, per tween per frame, against tween.js %s on Node %s | %s ns against %s ns (medians): %.1fx | %s (goal: 30x, about 3 ns) |\n", v, node, ours, js, r, (r >= 30 ? "yes" : "no")
  }' >>"$out"
else
  echo "| tweens, 10,000 running, per tween per frame | $ours ns; tween.js skipped: npm could not fetch it | (goal: 30x tween.js) |" >>"$out"
fi

# First frames of every registered game.
echo "tools/perf.sh: first frames of each game ..." >&2
"$build/scene_bench" --benchmark_filter='^FirstFrames/' --benchmark_format=json 2>/dev/null >"$work/scenes.json"
python3 - "$work/scenes.json" >>"$out" <<'PY'
import json, sys
try:
    rows = [b for b in json.load(open(sys.argv[1]))["benchmarks"] if b["name"].startswith("FirstFrames/")]
except ValueError:
    rows = []
if not rows:
    print("| first frames of the games | not measured: `scene_bench` has no FirstFrames/ benchmarks | |")
for b in sorted(rows, key=lambda b: b["name"]):
    game = b["name"].split("/")[1].split("/")[0]
    if b.get("error_occurred"):
        print(f"| first two seconds of {game}: worst frame of logic | not measured: {b.get('error_message', '')} | |")
        continue
    worst, most, first = b["worst_ms"], b["worst_max_ms"], b["first_ms"]
    print(f"| {game}: worst frame of logic in its first two seconds, median of 5 starts (worst start; first frame) | {worst:.2f} ms ({most:.2f}; {first:.2f}) | {'yes' if worst <= 16.7 else 'no'} (goal: 16.7 ms) |")
PY

cat "$out"
if [ "$write" = 1 ]; then
  python3 - docs/PERFORMANCE.md "$out" <<'PY'
import sys
doc, figures = sys.argv[1], open(sys.argv[2]).read()
begin, end = "<!-- perf.sh begin -->", "<!-- perf.sh end -->"
text = open(doc).read()
if begin not in text or end not in text:
    sys.exit(f"tools/perf.sh: {doc} has no {begin} ... {end} marks")
head, rest = text.split(begin, 1)
tail = rest.split(end, 1)[1]
open(doc, "w").write(head + begin + "\n" + figures + end + tail)
PY
  echo "tools/perf.sh: written into docs/PERFORMANCE.md" >&2
fi

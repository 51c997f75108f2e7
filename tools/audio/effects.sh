#!/usr/bin/env bash
# Synthesises the sound effects listed in effects.tsv.
#
#   tools/audio/effects.sh [PATH-SUBSTRING...]
#
# Each manifest row names a recipe (a function below plus its arguments);
# the recipe writes a raw WAV, finish() levels and encodes it. With
# arguments, only the rows whose path contains one of them are made.
#
# Sections: primitives - composite recipes - main.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

# --- primitives ----------------------------------------------------------------
# All write OUT as their first argument.

# prand SEED N: N deterministic numbers in [0,1), one per line. Own LCG so the
# result does not depend on which awk is installed.
prand() {
  awk -v s="$1" -v n="$2" 'BEGIN {
    x = s % 2147483646 + 1
    for (i = 0; i < n; i++) { x = (48271 * x) % 2147483647; printf "%.6f\n", x / 2147483647 }
  }'
}

# Soft click: a very short damped tick, rounded off at the top.
p_click() {
  local out=$1 f=${2:-1800} d=${3:-0.05}
  local a b c
  a=$(tmpwav); b=$(tmpwav); c=$(tmpwav)
  ring "$a" "$d" 1 sine "$f"
  ring "$b" "$d" 0.35 sine "$(times "$f" 2.7)"
  gen "$c" 0.006 pinknoise -- lowpass 3500 fade q 0.0006 fade l 0 0.006 0.006
  mix "$out" "$a" 0.5 "$b" 0.15 "$c" 0.12
  fx "$out" "$a" lowpass 6000
  mv "$a" "$out"
}

# Pop / bloop: a quick exponential pitch glide with a round envelope.
p_pop() {
  local out=$1 f1=$2 f2=$3 d=${4:-0.1} a=${5:-0.5}
  gen "$out" "$d" sine "$f1/$f2" -- fade q 0.003 "$d" "$(calc "$d * 0.75")" vol "$a"
}

# Glide with a light vibrato (slide whistle, duck-down): F1 to F2 over DUR.
p_glide() {
  local out=$1 f1=$2 f2=$3 d=$4 rate=${5:-10} depth=${6:-0.3} a=${7:-0.5}
  osc "$out" "$d" "$f1" "$f2" "$rate" "$depth" 0 \
    fade h "$(calc "$d * 0.12")" "$d" "$(calc "$d * 0.5")" lowpass 3000 vol "$a"
}

# Boing: a springy glide whose wobble dies away, with a soft octave partial.
p_boing() {
  local out=$1 f1=$2 f2=$3 d=${4:-0.35} a=${5:-0.5}
  local m b
  m=$(tmpwav); b=$(tmpwav)
  osc "$m" "$d" "$f1" "$f2" 16 1.2 0.9 fade q 0.004 "$d" "$(calc "$d * 0.8")"
  osc "$b" "$d" "$(times "$f1" 2)" "$(times "$f2" 2)" 16 1.2 0.9 fade q 0.004 fade l 0 "$d" "$d"
  mix "$out" "$m" "$(calc "$a * 0.85")" "$b" "$(calc "$a * 0.15")"
}

# Whoosh: band of soft noise swelling and fading, its band moving up or down.
p_whoosh() {
  local out=$1 d=$2 dir=${3:-up} centre=${4:-1400} a=${5:-0.5}
  local cents=900
  [[ $dir == down ]] && cents=-900
  gen "$out" "$d" pinknoise -- bandpass "$centre" 1.5o bandpass "$centre" 2o \
    bend -f 50 0,"$cents","$(calc "$d * 0.95")" lowpass 6000 \
    fade h "$(calc "$d * 0.45")" "$d" "$(calc "$d * 0.55")" vol "$a"
}

# Thud: a soft low knock that drops in pitch.
p_thud() {
  local out=$1 f=${2:-120} d=${3:-0.25} a=${4:-0.6}
  local b n
  b=$(tmpwav); n=$(tmpwav)
  gen "$b" "$d" sine "$(times "$f" 2)/$f" -- fade q 0.002 fade l 0 "$d" "$d"
  gen "$n" 0.03 brownnoise -- lowpass 900 fade q 0.001 fade l 0 0.03 0.03
  mix "$out" "$b" "$(calc "$a * 0.8")" "$n" "$(calc "$a * 0.25")"
}

# Short band of noise with a fast decay: taps, chalk, flaps.
p_tick() {
  local out=$1 centre=$2 d=${3:-0.03} a=${4:-0.5} width=${5:-1o}
  gen "$out" "$d" whitenoise -- bandpass "$centre" "$width" lowpass 7000 fade q 0.001 fade l 0 "$d" "$d" vol "$a"
}

# Sparkle: a rain of tiny high chime pings, rising or falling.
p_sparkle() {
  local out=$1 d=$2 n=$3 seed=${4:-1} dir=${5:-up} a=${6:-0.35}
  local scale=(E6 G6 A6 B6 D7 E7 G7 A7) parts=() i t note r idx k
  mapfile -t r < <(prand "$seed" "$((n * 2))")
  for ((i = 0; i < n; i++)); do
    t=$(calc "$d * 0.7 * $i / $n + 0.03 * ${r[$((2 * i))]}")
    idx=$(awk -v i="$i" -v n="$n" -v q="${r[$((2 * i + 1))]}" -v dir="$dir" 'BEGIN {
      k = int(i * 6 / n + q * 2.99); if (dir == "down") k = 7 - k; if (k < 0) k = 0; if (k > 7) k = 7; print k }')
    note=${scale[$idx]}
    k=$(tmpwav)
    i_bell "$k" "$note" 0.9 "$(calc "$a * (0.6 + 0.4 * ${r[$((2 * i))]})")"
    parts+=("$k" 1 "$t")
  done
  layer "$out" "${parts[@]}"
}

# Brush stroke: soft bristly noise with a grainy flutter.
p_brush() {
  local out=$1 d=$2 centre=$3 grain=$4 a=${5:-0.5}
  gen "$out" "$d" pinknoise -- highpass 700 bandpass "$centre" 1.6o lowpass 7000 \
    tremolo "$grain" 55 fade h "$(calc "$d * 0.3")" "$d" "$(calc "$d * 0.6")" vol "$a"
}

# Seamless loop: LEN seconds of IN with its continuation crossfaded into the
# start, so the end runs straight into the beginning.
make_loop() {
  local in=$1 out=$2 len=$3 xf=$4
  local head tail body
  head=$(tmpwav); tail=$(tmpwav); body=$(tmpwav)
  fx "$in" "$head" trim 0 "$xf" fade q "$xf"
  fx "$in" "$tail" trim "$len" "$xf" fade q 0 "$xf" "$xf"
  fx "$in" "$body" trim "$xf" "$(calc "$len - $xf")"
  local start; start=$(tmpwav)
  mix "$start" "$head" 1 "$tail" 1
  cat_files "$out" "$start" "$body"
}

# --- recipes -------------------------------------------------------------------
# Argument lists come from effects.tsv; the first argument is always OUT.

r_click() { p_click "$@"; }
r_pop() { p_pop "$@"; }
r_boing() { p_boing "$@"; }
r_glide() { p_glide "$@"; }
r_whoosh() { p_whoosh "$@"; }

# Chime phrase: NOTES as for notes(), played on the chime.
r_chime() { notes "$1" bell "$2" "${3:-1.6}" "${4:-0.5}"; }

# Mallet phrase.
r_mallet() { notes "$1" mallet "$2" "${3:-0.6}" "${4:-0.5}"; }

# Pluck phrase.
r_pluck() { notes "$1" pluck "$2" "${3:-0.6}" "${4:-0.5}"; }

r_sparkle() { p_sparkle "$@"; }

# Gentle "uh-uh": two soft, low, slightly falling hums, the second lower.
r_uhuh() {
  local out=$1 a b c d
  a=$(tmpwav); b=$(tmpwav); c=$(tmpwav); d=$(tmpwav)
  # Hummed, so small speakers still carry it through the harmonics.
  gen "$a" 0.18 sine 247/233 -- fade h 0.03 0.18 0.09
  gen "$b" 0.18 triangle 247/233 -- lowpass 1800 fade h 0.03 0.18 0.09
  gen "$c" 0.28 sine 208/185 -- fade h 0.03 0.28 0.18
  gen "$d" 0.28 triangle 208/185 -- lowpass 1800 fade h 0.03 0.28 0.18
  layer "$out" "$a" 0.4 0 "$b" 0.35 0 "$c" 0.4 0.25 "$d" 0.35 0.25
}

# Balloon pop: a soft snap over a tiny thump, VARIANT 0 or 1.
r_balloon() {
  local out=$1 v=${2:-0} snap thump pip
  snap=$(tmpwav); thump=$(tmpwav); pip=$(tmpwav)
  local centre=1700 low=150 hi=1300
  [[ $v == 1 ]] && { centre=2200; low=180; hi=1600; }
  p_tick "$snap" "$centre" 0.07 0.9 1.5o
  p_thud "$thump" "$low" 0.12 0.6
  p_pop "$pip" "$hi" "$(times "$hi" 1.6)" 0.06 0.3
  layer "$out" "$snap" 0.8 0 "$thump" 0.5 0 "$pip" 0.35 0.01
}

# Whoosh then a soft knock or two: signs dropping in, bins arriving.
r_arrive() {
  local out=$1 d=$2 dir=$3 knocks=$4 w k parts=()
  w=$(tmpwav)
  p_whoosh "$w" "$d" "$dir" 1300 0.6
  parts+=("$w" 0.8 0)
  local i=0 note
  for note in $knocks; do
    k=$(tmpwav)
    i_mallet "$k" "$note" 0.35 0.6
    parts+=("$k" 0.7 "$(calc "$d * 0.8 + 0.09 * $i")")
    i=$((i + 1))
  done
  layer "$out" "${parts[@]}"
}

# Knock(s) of a soft thud plus a mallet note, for landings and footsteps.
r_knocks() {
  local out=$1 f=$2 gap=$3 count=$4 note=${5:-G4} parts=() i t k
  for ((i = 0; i < count; i++)); do
    t=$(tmpwav); k=$(tmpwav)
    p_thud "$t" "$f" 0.18 0.6
    i_mallet "$k" "$note" 0.3 0.4
    parts+=("$t" 0.7 "$(calc "$gap * $i")" "$k" 0.5 "$(calc "$gap * $i")")
  done
  layer "$out" "${parts[@]}"
}

# A whoosh with knocks around it: a character walking in or out.
r_walk() {
  local out=$1 dir=$2 w k
  w=$(tmpwav); k=$(tmpwav)
  p_whoosh "$w" 0.45 "$dir" 1100 0.5
  r_knocks "$k" 140 0.12 3 "$([[ $dir == up ]] && echo C5 || echo G4)"
  layer "$out" "$w" 0.6 0 "$k" 0.6 0.05
}

# Logo popping in with a bounce: a boing and a little sparkle.
r_logo() {
  local out=$1 b s
  b=$(tmpwav); s=$(tmpwav)
  p_boing "$b" 260 520 0.45 0.6
  p_sparkle "$s" 0.5 6 7 up 0.35
  layer "$out" "$b" 0.8 0 "$s" 0.6 0.2
}

# Intro wave and title jingle.
r_intro() {
  local out=$1 w j p
  w=$(tmpwav); j=$(tmpwav); p=$(tmpwav)
  p_whoosh "$w" 1.5 up 900 0.6
  notes "$j" bell "C5@0.25:1.4 E5@0.45:1.4 G5@0.65:1.4 C6@0.85:1.8 E6@1.05:2.2 G6@1.05:2.2:0.3" 1.6 0.45
  notes "$p" pad "C4@0.3:1.9:0.3 G4@0.3:1.9:0.25 E5@0.5:1.7:0.15"
  layer "$out" "$w" 0.5 0 "$j" 0.8 0 "$p" 0.6 0
}

# Padlock opening and the game glowing up.
r_unlock() {
  local out=$1 c1 c2 s ch
  c1=$(tmpwav); c2=$(tmpwav); s=$(tmpwav); ch=$(tmpwav)
  p_click "$c1" 2400 0.05
  p_click "$c2" 1900 0.07
  p_sparkle "$s" 1.0 10 3 up 0.3
  notes "$ch" bell "C6@0:2.2 E6@0.06:2.2 G6@0.12:2.4 C7@0.18:2.4:0.3" 2 0.4
  layer "$out" "$c1" 0.7 0 "$c2" 0.7 0.12 "$s" 0.6 0.3 "$ch" 0.7 0.35
}

# Panel sliding in (or out) with a light chime at the end.
r_panel() {
  local out=$1 dir=$2 notes_=$3 w c
  w=$(tmpwav); c=$(tmpwav)
  p_whoosh "$w" 0.4 "$dir" 1200 0.5
  notes "$c" mallet "$notes_" 0.5 0.5
  layer "$out" "$w" 0.7 0 "$c" 0.6 0.3
}

# Stumble: a soft bump and a wobbly slide down.
r_stumble() {
  local out=$1 t g
  t=$(tmpwav); g=$(tmpwav)
  p_thud "$t" 110 0.25 0.7
  p_glide "$g" 440 220 0.5 9 0.8 0.5
  layer "$out" "$t" 0.7 0 "$g" 0.6 0.06
}

# Party: a blown horn flourish, a bouncing tune, a final chord and sparkles.
r_party() {
  local out=$1 horn tune chord sp shk parts=()
  horn=$(tmpwav); tune=$(tmpwav); chord=$(tmpwav); sp=$(tmpwav)
  # A kazoo-like toot: a wobbling tone made reedy by soft distortion.
  osc "$horn" 0.45 392 523 6 0.4 0 overdrive 12 lowpass 1400 lowpass 1400 \
    fade h 0.05 0.45 0.2 vol 0.5
  notes "$tune" mallet "G5@0.35:0.5 C6@0.5:0.5 E6@0.65:0.5 G6@0.8:0.5 E6@0.95:0.5 G6@1.1:1.2" 0.5 0.5
  notes "$chord" bell "C6@1.1:2.2:0.35 E6@1.1:2.2:0.3 G6@1.1:2.2:0.3 C7@1.15:2.2:0.2"
  p_sparkle "$sp" 0.9 10 11 up 0.25
  parts=("$horn" 0.5 0 "$tune" 0.7 0 "$chord" 0.6 0 "$sp" 0.5 1.15)
  local i
  for i in 0 1 2 3 4 5; do
    shk=$(tmpwav)
    i_shaker "$shk" x 0.06 0.35
    parts+=("$shk" 0.5 "$(calc "0.35 + 0.15 * $i")")
  done
  layer "$out" "${parts[@]}"
}

# A short happy tune with a chord at the end (ice cream, cake).
r_jingle() {
  local out=$1 inst=$2 tune=$3 chord=$4 t c s
  t=$(tmpwav); c=$(tmpwav); s=$(tmpwav)
  notes "$t" "$inst" "$tune" 0.5 0.5
  notes "$c" bell "$chord" 1.8 0.3
  p_sparkle "$s" 0.6 7 "${5:-5}" up 0.2
  layer "$out" "$t" 0.7 0 "$c" 0.6 0 "$s" 0.4 0.7
}

# Pop followed by a bell note (button growing in).
r_popding() {
  local out=$1 p b
  p=$(tmpwav); b=$(tmpwav)
  p_pop "$p" 300 800 0.1 0.6
  i_bell "$b" "$2" 1.4 0.4
  layer "$out" "$p" 0.8 0 "$b" 0.6 0.08
}

# Button pressed: click and a quick rising blip.
r_press() {
  local out=$1 c p
  c=$(tmpwav); p=$(tmpwav)
  p_click "$c" 1700 0.05
  p_pop "$p" 660 1320 0.12 0.5
  layer "$out" "$c" 0.7 0 "$p" 0.6 0.03
}

# Whoosh down and a low soft pop at the end (popup leaving).
r_hide() {
  local out=$1 w p
  w=$(tmpwav); p=$(tmpwav)
  p_whoosh "$w" 0.45 down 1200 0.5
  p_pop "$p" 500 250 0.12 0.5
  layer "$out" "$w" 0.7 0 "$p" 0.6 0.34
}

# Pieces scattering: a few quick whooshes with little wooden clicks.
r_scatter() {
  local out=$1 parts=() i w k r t
  mapfile -t r < <(prand 21 10)
  for i in 0 1 2 3 4; do
    w=$(tmpwav); k=$(tmpwav)
    p_whoosh "$w" 0.22 "$([[ $((i % 2)) == 0 ]] && echo up || echo down)" "$((1200 + i * 200))" 0.5
    i_mallet "$k" "$(echo "G5 E5 A5 D5 C6" | cut -d' ' -f$((i + 1)))" 0.3 0.4
    t=$(calc "0.13 * $i + 0.03 * ${r[$i]}")
    parts+=("$w" 0.6 "$t" "$k" 0.45 "$(calc "$t + 0.15")")
  done
  layer "$out" "${parts[@]}"
}

# Picking up: a soft rising blip with a little tick.
r_pickup() {
  local out=$1 f1=${2:-500} f2=${3:-900} p c
  p=$(tmpwav); c=$(tmpwav)
  p_pop "$p" "$f1" "$f2" 0.09 0.6
  p_click "$c" 2000 0.03
  layer "$out" "$p" 0.8 0 "$c" 0.4 0
}

# Peeling a sticker: a short rising swish and blip.
r_peel() {
  local out=$1 n p
  n=$(tmpwav); p=$(tmpwav)
  gen "$n" 0.14 pinknoise -- highpass 1500 bandpass 3000 1.5o bend -f 50 0,700,0.13 \
    fade h 0.05 0.14 0.08 vol 0.5
  p_pop "$p" 600 1100 0.1 0.5
  layer "$out" "$n" 0.6 0 "$p" 0.7 0.05
}

# Sticking a sticker down: a soft pat.
r_pat() {
  local out=$1 n p
  n=$(tmpwav); p=$(tmpwav)
  p_tick "$n" 900 0.05 0.8 1.5o
  p_pop "$p" 420 260 0.1 0.6
  layer "$out" "$n" 0.5 0 "$p" 0.7 0
}

# Things tumbling down: soft wooden knocks at varied pitch.
r_tumble() {
  local out=$1 count=$2 span=$3 seed=$4 parts=() i r t k h notes_=(C5 A4 F4 D5 G4 E4 C4 B4)
  mapfile -t r < <(prand "$seed" "$((count * 2))")
  for ((i = 0; i < count; i++)); do
    k=$(tmpwav); h=$(tmpwav)
    t=$(calc "$span * $i / $count + 0.05 * ${r[$((2 * i))]}")
    i_mallet "$k" "${notes_[$(((i + seed) % 8))]}" 0.35 0.5
    p_thud "$h" "$(calc "110 + 60 * ${r[$((2 * i + 1))]}")" 0.15 0.5
    parts+=("$k" 0.55 "$t" "$h" 0.45 "$t")
  done
  layer "$out" "${parts[@]}"
}

# Plop: something landing softly with a round bloop.
r_plop() {
  local out=$1 f1=$2 f2=$3 p t
  p=$(tmpwav); t=$(tmpwav)
  p_pop "$p" "$f1" "$f2" 0.14 0.6
  p_thud "$t" 130 0.15 0.5
  layer "$out" "$p" 0.7 0 "$t" 0.5 0
}

# Caught: a soft bonk and a little sparkle.
r_bonk() {
  local out=$1 m t s
  m=$(tmpwav); t=$(tmpwav); s=$(tmpwav)
  i_mallet "$m" C5 0.7 0.6
  p_thud "$t" 160 0.3 0.5
  p_sparkle "$s" 0.3 4 13 up 0.25
  layer "$out" "$m" 0.7 0 "$t" 0.3 0.004 "$s" 0.5 0.08
}

# Magnifying glass coming up: a rising shimmer over a soft whoosh.
r_shimmer() {
  local out=$1 w c
  w=$(tmpwav); c=$(tmpwav)
  p_whoosh "$w" 0.5 up 1500 0.4
  notes "$c" bell "G5@0:1 B5@0.05:1 D6@0.1:1.2 G6@0.15:1.6" 1.2 0.4
  layer "$out" "$w" 0.5 0 "$c" 0.7 0.05
}

# Lather heap landing: a soft wet splat that settles.
r_splat() {
  local out=$1 n s p
  n=$(tmpwav); s=$(tmpwav); p=$(tmpwav)
  gen "$n" 0.42 pinknoise -- lowpass 2500 bandpass 700 2o bend -f 50 0,-700,0.35 \
    fade q 0.006 fade h 0 0.42 0.38 vol 0.7
  gen "$s" 0.3 brownnoise -- lowpass 1200 fade q 0.004 fade t 0 0.3 0.28 vol 0.6
  p_pop "$p" 340 170 0.16 0.5
  layer "$out" "$n" 0.6 0 "$s" 0.5 0 "$p" 0.5 0.02
}

# The animal landing: a thud and a small boing.
r_land() {
  local out=$1 t b
  t=$(tmpwav); b=$(tmpwav)
  p_thud "$t" 95 0.3 0.7
  p_boing "$b" 220 330 0.35 0.5
  layer "$out" "$t" 0.7 0 "$b" 0.5 0.03
}

# Metal pail: a soft, quickly damped clank of inharmonic partials.
r_clank() {
  local out=$1 parts=() f k i=0 t
  for f in 523 1247 2011 2893 3790; do
    k=$(tmpwav)
    ring "$k" 1.1 "$(calc "1 / (1 + $i * 0.8)")" sine "$f"
    parts+=("$k" "$(calc "0.45 / (1 + $i * 0.7)")" 0)
    i=$((i + 1))
  done
  t=$(tmpwav)
  p_thud "$t" 130 0.15 0.5
  parts+=("$t" 0.5 0)
  local c; c=$(tmpwav)
  layer "$c" "${parts[@]}"
  fx "$c" "$out" lowpass 5000
  # A second, smaller bounce.
  local o2; o2=$(tmpwav)
  fx "$out" "$o2" vol 0.35
  layer "$c" "$out" 1 0 "$o2" 1 0.18
  mv "$c" "$out"
}

r_brush() { p_brush "$@"; }

# Finished cleaning: a bright swish and a sparkling chord.
r_cleanfinish() {
  local out=$1 w s c
  w=$(tmpwav); s=$(tmpwav); c=$(tmpwav)
  p_whoosh "$w" 0.5 up 2500 0.4
  p_sparkle "$s" 0.8 10 17 up 0.3
  notes "$c" bell "E6@0.15:1.8 G#6@0.2:1.8 B6@0.25:2 E7@0.3:2:0.25" 1.8 0.35
  layer "$out" "$w" 0.5 0 "$s" 0.6 0.1 "$c" 0.6 0
}

# Candle lighting: a small soft "fff" swelling up, with a warm glow.
r_flame() {
  local out=$1 n g
  n=$(tmpwav); g=$(tmpwav)
  gen "$n" 0.35 pinknoise -- lowpass 1800 bandpass 900 2o bend -f 50 0,800,0.3 \
    fade q 0.12 0.35 0.2 vol 0.7
  gen "$g" 0.35 sine 330/440 -- fade h 0.1 0.35 0.2 vol 0.3
  layer "$out" "$n" 0.7 0 "$g" 0.4 0.05
}

# Candle blown out: a short puff and a falling blip.
r_puff() {
  local out=$1 n p
  n=$(tmpwav); p=$(tmpwav)
  gen "$n" 0.28 pinknoise -- bandpass 1300 1.5o lowpass 3500 fade h 0.03 0.28 0.22 vol 0.7
  p_pop "$p" 880 440 0.14 0.4
  layer "$out" "$n" 0.7 0 "$p" 0.5 0.05
}

# Blowing, looped: steady breathy air with a slow sway.
r_blowloop() {
  local out=$1 raw
  raw=$(tmpwav)
  gen "$raw" 1.6 pinknoise -- highpass 300 bandpass 1100 1.5o lowpass 3500 tremolo 2.5 25 vol 0.6
  make_loop "$raw" "$out" 1.2 0.3
}

# Rolling wheels, looped: low rumble with a faint clatter.
r_rollloop() {
  local out=$1 a b raw
  a=$(tmpwav); b=$(tmpwav); raw=$(tmpwav)
  gen "$a" 2.4 brownnoise -- lowpass 450 highpass 60 tremolo 7 20
  gen "$b" 2.4 pinknoise -- bandpass 1800 1o tremolo 16 60
  mix "$raw" "$a" 0.6 "$b" 0.12
  make_loop "$raw" "$out" 2 0.4
}

# Underwater, looped: a deep soft wash with a few bubbles rising.
r_waterloop() {
  local out=$1 bed raw parts=() i t b r
  bed=$(tmpwav); raw=$(tmpwav)
  gen "$bed" 6.8 brownnoise -- lowpass 380 highpass 40 tremolo 0.3 40 vol 0.7
  parts=("$bed" 1 0)
  mapfile -t r < <(prand 33 16)
  for i in 0 1 2 3 4 5 6 7; do
    b=$(tmpwav)
    t=$(calc "0.7 * $i + 0.3 * ${r[$((2 * i))]}")
    p_pop "$b" "$(calc "300 + 400 * ${r[$((2 * i + 1))]}")" "$(calc "700 + 700 * ${r[$((2 * i + 1))]}")" 0.07 0.25
    parts+=("$b" 0.5 "$t")
  done
  layer "$raw" "${parts[@]}"
  make_loop "$raw" "$out" 6 0.6
}

# A swim stroke: a gentle splash.
r_splash() {
  local out=$1 n b
  n=$(tmpwav); b=$(tmpwav)
  gen "$n" 0.45 whitenoise -- lowpass 5000 bandpass 2200 2o bend -f 50 0,-900,0.4 \
    fade h 0.03 0.45 0.38 vol 0.6
  p_pop "$b" 260 520 0.12 0.4
  layer "$out" "$n" 0.6 0 "$b" 0.5 0.06
}

# Card flip: a quick paper flap.
r_flap() {
  local out=$1 n c
  n=$(tmpwav); c=$(tmpwav)
  gen "$n" 0.11 pinknoise -- highpass 800 bandpass 2400 1.2o bend -f 60 0,600,0.1 \
    fade h 0.02 0.11 0.08 vol 0.6
  p_click "$c" 1500 0.04
  layer "$out" "$n" 0.6 0 "$c" 0.5 0.07
}

# Wobble: a quick friendly trill.
r_trill() {
  local out=$1 lo=$2 hi=$3 count=${4:-8} list="" i
  for ((i = 0; i < count; i++)); do
    list+="$([[ $((i % 2)) == 0 ]] && echo "$lo" || echo "$hi")@$(calc "0.06 * $i"):0.3 "
  done
  notes "$out" mallet "$list" 0.3 0.4
}

# Chalk tap on the board.
r_chalktap() {
  local out=$1 f=$2 n k
  n=$(tmpwav); k=$(tmpwav)
  p_tick "$n" 3200 0.025 0.7 1.2o
  p_click "$k" "$f" 0.15
  layer "$out" "$n" 0.5 0 "$k" 0.6 0
}

# A chalk stroke and a soft bell: right answer on the board.
r_chalkright() {
  local out=$1 note=$2 grain=$3 s b
  s=$(tmpwav); b=$(tmpwav)
  gen "$s" 0.28 whitenoise -- highpass 1500 bandpass 3600 1o lowpass 7000 tremolo "$grain" 70 \
    fade h 0.05 0.28 0.15 vol 0.5
  i_bell "$b" "$note" 1.6 0.5
  layer "$out" "$s" 0.45 0 "$b" 0.7 0.2
}

# Skate jump with a spin: whoosh up, board clack, rising blip.
r_skatejump() {
  local out=$1 w c p
  w=$(tmpwav); c=$(tmpwav); p=$(tmpwav)
  p_whoosh "$w" 0.4 up 1300 0.5
  r_knocks "$c" 170 0.06 1 D5
  p_pop "$p" 400 900 0.2 0.4
  layer "$out" "$w" 0.6 0.05 "$c" 0.6 0 "$p" 0.5 0.06
}

# Trick with a star: whoosh and sparkle chime.
r_trick() {
  local out=$1 w s c
  w=$(tmpwav); s=$(tmpwav); c=$(tmpwav)
  p_whoosh "$w" 0.45 up 1600 0.5
  p_sparkle "$s" 0.6 8 29 up 0.3
  notes "$c" bell "A6@0.15:1.4 E7@0.22:1.6:0.3" 1.4 0.4
  layer "$out" "$w" 0.5 0 "$s" 0.6 0.1 "$c" 0.6 0
}

# Ball appearing: two bouncing pops, the second smaller.
r_bounce() {
  local out=$1 a b
  a=$(tmpwav); b=$(tmpwav)
  p_boing "$a" 300 480 0.22 0.6
  p_boing "$b" 330 520 0.16 0.4
  layer "$out" "$a" 0.8 0 "$b" 0.6 0.2
}

# Ball hit: a round bop.
r_bop() {
  local out=$1 note=$2 t m s
  t=$(tmpwav); m=$(tmpwav); s=$(tmpwav)
  p_thud "$t" 150 0.18 0.7
  i_mallet "$m" "$note" 0.3 0.5
  p_tick "$s" 1200 0.03 0.5 1.5o
  layer "$out" "$t" 0.6 0 "$m" 0.6 0 "$s" 0.4 0
}

# Ball missed: a soft two-note "aww", falling.
r_aww() {
  local out=$1 a b
  a=$(tmpwav); b=$(tmpwav)
  p_glide "$a" 660 620 0.22 6 0.2 0.5
  p_glide "$b" 523 440 0.4 5 0.3 0.5
  layer "$out" "$a" 0.7 0 "$b" 0.7 0.2
}

# Star rising out of a bubble.
r_bubble() { p_pop "$@"; }

# --- main -------------------------------------------------------------------------

# make_one PATH KIND RECIPE: render one manifest row into assets/.
make_one() {
  local path=$1 kind=$2 recipe=$3
  local dir; dir=$(mktemp -d -p "$WORK_ROOT")
  (
    WORK=$dir
    local raw; raw=$(tmpwav)
    eval "set -- $recipe"
    local fn=$1
    shift
    "r_$fn" "$raw" "$@"
    finish "$raw" "$(asset_file "$path")" "$kind" 44100 4
  ) || { echo "effects: failed on $path" >&2; return 1; }
  rm -rf "$dir"
}

main() {
  WORK_ROOT=$(mktemp -d)
  trap 'rm -rf "$WORK_ROOT"' EXIT
  local jobs=${AUDIO_JOBS:-$(nproc)} path kind recipe desc failed=0 running=0
  while IFS=$'\t' read -r path kind recipe desc; do
    [[ -z $path || $path == \#* ]] && continue
    if (($#)); then
      local hit=0 want
      for want in "$@"; do [[ $path == *"$want"* ]] && hit=1; done
      ((hit)) || continue
    fi
    make_one "$path" "$kind" "$recipe" &
    running=$((running + 1))
    if ((running >= jobs)); then
      wait -n || failed=1
      running=$((running - 1))
    fi
  done <"$AUDIO_TOOLS_DIR/effects.tsv"
  while ((running > 0)); do
    wait -n || failed=1
    running=$((running - 1))
  done
  return "$failed"
}

if [[ ${BASH_SOURCE[0]} == "$0" ]]; then main "$@"; fi

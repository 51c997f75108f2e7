# Shared helpers for the sound scripts; sourced, never run.
#
# Sections: sox wrapper - building blocks - instruments and sequences -
# finishing (level, encode) - measuring.
#
# Every intermediate file is 32-bit float mono WAV in $WORK. sox runs with
# -R (repeatable noise) and -D (no dither) so the committed OGG files come out
# byte-identical on every run with the same sox and libvorbis.

SR=${SR:-44100}
AUDIO_TOOLS_DIR=${AUDIO_TOOLS_DIR:-$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)}
REPO_ROOT=${REPO_ROOT:-$(cd "$AUDIO_TOOLS_DIR/../.." && pwd)}
ASSETS_DIR=${ASSETS_DIR:-$REPO_ROOT/assets}

# Loudness targets and limits, shared with measure.sh so the sheet and the
# generator can never disagree. "Loudness" of a short clip is the loudest
# 50 ms RMS window (stats' "RMS Pk dB"); of music and loops the RMS of the
# whole file.
PEAK_CEILING=-1.6   # pre-encode ceiling; Vorbis may overshoot a little
PEAK_MAX=-1.0       # what the sheet allows after decoding
TARGET_effect=-18
TARGET_loop=-22
TARGET_voice=-16
TARGET_music=-22
TOLERANCE_DB=3

# --- sox wrapper ---------------------------------------------------------

# sx ARGS...: sox with fixed randomness and no dither. Any clipping is a bug
# in a recipe, so it fails the run instead of passing with a warning.
sx() {
  local err
  if ! err=$(sox -R -D -V2 "$@" 2>&1 >/dev/null); then
    printf 'sox failed: sox %s\n%s\n' "$*" "$err" >&2
    return 1
  fi
  if [[ $err == *clip* ]]; then
    printf 'sox clipped: sox %s\n%s\n' "$*" "$err" >&2
    return 1
  fi
  [[ -z $err ]] || printf 'sox %s\n%s\n' "$*" "$err" >&2
  return 0
}

F32=(-b 32 -e floating-point)

# tmpwav: a fresh file name in $WORK.
tmpwav() { mktemp -p "$WORK" XXXXXXXX.wav; }

# --- building blocks ------------------------------------------------------

# gen OUT DUR SYNTH-ARGS... [-- EFFECTS...]: synthesise DUR seconds.
gen() {
  local out=$1 dur=$2
  shift 2
  local syn=() fxs=()
  while (($#)); do
    if [[ $1 == -- ]]; then shift; fxs=("$@"); break; fi
    syn+=("$1"); shift
  done
  # synth writes at full scale; half of that leaves filters room to ring.
  sx -n -r "$SR" -c 1 "${F32[@]}" "$out" synth "$dur" "${syn[@]}" vol 0.5 "${fxs[@]}"
}

# fx IN OUT EFFECTS...: run effects on a file.
fx() {
  local in=$1 out=$2
  shift 2
  sx "$in" "${F32[@]}" "$out" "$@"
}

# silence OUT DUR
silence() { gen "$1" "$2" sine 0 -- vol 0; }

# mix OUT IN VOL [IN VOL]...: sum files at the given gains (starts aligned).
mix() {
  local out=$1
  shift
  if (($# == 2)); then fx "$1" "$out" vol "$2"; return; fi
  local args=()
  while (($#)); do args+=(-v "$2" "$1"); shift 2; done
  sx -m "${args[@]}" "${F32[@]}" "$out"
}

# layer OUT IN VOL START [IN VOL START]...: sum files, each delayed by START s.
layer() {
  local out=$1
  shift
  local parts=() t
  while (($#)); do
    t=$(tmpwav)
    fx "$1" "$t" pad "$3"
    parts+=("$t" "$2")
    shift 3
  done
  mix "$out" "${parts[@]}"
}

# cat_files OUT IN...: play one after another.
cat_files() {
  local out=$1
  shift
  if (($# == 1)); then cp "$1" "$out"; return; fi
  sx "$@" "${F32[@]}" "$out"
}

# hz NOTE|HZ: frequency in Hz of a note name (C4, F#5, Bb3) or a number.
hz() {
  awk -v n="$1" 'BEGIN {
    if (n ~ /^[0-9.]+$/) { printf "%.4f\n", n; exit }
    split("C C# D D# E F F# G G# A A# B", names, " ")
    base = substr(n, 1, 1); rest = substr(n, 2); acc = 0
    if (substr(rest, 1, 1) == "#") { acc = 1; rest = substr(rest, 2) }
    else if (substr(rest, 1, 1) == "b") { acc = -1; rest = substr(rest, 2) }
    for (i = 1; i <= 12; i++) if (names[i] == base) idx = i - 1
    semis = idx + acc + 12 * (rest + 1) - 69
    printf "%.4f\n", 440 * exp(semis / 12 * log(2))
  }'
}

# times F K: F * K, for partials.
times() { awk -v f="$1" -v k="$2" 'BEGIN { printf "%.4f\n", f * k }'; }

# calc EXPR: floating-point arithmetic for recipes.
calc() { awk "BEGIN { printf \"%.6f\n\", $* }"; }

# ring OUT DUR FRACTION SYNTH-ARGS...: a partial that dies away (about
# 100 dB, so audibly within the first half) over FRACTION of DUR.
ring() {
  local out=$1 d=$2 k=$3
  shift 3
  local len; len=$(calc "$d * $k")
  gen "$out" "$len" "$@" -- fade q 0.003 fade l 0 "$len" "$len"
}

# osc OUT DUR F1 F2 [VIB_HZ] [VIB_SEMITONES] [VIB_FADE] [EFFECTS...]: a sine
# gliding exponentially from F1 to F2 with a vibrato that fades out over
# VIB_FADE (fraction of DUR, 0 keeps it). sox's own synth has no
# phase-continuous vibrato, so the oscillator is computed here.
osc() {
  local out=$1 d=$2 f1=$3 f2=$4 vr=${5:-0} vd=${6:-0} vf=${7:-0}
  shift 7 || shift $#
  local dat; dat=$(mktemp -p "$WORK" XXXXXXXX.dat)
  awk -v sr="$SR" -v d="$d" -v f1="$f1" -v f2="$f2" -v vr="$vr" -v vd="$vd" -v vf="$vf" 'BEGIN {
    pi = 3.14159265358979; n = int(d * sr + 0.5); ph = 0
    printf "; Sample Rate %d\n; Channels 1\n", sr
    for (i = 0; i < n; i++) {
      t = i / sr; depth = vd
      if (vf > 0) { k = 1 - t / (d * vf); depth = (k > 0 ? vd * k : 0) }
      f = f1 * exp(log(f2 / f1) * t / d) * exp(log(2) * depth * sin(2 * pi * vr * t) / 12)
      ph += 2 * pi * f / sr
      if (ph > 2 * pi) ph -= 2 * pi
      printf "%.6f %.6f\n", t, 0.5 * sin(ph)
    }
  }' >"$dat"
  sx "$dat" "${F32[@]}" "$out" "$@"
  rm -f "$dat"
}

# --- instruments ------------------------------------------------------------
# Each writes one note of length DUR (the note's whole ring) at amplitude AMP
# (0..1, before the final level stage) to OUT.

# A struck chime: a pure fundamental with quickly fading brighter partials.
i_bell() {
  local out=$1 f; f=$(hz "$2"); local d=$3 a=${4:-0.5}
  local p1 p2 p3 p4
  p1=$(tmpwav); p2=$(tmpwav); p3=$(tmpwav); p4=$(tmpwav)
  gen "$p1" "$d" sine "$f" -- fade q 0.004 fade l 0 "$d" "$d"
  ring "$p2" "$d" 0.6 sine "$(times "$f" 2)"
  ring "$p3" "$d" 0.35 sine "$(times "$f" 3)"
  ring "$p4" "$d" 0.2 sine "$(times "$f" 4.17)"
  mix "$out" "$p1" "$(calc "$a * 0.62")" "$p2" "$(calc "$a * 0.22")" \
    "$p3" "$(calc "$a * 0.1")" "$p4" "$(calc "$a * 0.06")"
}

# A soft mallet (marimba-like): round fundamental, a short woody 4th partial.
i_mallet() {
  local out=$1 f; f=$(hz "$2"); local d=$3 a=${4:-0.5}
  local p1 p2 p3
  p1=$(tmpwav); p2=$(tmpwav); p3=$(tmpwav)
  gen "$p1" "$d" sine "$f" -- fade q 0.003 fade l 0 "$d" "$d"
  ring "$p2" "$d" 0.18 sine "$(times "$f" 3.9)"
  gen "$p3" 0.012 pinknoise -- lowpass 2500 fade q 0.0005 fade l 0 0.012 0.012
  mix "$out" "$p1" "$(calc "$a * 0.75")" "$p2" "$(calc "$a * 0.18")" "$p3" "$(calc "$a * 0.07")"
}

# A plucked string, softened.
i_pluck() {
  local out=$1 f; f=$(hz "$2"); local d=$3 a=${4:-0.5}
  gen "$out" "$d" pluck "$f" -- lowpass 3800 lowpass 5000 fade q 0.003 fade l 0 "$d" "$d" vol "$(calc "$a * 0.7")"
}

# A warm pad: two slightly detuned soft waves with slow swell and release.
i_pad() {
  local out=$1 f; f=$(hz "$2"); local d=$3 a=${4:-0.3}
  local att rel p1 p2
  att=$(calc "$d * 0.3"); rel=$(calc "$d * 0.45")
  p1=$(tmpwav); p2=$(tmpwav)
  gen "$p1" "$d" triangle "$f" -- lowpass 1200 fade h "$att" "$d" "$rel"
  gen "$p2" "$d" sine "$(times "$f" 2.004)" -- fade h "$att" "$d" "$rel"
  mix "$out" "$p1" "$(calc "$a * 0.6")" "$p2" "$(calc "$a * 0.2")"
}

# A round bass note.
i_bass() {
  local out=$1 f; f=$(hz "$2"); local d=$3 a=${4:-0.5}
  local p1 p2
  p1=$(tmpwav); p2=$(tmpwav)
  gen "$p1" "$d" sine "$f" -- fade h 0.01 "$d" "$(calc "$d * 0.7")"
  gen "$p2" "$d" triangle "$(times "$f" 2)" -- lowpass 600 fade h 0.01 "$d" "$(calc "$d * 0.8")"
  mix "$out" "$p1" "$(calc "$a * 0.8")" "$p2" "$(calc "$a * 0.15")"
}

# A soft shaker tick for gentle rhythm.
i_shaker() {
  local out=$1 d=${3:-0.06} a=${4:-0.3}
  gen "$out" "$d" pinknoise -- highpass 4000 lowpass 9000 fade h 0.004 "$d" "$(calc "$d * 0.8")" vol "$a"
}

# notes OUT INSTRUMENT "NOTE@START[:DUR[:AMP]] ..." [DEFAULT_DUR] [DEFAULT_AMP]
# Renders a phrase with one instrument; notes may overlap and ring on.
notes() {
  local out=$1 inst=$2 list=$3 ddur=${4:-0.6} damp=${5:-0.5}
  local parts=() tok note rest start dur amp t
  for tok in $list; do
    note=${tok%%@*}; rest=${tok#*@}
    IFS=: read -r start dur amp <<<"$rest"
    dur=${dur:-$ddur}; amp=${amp:-$damp}
    t=$(tmpwav)
    "i_$inst" "$t" "$note" "$dur" "$amp"
    parts+=("$t" 1 "$start")
  done
  layer "$out" "${parts[@]}"
}

# --- finishing ----------------------------------------------------------------

# level_of FILE KIND: the loudness figure the sheet uses for that kind:
# whole-file RMS for music and loops, the loudest 50 ms RMS window (10 ms
# hop) for the rest. Computed here because sox's "RMS Pk" misses the start
# of a file, where a struck sound is loudest.
level_of() {
  local file=$1 kind=$2
  if [[ $kind == music || $kind == loop ]]; then
    sox "$file" -n stats 2>&1 | awk '/^RMS lev dB/ { print $4 }'
  else
    sox "$file" -t dat - | awk '
      /^;/ { if ($2 == "Sample") sr = $4; next }
      { n++; c[n] = c[n - 1] + $2 * $2 }
      END {
        w = int(sr * 0.05); hop = int(sr * 0.01); if (w > n) w = n
        best = 0
        for (i = w; i <= n; i += hop) { e = (c[i] - c[i - w]) / w; if (e > best) best = e }
        e = (c[n] - c[n - w]) / w; if (e > best) best = e
        printf "%.2f\n", (best > 0 ? 10 * log(best) / log(10) : -200)
      }'
  fi
}

peak_of() { sox "$1" -n stats 2>&1 | awk '/^Pk lev dB/ { print $4 }'; }

# finish IN OUT.ogg KIND [RATE] [QUALITY]: clean the ends, bring the clip to
# its kind's loudness under the peak ceiling, encode mono Vorbis, then check
# the decoded peak and back off if the encoder overshot.
finish() {
  local in=$1 out=$2 kind=$3 rate=${4:-$SR} q=${5:-4}
  local target_var=TARGET_$kind
  local target=${!target_var}
  local clean; clean=$(tmpwav)
  if [[ $kind == loop || $kind == music ]]; then
    # Loops keep their exact length; only DC and rumble go.
    fx "$in" "$clean" highpass 25
  else
    # Trailing near-silence off, a short fade so no clip ends on a click.
    fx "$in" "$clean" highpass 25 reverse silence 1 0.002 -66d fade q 0.006 reverse fade q 0.0015
  fi
  local lvl pk gain
  lvl=$(level_of "$clean" "$kind"); pk=$(peak_of "$clean")
  gain=$(awk -v t="$target" -v l="$lvl" -v c="$PEAK_CEILING" -v p="$pk" \
    'BEGIN { g = t - l; if (p + g > c) g = c - p; printf "%.2f\n", g }')
  mkdir -p "$(dirname "$out")"
  local try
  for try in 1 2 3 4; do
    sx "$clean" -r "$rate" -c 1 -C "$q" "$out" gain "$gain"
    pk=$(peak_of "$out")
    if awk -v p="$pk" -v m="$PEAK_MAX" 'BEGIN { exit !(p > m - 0.15) }'; then
      gain=$(awk -v g="$gain" -v p="$pk" -v m="$PEAK_MAX" 'BEGIN { printf "%.2f\n", g - (p - m) - 0.4 }')
    else
      return 0
    fi
  done
  echo "finish: $out still peaks at $pk dBFS" >&2
  return 1
}

# asset_file RESOURCE-PATH: the committed file for a resource path.
asset_file() { printf '%s/%s.ogg\n' "$ASSETS_DIR" "$1"; }

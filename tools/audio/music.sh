#!/usr/bin/env bash
# Renders the music loops listed in music.tsv.
#
#   tools/audio/music.sh [PATH-SUBSTRING...]
#
# A row gives a tempo, one chord per 4-beat bar and a melody; the
# arrangement comes from its style:
#   menu  a slow pad, a round bass note per bar, plucked chord tones on the
#         beat, the lead on top;
#   play  a lighter pad, bass on beats 1 and 3, eighth-note arpeggios and a
#         soft shaker on the off-beats, the lead on top.
# The loop is exactly the tune's length: what rings past the end is folded
# back onto the start, so the track loops without a gap or a click.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

# events STYLE BPM LEAD "CHORDS" "MELODY": one line per note,
# "bar<TAB>instrument<TAB>start-in-bar s<TAB>ring s<TAB>note<TAB>amp".
events() {
  awk -v style="$1" -v bpm="$2" -v lead="$3" -v chords="$4" -v melody="$5" '
    function semis(name,   base, rest, acc, idx, i) {
      base = substr(name, 1, 1); rest = substr(name, 2); acc = 0
      if (substr(rest, 1, 1) == "#") { acc = 1; rest = substr(rest, 2) }
      else if (substr(rest, 1, 1) == "b") { acc = -1; rest = substr(rest, 2) }
      for (i = 0; i < 12; i++) if (nm[i] == base) idx = i
      return idx + acc + 12 * rest
    }
    function name(s) { return nm[s % 12] int(s / 12) }
    function emit(bar, inst, beat, ring, s, amp) {
      printf "%d\t%s\t%.4f\t%.4f\t%s\t%.3f\n", bar, inst, beat * spb, ring, name(s), amp
    }
    BEGIN {
      split("C C# D D# E F F# G G# A A# B", tmp, " ")
      for (i = 1; i <= 12; i++) nm[i - 1] = tmp[i]
      spb = 60 / bpm
      nbars = split(chords, ch, " ")
      for (b = 1; b <= nbars; b++) {
        c = ch[b]; minor = (c ~ /m$/); root = c; sub(/m$/, "", root)
        r = semis(root "3"); if (r > semis("F#3")) r -= 12   # keep roots low
        third = r + (minor ? 3 : 4); fifth = r + 7
        bar = b - 1
        # Pad: the triad an octave up, held over the bar.
        padamp = (style == "menu" ? 0.22 : 0.14)
        emit(bar, "pad", 0, 4 * spb + 0.6, r + 12, padamp)
        emit(bar, "pad", 0, 4 * spb + 0.6, third + 12, padamp * 0.8)
        emit(bar, "pad", 0, 4 * spb + 0.6, fifth + 12, padamp * 0.8)
        if (style == "menu") {
          emit(bar, "bass", 0, 4 * spb, r, 0.32)
          for (k = 0; k < 4; k++) {
            s = (k == 0 ? r + 12 : (k == 1 ? third + 12 : (k == 2 ? fifth + 12 : third + 12)))
            emit(bar, "pluck", k, 1.2, s, (k == 0 ? 0.2 : 0.15))
          }
        } else {
          emit(bar, "bass", 0, 1.8 * spb, r, 0.34)
          emit(bar, "bass", 2, 1.8 * spb, fifth - 12 < r - 5 ? fifth : fifth - 12, 0.28)
          split("0 1 2 1 3 1 2 1", pat, " ")
          for (k = 0; k < 8; k++) {
            p = pat[k + 1]
            s = (p == 0 ? r + 12 : (p == 1 ? third + 12 : (p == 2 ? fifth + 12 : r + 24)))
            emit(bar, (lead == "mallet" ? "pluck" : "mallet"), k / 2, 0.6, s, (k % 2 ? 0.1 : 0.13))
          }
          for (k = 0; k < 4; k++) emit(bar, "shaker", k + 0.5, 0.06, 60, 0.1)
        }
      }
      # The lead line.
      n = split(melody, mel, " "); beat = 0
      ring = (lead == "bell" ? 2.2 : (lead == "pluck" ? 1.4 : 0.9))
      for (i = 1; i <= n; i++) {
        split(mel[i], nd, ":")
        if (nd[1] != "r") {
          bar = int(beat / 4)
          emit(bar, lead, beat - 4 * bar, ring, semis(nd[1]), (lead == "bell" ? 0.36 : 0.42))
        }
        beat += nd[2]
      }
      if (beat != 4 * nbars) {
        printf "melody lasts %s beats, the chords %d\n", beat, 4 * nbars > "/dev/stderr"
        exit 1
      }
      printf "length\t%.6f\n", 4 * nbars * spb
    }'
}

# render_theme PATH STYLE BPM LEAD CHORDS MELODY
render_theme() {
  local path=$1
  local dir; dir=$(mktemp -d -p "$WORK_ROOT")
  (
    WORK=$dir
    local ev="$dir/events.tsv"
    events "$2" "$3" "$4" "$5" "$6" >"$ev"
    local len barlen
    len=$(awk -F'\t' '$1 == "length" { print $2 }' "$ev")
    barlen=$(calc "$len / $(wc -w <<<"$5")")
    # One file per bar keeps the intermediate files short.
    local bars=() bar bar_events inst start ring note amp t
    for bar in $(awk -F'\t' '$1 != "length" { print $1 }' "$ev" | sort -n | uniq); do
      local parts=()
      while IFS=$'\t' read -r _ inst start ring note amp; do
        t=$(tmpwav)
        "i_$inst" "$t" "$note" "$ring" "$amp"
        parts+=("$t" 1 "$start")
      done < <(awk -F'\t' -v b="$bar" '$1 == b' "$ev")
      local bf; bf=$(tmpwav)
      layer "$bf" "${parts[@]}"
      bars+=("$bf" 1 "$(calc "$bar * $barlen")")
    done
    local full body tail folded
    full=$(tmpwav); body=$(tmpwav); tail=$(tmpwav); folded=$(tmpwav)
    layer "$full" "${bars[@]}"
    # A touch of room so the voices blend.
    local wet; wet=$(tmpwav)
    fx "$full" "$wet" reverb 30 50 60 100 10 vol 0.8
    fx "$wet" "$body" trim 0 "$len"
    fx "$wet" "$tail" trim "$len"
    mix "$folded" "$body" 1 "$tail" 1
    fx "$folded" "$full" trim 0 "$len"
    finish "$full" "$(asset_file "$path")" music 44100 3
  ) || { echo "music: failed on $path" >&2; return 1; }
  rm -rf "$dir"
}

WORK_ROOT=$(mktemp -d)
trap 'rm -rf "$WORK_ROOT"' EXIT
pids=()
while IFS=$'\t' read -r path _ style bpm lead chords melody; do
  [[ -z $path || $path == \#* ]] && continue
  if (($#)); then
    hit=0
    for want in "$@"; do [[ $path == *"$want"* ]] && hit=1; done
    ((hit)) || continue
  fi
  render_theme "$path" "$style" "$bpm" "$lead" "$chords" "$melody" &
  pids+=($!)
done <"$AUDIO_TOOLS_DIR/music.tsv"
failed=0
for pid in "${pids[@]}"; do wait "$pid" || failed=1; done
exit "$failed"

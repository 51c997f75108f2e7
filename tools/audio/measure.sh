#!/usr/bin/env bash
# Measures every generated clip and prints the sound sheet rows (Markdown).
# Fails when a clip is missing or out of its kind's range.
#
#   tools/audio/measure.sh            print the sheet
#   tools/audio/measure.sh --readme   also rewrite the sheet in tools/README.md
#
# Ranges (shared with the generator's targets in lib.sh):
#   effect  0.05-2.5 s, loudness = loudest 50 ms RMS window within 3 dB of -18 dBFS
#   loop    0.5-8 s,    loudness = whole-file RMS within 3 dB of -22 dBFS
#   voice   0.3-3.5 s,  loudness = loudest 50 ms RMS window within 3 dB of -16 dBFS
#   music   15-30 s,    loudness = whole-file RMS within 3 dB of -22 dBFS
#   every clip: peak <= -1 dBFS, mono, 44.1 kHz (voices 22.05 kHz).
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

declare -A MIN_LEN=([effect]=0.05 [loop]=0.5 [voice]=0.3 [music]=15)
declare -A MAX_LEN=([effect]=2.5 [loop]=8 [voice]=3.5 [music]=30)
declare -A RATE=([effect]=44100 [loop]=44100 [voice]=22050 [music]=44100)

bad=0
rows=()

# row PATH KIND DESCRIPTION: measure one clip, append its sheet row.
row() {
  local path=$1 kind=$2 desc=$3 file
  file=$(asset_file "$path")
  if [[ ! -f $file ]]; then
    rows+=("| \`$path\` | $kind | $desc | missing | | | | FAIL |")
    bad=1
    return
  fi
  local len rate ch peak rms loud target_var target verdict=ok why=()
  len=$(soxi -D "$file"); rate=$(soxi -r "$file"); ch=$(soxi -c "$file")
  # Peak and whole-file RMS as sox's stat reports them, in dBFS.
  read -r peak rms < <(sox "$file" -n stat 2>&1 | awk '
    /^Maximum amplitude/ { mx = $3 } /^Minimum amplitude/ { mn = -$3 }
    /^RMS +amplitude/ { r = $3 }
    END { p = (mx > mn ? mx : mn); printf "%.2f %.2f\n", 20 * log(p) / log(10), 20 * log(r) / log(10) }')
  loud=$(level_of "$file" "$kind")
  target_var=TARGET_$kind; target=${!target_var}
  awk -v l="$len" -v a="${MIN_LEN[$kind]}" -v b="${MAX_LEN[$kind]}" 'BEGIN { exit !(l >= a && l <= b) }' ||
    why+=("length")
  awk -v p="$peak" -v m="$PEAK_MAX" 'BEGIN { exit !(p <= m) }' || why+=("peak")
  awk -v l="$loud" -v t="$target" -v d="$TOLERANCE_DB" 'BEGIN { exit !(l >= t - d && l <= t + d) }' ||
    why+=("loudness")
  [[ $ch == 1 ]] || why+=("channels")
  [[ $rate == "${RATE[$kind]}" ]] || why+=("rate")
  if ((${#why[@]})); then verdict="FAIL (${why[*]})"; bad=1; fi
  rows+=("$(printf '| `%s` | %s | %s | %.2f s | %s | %s | %s | %s |' \
    "$path" "$kind" "$desc" "$len" "$peak" "$rms" "$loud" "$verdict")")
}

while IFS=$'\t' read -r path kind _ desc; do
  [[ -z $path || $path == \#* ]] && continue
  row "$path" "$kind" "$desc"
done <"$AUDIO_TOOLS_DIR/effects.tsv"

while IFS=$'\t' read -r path _ desc; do
  [[ -z $path || $path == \#* ]] && continue
  row "$path" music "$desc"
done <"$AUDIO_TOOLS_DIR/music.tsv"

while IFS=$'\t' read -r folder name code text; do
  [[ -z $folder || $folder == \#* ]] && continue
  row "Audio/Voices/$folder/$code/$name" voice "\"$text\""
done <"$AUDIO_TOOLS_DIR/voices.tsv"

sheet() {
  echo "| clip | kind | what it should sound like | length | peak dBFS | RMS dBFS | loudness dBFS | check |"
  echo "|---|---|---|---|---|---|---|---|"
  printf '%s\n' "${rows[@]}"
}

sheet
if [[ ${1:-} == --readme ]]; then
  readme=$REPO_ROOT/tools/README.md
  tmp=$(mktemp)
  sheet >"$tmp"
  awk -v sheet="$tmp" '
    /<!-- sound-sheet:begin -->/ { print; while ((getline line < sheet) > 0) print line; skip = 1; next }
    /<!-- sound-sheet:end -->/ { skip = 0 }
    !skip { print }' "$readme" >"$readme.new"
  mv "$readme.new" "$readme"
  rm -f "$tmp"
fi
if ((bad)); then
  echo "measure: some clips are missing or out of range (see FAIL rows)" >&2
  exit 1
fi

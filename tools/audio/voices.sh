#!/usr/bin/env bash
# Speaks every line of voices.tsv with espeak-ng and writes
# assets/Audio/Voices/<folder>/<code>/<clip>.ogg.
#
#   tools/audio/voices.sh [--phonemes] [CLIP-OR-CODE...]
#
# --phonemes prints espeak-ng's phoneme reading of each line instead of
# writing files: the quickest way to check a respelling. With arguments only
# the lines whose clip name or language code matches one are done.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

declare -A VOICE SPEED PITCH
while IFS=$'\t' read -r code voice speed pitch; do
  [[ -z $code || $code == \#* ]] && continue
  VOICE[$code]=$voice; SPEED[$code]=$speed; PITCH[$code]=$pitch
done <"$AUDIO_TOOLS_DIR/voice_settings.tsv"

phonemes=0
if [[ ${1:-} == --phonemes ]]; then phonemes=1; shift; fi

wanted() {
  local name=$1 code=$2 w
  (($# > 2)) || return 0
  shift 2
  for w in "$@"; do [[ $w == "$name" || $w == "$code" ]] && return 0; done
  return 1
}

# speak FOLDER CLIP CODE TEXT: one clip.
speak() {
  local folder=$1 name=$2 code=$3 text=$4
  local dir; dir=$(mktemp -d -p "$WORK_ROOT")
  (
    WORK=$dir
    SR=22050
    local raw="$dir/raw.wav" shaped
    shaped=$(tmpwav)
    espeak-ng -v "${VOICE[$code]}" -s "${SPEED[$code]}" -p "${PITCH[$code]}" -w "$raw" "$text"
    # Warmer and softer than espeak's default buzz: a little body, the
    # harsh 3-5 kHz region eased, silence trimmed and a short breath left
    # either side.
    fx "$raw" "$shaped" highpass 90 equalizer 250 1.2q 2 equalizer 3800 1.5q -3 lowpass 8500 \
      silence 1 0.01 -50d reverse silence 1 0.01 -50d reverse \
      fade q 0.012 reverse fade q 0.06 reverse pad 0.04
    finish "$shaped" "$(asset_file "Audio/Voices/$folder/$code/$name")" voice 22050 4
  ) || { echo "voices: failed on $folder/$code/$name" >&2; return 1; }
  rm -rf "$dir"
}

WORK_ROOT=$(mktemp -d)
trap 'rm -rf "$WORK_ROOT"' EXIT
jobs=${AUDIO_JOBS:-$(nproc)}
running=0 failed=0
while IFS=$'\t' read -r folder name code text; do
  [[ -z $folder || $folder == \#* ]] && continue
  wanted "$name" "$code" "$@" || continue
  if [[ -z ${VOICE[$code]:-} ]]; then
    echo "voices: no voice settings for language '$code'" >&2
    exit 1
  fi
  if ((phonemes)); then
    printf '%s\t%s\t%s\t%s\n' "$code" "$name" "$text" \
      "$(espeak-ng -q -x -v "${VOICE[$code]}" "$text" | tr '\n' ' ')"
    continue
  fi
  speak "$folder" "$name" "$code" "$text" &
  running=$((running + 1))
  if ((running >= jobs)); then
    wait -n || failed=1
    running=$((running - 1))
  fi
done <"$AUDIO_TOOLS_DIR/voices.tsv"
while ((running > 0)); do
  wait -n || failed=1
  running=$((running - 1))
done
exit "$failed"

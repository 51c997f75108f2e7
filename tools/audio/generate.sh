#!/usr/bin/env bash
# Regenerates every sound effect, music loop and voice clip under
# assets/Audio/, then measures them against the sound sheet's ranges and
# refreshes the sheet in tools/README.md.
#
#   tools/audio/generate.sh
#
# Needs sox (with Ogg Vorbis) and espeak-ng. Output is byte-for-byte
# repeatable with the same versions of sox, libvorbis and espeak-ng, so a
# clean `git status` afterwards means nothing changed.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

for tool in sox soxi espeak-ng awk; do
  command -v "$tool" >/dev/null || { echo "generate: $tool is missing" >&2; exit 1; }
done
sox -h 2>/dev/null | grep -q 'vorbis' || { echo "generate: this sox cannot write Ogg Vorbis" >&2; exit 1; }

echo "generate: sound effects" >&2
"$here/effects.sh"
echo "generate: music loops" >&2
"$here/music.sh"
echo "generate: voices" >&2
"$here/voices.sh"
echo "generate: measuring" >&2
"$here/measure.sh" --readme >/dev/null
"$here/check.sh"
echo "generate: done" >&2

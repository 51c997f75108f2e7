#!/usr/bin/env bash
# Checks, from the shell, what core/audio/AudioPaths_test.cpp checks in C++,
# plus what only the sources can show:
#   - every effect, music and voice path listed in core/audio/AudioPaths.h
#     exists as assets/<path>.ogg or .wav, voices in all six languages;
#   - no two listed paths are the same;
#   - every effect constant of the header is in the AllEffects() table;
#   - the header and the generator's manifests (effects.tsv, music.tsv,
#     voices.tsv) list the same clips, so nothing is generated that the code
#     cannot name and nothing named is left ungenerated.
# Files under assets/Audio/ that nothing lists are reported, not failed
# (other instruments may keep their clips there).
#
#   tools/audio/check.sh
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"

header=$REPO_ROOT/core/audio/AudioPaths.h
source_file=$REPO_ROOT/core/audio/AudioPaths.cpp
fail=0
problem() { echo "check: $*" >&2; fail=1; }

flat=$(tr '\n' ' ' <"$header")

# Effect constants: NAME<TAB>path, for string constants holding a whole path.
mapfile -t effect_consts < <(grep -oE 'std::string_view [A-Za-z0-9]+ = +"Audio/SFX/[^"]*[^/"]"' <<<"$flat" |
  sed -E 's/std::string_view ([A-Za-z0-9]+) = +"(.*)"/\1\t\2/')
effects=()
for row in "${effect_consts[@]}"; do effects+=("${row#*$'\t'}"); done

# Numbered families expand to prefix + first .. first + count - 1.
numbered=()
while read -r prefix first count; do
  for ((n = first; n < first + count; n++)); do numbered+=("$prefix$n"); done
done < <(grep -oE 'NumberedClips [A-Za-z]+ *\{ *"[^"]+", *[0-9]+, *[0-9]+ *\}' <<<"$flat" |
  sed -E 's/.*\{ *"([^"]+)", *([0-9]+), *([0-9]+) *\}/\1 \2 \3/')
for path in "${numbered[@]}"; do
  printf '%s\n' "${effects[@]}" | grep -qxF "$path" || problem "numbered clip $path has no constant"
done

mapfile -t music < <(grep -oE '"Audio/Music/[^"]+"' <<<"$flat" | tr -d '"')

# Voices: the single clips, the compliments and the find-the-animal questions.
voices=()
while read -r folder name; do voices+=("$folder/$name"); done < <(
  grep -oE 'VoiceClip Voice[A-Za-z]+ *\{ *"[^"]+", *"[^"]+" *\}' <<<"$flat" |
    sed -E 's/.*\{ *"([^"]+)", *"([^"]+)" *\}/\1 \2/')
value_of() { sed -nE "s/.*$1 = \"?([^\";]*)\"?;.*/\1/p" <<<"$flat" | head -1; }
cfolder=$(value_of ComplimentFolder); cprefix=$(value_of ComplimentPrefix)
cfirst=$(value_of ComplimentFirst); ccount=$(value_of ComplimentCount)
for ((m = cfirst; m < cfirst + ccount; m++)); do voices+=("$cfolder/$cprefix$m"); done
ffolder=$(value_of FindFolder); fprefix=$(value_of FindQuestionPrefix)
animals=$(sed -nE 's/.*FindAnimals = \{([^}]*)\}.*/\1/p' <<<"$flat" | tr ',' '\n' | tr -d '" ')
for a in $animals; do voices+=("$ffolder/$fprefix$a"); done
mapfile -t codes < <(sed -nE 's/.*LanguageCodes = \{([^}]*)\}.*/\1/p' <<<"$flat" | tr ',' '\n' | tr -d '" ')

((${#effects[@]} && ${#music[@]} && ${#voices[@]} && ${#codes[@]} == 6)) ||
  problem "could not read the lists from $header"

# Every effect constant must be in the table behind AllEffects().
table=$(sed -n '/kEffects = {/,/};/p' "$source_file")
for row in "${effect_consts[@]}"; do
  name=${row%%$'\t'*}
  grep -qwF "$name" <<<"$table" || problem "$name is not in AllEffects()"
done

# Every path once, every clip on disk.
all=("${effects[@]}" "${music[@]}")
for v in "${voices[@]}"; do
  for code in "${codes[@]}"; do all+=("Audio/Voices/${v%%/*}/$code/${v#*/}"); done
done
dups=$(printf '%s\n' "${all[@]}" | sort | uniq -d)
[[ -z $dups ]] || problem "listed more than once: $dups"
missing=0
for path in "${all[@]}"; do
  if [[ ! -f "$ASSETS_DIR/$path.ogg" && ! -f "$ASSETS_DIR/$path.wav" ]]; then
    problem "missing clip: $path"
    missing=$((missing + 1))
  fi
done

# The manifests and the header must agree.
compare() {
  local what=$1 listed=$2 made=$3 d
  d=$(diff <(sort <<<"$listed") <(sort <<<"$made") || true)
  [[ -z $d ]] || problem "$what: header (<) and manifest (>) differ:"$'\n'"$d"
}
manifest_rows() { grep -v '^#' "$AUDIO_TOOLS_DIR/$1" | awk -F'\t' 'NF { print '"$2"' }'; }
compare effects "$(printf '%s\n' "${effects[@]}")" "$(manifest_rows effects.tsv '$1')"
compare music "$(printf '%s\n' "${music[@]}")" "$(manifest_rows music.tsv '$1')"
expected_voices=$(for v in "${voices[@]}"; do
  for code in "${codes[@]}"; do echo "${v%%/*}/$code/${v#*/}"; done
done)
compare voices "$expected_voices" "$(manifest_rows voices.tsv '$1 "/" $3 "/" $2')"

# Clips nobody lists: worth a look, not an error.
listed=$(printf '%s\n' "${all[@]}" | sort)
while IFS= read -r file; do
  rel=${file#"$ASSETS_DIR/"}
  rel=${rel%.*}
  grep -qxF "$rel" <<<"$listed" || echo "check: note: $rel is not listed in AudioPaths.h" >&2
done < <(find "$ASSETS_DIR/Audio" -type f \( -name '*.ogg' -o -name '*.wav' \) | sort)

if ((fail)); then
  echo "check: FAILED ($missing missing)" >&2
  exit 1
fi
echo "check: ${#effects[@]} effects, ${#music[@]} music loops, ${#voices[@]} voices x ${#codes[@]} languages: all present and consistent"

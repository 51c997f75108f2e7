#!/usr/bin/env bash
# Formats every tracked C++ file with the root .clang-format; with --check, changes nothing and
# fails listing the files that differ.
set -euo pipefail
cd "$(dirname "$0")/.."
cf="${CLANG_FORMAT:-clang-format}"
mode="${1:-fix}"
mapfile -t files < <(git ls-files '*.cpp' '*.h')
if [ "$mode" = "--check" ]; then
  bad=()
  for f in "${files[@]}"; do
    "$cf" --style=file "$f" | cmp -s - "$f" || bad+=("$f")
  done
  if [ ${#bad[@]} -ne 0 ]; then
    printf 'format: %s differs from .clang-format (run tools/format.sh)\n' "${bad[@]}" >&2
    exit 1
  fi
  echo "format: ${#files[@]} files match .clang-format"
else
  "$cf" --style=file -i "${files[@]}"
fi

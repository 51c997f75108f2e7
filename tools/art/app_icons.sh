#!/usr/bin/env bash
# The application's icon for the icon theme, at the usual sizes, from the picture the art generator
# draws (assets/Art/Icons/app_icon.svg, also the window icon). Needs rsvg-convert (librsvg2-bin).
#   tools/art/app_icons.sh     writes packaging/icons/NxN/tinyzoo.png
set -euo pipefail
cd "$(dirname "$0")/../.."
for size in 16 22 24 32 48 64 128 256 512; do
  mkdir -p "packaging/icons/${size}x${size}"
  rsvg-convert -w "$size" -h "$size" assets/Art/Icons/app_icon.svg -o "packaging/icons/${size}x${size}/tinyzoo.png"
done
echo "app_icons: 9 sizes in packaging/icons/"

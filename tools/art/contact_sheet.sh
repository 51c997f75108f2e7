#!/usr/bin/env bash
# Draws docs/art/: a contact sheet of every path in assets/Art/MANIFEST, the
# same art at small-phone size (a third of its 1920x1080 size, as on a
# 360-pixel-high screen), and two mock screens that put the pieces together.
# Needs rsvg-convert (librsvg2-bin) and ImageMagick.
set -euo pipefail

root="$(cd "$(dirname "$0")/../.." && pwd)"
manifest="$root/assets/Art/MANIFEST"
out="$root/docs/art"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$out" "$work/full" "$work/phone"

command -v rsvg-convert >/dev/null || { echo "contact_sheet: install librsvg2-bin for rsvg-convert" >&2; exit 1; }

i=0
while IFS= read -r res; do
  [ -n "$res" ] || continue
  i=$((i + 1))
  src="$root/assets/$res.svg"
  [ -f "$src" ] || src="$root/assets/$res.png"
  tag="$(printf '%04d' "$i")"
  label="${res#Art/}"
  # full sheet: each piece fitted into a 220 px cell
  rsvg-convert -w 220 -h 220 --keep-aspect-ratio "$src" -o "$work/full/$tag.png"
  convert "$work/full/$tag.png" -set label "$label" "$work/full/$tag.png"
  # phone sheet: a third of the size the piece has at 1920x1080, capped for the wide ones
  w=$(grep -o 'width="[0-9]*"' "$src" | head -1 | tr -dc 0-9)
  h=$(grep -o 'height="[0-9]*"' "$src" | head -1 | tr -dc 0-9)
  pw=$(( (w + 2) / 3 )); ph=$(( (h + 2) / 3 ))
  if [ "$pw" -gt 640 ]; then ph=$(( ph * 640 / pw )); pw=640; fi
  rsvg-convert -w "$pw" -h "$ph" "$src" -o "$work/phone/$tag.png"
done < "$manifest"

# opaque 8-bit PNGs keep the committed pictures small without shifting colours
montage "$work"/full/*.png -tile 12x -geometry 220x220+8+8 -pointsize 13 \
  -background "#e4ebf2" -alpha remove -alpha off -depth 8 "PNG24:$out/contact_sheet.png"
montage "$work"/phone/*.png -tile 16x -geometry '+6+6' -background '#e4ebf2' \
  -alpha remove -alpha off -depth 8 "PNG24:$out/contact_sheet_phone.png"

# mock menu: background, three characters on the ground, title, two game buttons with ribbons
r() { rsvg-convert "$@"; }
r -w 3840 -h 1080 "$root/assets/Art/Menu/background.svg" -o "$work/m_bg.png"
convert "$work/m_bg.png" -crop 1920x1080+2880+0 +repage "$work/m_bg2.png"
convert "$work/m_bg.png" -crop 960x1080+0+0 +repage "$work/m_bg1.png"
# the crop straddles the tile seam on purpose: a seam would show in the middle
convert "$work/m_bg2.png" -crop 960x1080+0+0 +repage "$work/m_bg2.png"
convert "$work/m_bg2.png" "$work/m_bg1.png" +append "$work/m_bg.png"
r -h 500 "$root/assets/Art/Vaved/menu_figure.svg" -o "$work/m_c1.png"
r -h 400 "$root/assets/Art/Blas/menu_figure.svg" -o "$work/m_c0.png"
r -h 400 "$root/assets/Art/Ridade/menu_figure.svg" -o "$work/m_c2.png"
r -w 640 "$root/assets/Art/Menu/logo.svg" -o "$work/m_logo.png"
r -w 300 "$root/assets/Art/Icons/Games/puzzle.svg" -o "$work/m_i0.png"
r -w 300 "$root/assets/Art/Icons/Games/skate.svg" -o "$work/m_i1.png"
r -w 340 "$root/assets/Art/Menu/game_button.svg" -o "$work/m_btn.png"
r -w 320 "$root/assets/Art/Menu/Riband/white_back.svg" -o "$work/m_wb.png"
r -w 400 "$root/assets/Art/Menu/Riband/riband_0.svg" -o "$work/m_rb.png"
r -w 130 "$root/assets/Art/Menu/Riband/lock_0.svg" -o "$work/m_lk.png"
r -w 150 "$root/assets/Art/Buttons/settings.svg" -o "$work/m_set.png"
convert "$work/m_bg.png" \
  "$work/m_c0.png" -geometry +180+560 -composite \
  "$work/m_c1.png" -geometry +752+500 -composite \
  "$work/m_c2.png" -geometry +1410+560 -composite \
  "$work/m_logo.png" -geometry +640+20 -composite \
  "$work/m_btn.png" -geometry +330+200 -composite "$work/m_i0.png" -geometry +350+210 -composite \
  "$work/m_btn.png" -geometry +1250+200 -composite "$work/m_i1.png" -geometry +1270+210 -composite \
  "$work/m_wb.png" -geometry +1260+210 -composite "$work/m_rb.png" -geometry +1220+420 -composite \
  "$work/m_lk.png" -geometry +1355+270 -composite \
  "$work/m_set.png" -geometry +1740+30 -composite \
  -depth 8 "$out/mock_menu.png"

# mock win: the popup over a game, rays tinted with the fox's colours, balloons rising
r -w 2400 "$root/assets/Art/YouWin/ray.svg" -o "$work/w_ray.png"
convert -size 1920x1080 xc:'#9fd8f2' "$work/w.png"
# four rays, tinted with the fox's two win colours, turned 11 degrees apart as the popup leaves them
k=0
for col in '#f28c38' '#ffd27a' '#f28c38' '#ffd27a'; do
  convert "$work/w_ray.png" -fill "$col" -colorize 100 -virtual-pixel transparent -distort SRT "$((11 * k - 40))" \
    -gravity center -crop 1920x1080+0+0 +repage "$work/w_ray$k.png"
  convert "$work/w.png" "$work/w_ray$k.png" -composite "$work/w.png"
  k=$((k + 1))
done
r -w 800 "$root/assets/Art/YouWin/glow.svg" -o "$work/w_glow.png"
convert "$work/w.png" "$work/w_glow.png" -gravity center -geometry +0+60 -composite "$work/w.png"
r -h 640 "$root/assets/Art/Vaved/Win/pop_win_character_0.svg" -o "$work/w_c.png"
r -w 200 "$root/assets/Art/Buttons/replay.svg" -o "$work/w_play.png"
r -w 160 "$root/assets/Art/Buttons/home.svg" -o "$work/w_home.png"
convert "$work/w.png" -gravity northwest \
  "$work/w_c.png" -geometry +693+300 -composite \
  "$work/w_play.png" -geometry +1300+760 -composite \
  "$work/w_home.png" -geometry +40+40 -composite "$work/w.png"
for spot in 0:90:160 3:420:520 5:1350:90 7:1640:420 2:80:640; do
  IFS=: read -r b x y <<<"$spot"
  r -w 220 "$root/assets/Art/YouWin/Balloon/globo_$b.svg" -o "$work/w_b.png"
  r -h 300 "$root/assets/Art/YouWin/Balloon/string.svg" -o "$work/w_s.png"
  convert "$work/w.png" -gravity northwest "$work/w_s.png" -geometry +$((x + 90))+$((y + 270)) -composite \
    "$work/w_b.png" -geometry +$x+$y -composite "$work/w.png"
done
for c in 0 1 2 3 4 5; do
  r -w 48 "$root/assets/Art/YouWin/Confetti/confetti_$c.svg" -o "$work/w_cf.png"
  for j in 0 1 2; do
    convert "$work/w.png" -gravity northwest "$work/w_cf.png" \
      -geometry +$(( (c * 311 + j * 640 + 50) % 1880 ))+$(( (c * 173 + j * 290 + 30) % 1000 )) -composite "$work/w.png"
  done
done
convert "$work/w.png" -depth 8 "$out/mock_win.png"

# mock first-open ceremony: backdrop over the menu, turning light, four rays 11 degrees apart, icon, padlock
r -w 1920 -h 1080 "$root/assets/Art/Unlock/back.svg" -o "$work/u_back.png"
r -w 1600 "$root/assets/Art/Unlock/light_bg.svg" -o "$work/u_light.png"
r -w 2600 "$root/assets/Art/Unlock/ray.svg" -o "$work/u_ray.png"
r -w 390 "$root/assets/Art/Icons/Games/cake.svg" -o "$work/u_icon.png"
r -w 220 "$root/assets/Art/Unlock/lock.svg" -o "$work/u_lock.png"
convert "$work/m_bg.png" "$work/u_back.png" -composite \
  \( "$work/u_light.png" -gravity center -background none -extent 1920x1080 -channel A -evaluate multiply 0.5 +channel \) \
  -composite "$work/u.png"
for k in 0 1 2 3; do
  convert "$work/u_ray.png" -virtual-pixel transparent -distort SRT $((11 * k)) -gravity center \
    -crop 1920x1080+0+0 +repage "$work/u_ray$k.png"
  convert "$work/u.png" "$work/u_ray$k.png" -composite "$work/u.png"
done
convert "$work/u.png" "$work/u_icon.png" -gravity center -composite \
  "$work/u_lock.png" -gravity center -geometry +0+150 -composite -depth 8 "$out/mock_unlock.png"

convert "$out/mock_menu.png" -resize 800x360 -depth 8 "$out/mock_menu_phone.png"
# no time stamps, so an unchanged picture stays byte for byte the same
mogrify -define png:exclude-chunks=date,time "$out"/*.png
echo "contact_sheet: $i pieces -> docs/art/"

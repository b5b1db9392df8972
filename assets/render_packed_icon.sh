#!/usr/bin/env bash
# Renders the icon of packed files into assets/packed.ico: a presentation board on its stand, a
# chart on the slide and a play mark, at 16, 24, 32, 48 and 256 pixels. Needs ImageMagick.
set -eu
here="$(cd "$(dirname "$0")" && pwd)"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The large picture, drawn once and scaled down smoothly for 48 and 32 pixels.
convert -size 256x256 xc:none \
  -stroke '#5a4632' -strokewidth 12 -draw 'line 128,150 128,232' -draw 'line 128,170 70,244' \
  -draw 'line 128,170 186,244' \
  -stroke none -fill '#3a3a3a' -draw 'roundrectangle 14,18 242,180 14,14' \
  -fill '#ffffff' -draw 'rectangle 24,28 232,170' \
  -fill '#e8632b' -draw 'rectangle 24,28 232,56' \
  -fill '#2f78c8' -draw 'rectangle 44,120 72,156' -draw 'rectangle 84,96 112,156' \
  -draw 'rectangle 124,76 152,156' \
  -fill '#2f9e44' -draw 'circle 194,118 194,84' \
  -fill '#ffffff' -draw 'polygon 184,100 184,136 214,118' \
  -depth 8 "$work/256.png"
for s in 48 32; do
  convert "$work/256.png" -filter Lanczos -resize "${s}x${s}" -depth 8 "$work/$s.png"
done
# The small sizes are drawn on their own pixel grid, so the board stays crisp: no chart, a bold mark.
small() {  # small SIZE SCALE
  local s=$1 k=$2
  convert -size "${s}x${s}" xc:none +antialias \
    -fill '#5a4632' -draw "rectangle $((7*k)),$((12*k)) $((8*k-1)),$((16*k-1))" \
    -fill '#3a3a3a' -draw "rectangle 0,$((1*k)) $((16*k-1)),$((12*k-1))" \
    -fill '#ffffff' -draw "rectangle $((1*k)),$((2*k)) $((15*k-1)),$((11*k-1))" \
    -fill '#e8632b' -draw "rectangle $((1*k)),$((2*k)) $((15*k-1)),$((4*k-1))" \
    -fill '#2f9e44' -draw "polygon $((6*k)),$((5*k)) $((6*k)),$((10*k)) $((9*k)),$((15*k/2))" \
    -depth 8 "$work/$s.png"
}
small 16 1
convert "$work/256.png" -filter Lanczos -resize 24x24 -depth 8 "$work/24.png"
convert "$work/16.png" "$work/24.png" "$work/32.png" "$work/48.png" "$work/256.png" "$here/packed.ico"
echo "wrote $here/packed.ico"

#!/usr/bin/env bash
# Renders the program's icon into assets/tervalo.ico: a blue slide with a white play mark, at every
# size Windows asks for. Needs ImageMagick.
set -eu
here="$(cd "$(dirname "$0")" && pwd)"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Drawn once at 256 pixels, then scaled down smoothly for the small sizes.
convert -size 256x256 xc:none \
  -fill '#1f5fae' -draw 'roundrectangle 8,28 248,228 28,28' \
  \( -size 224x184 gradient:'#4da3f0'-'#1f6fc0' \) -geometry +16+36 -compose over -composite \
  -fill none -stroke '#ffffff' -strokewidth 6 -draw 'roundrectangle 16,36 240,220 22,22' \
  -stroke none -fill '#ffffff' -draw 'polygon 100,78 100,178 184,128' \
  -fill '#ffb030' -draw 'rectangle 40,196 216,206' \
  -depth 8 "$work/256.png"
sizes=(16 24 32 48 64 128 256)
files=()
for s in "${sizes[@]}"; do
  convert "$work/256.png" -filter Lanczos -resize "${s}x${s}" -depth 8 "$work/$s.png"
  files+=("$work/$s.png")
done
convert "${files[@]}" "$here/tervalo.ico"
echo "wrote $here/tervalo.ico"

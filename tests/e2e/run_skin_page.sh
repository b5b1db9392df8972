#!/usr/bin/env bash
# End-to-end design of the player's look on Tervalo.exe's skin page under Wine and Xvfb, made
# through the real controls as a person would: the preview beside the main window and its colours
# in screenshots, a title and author typed, a preset and custom colours chosen (palette, the
# system's colour dialog, "透明"), a gradient direction, the opacity, a background picture; the
# hidden interface greys the skin category; then a pack run whose settings block tervalo-pack
# inspect reads back.
# Usage: run_skin_page.sh TERVALO_EXE SKIN_DRIVER_EXE PACK_DRIVER_EXE PACK_TOOL_EXE WORK_DIR
# Leaves screenshots in WORK_DIR: preview_start.png and the skin page's four inner pages with the
# preview, skin_info.png, skin_colours.png, skin_bar.png, skin_picture.png.
set -u
tervalo=$1 skindriver=$2 packdriver=$3 packtool=$4 work=$5
mkdir -p "$work"
work="$(cd "$work" && pwd)"

WORK="$work" source "$(dirname "$0")/wine_display.sh"

winpath() { "$wine_bin" winepath -w "$1" 2>/dev/null | tr -d '\r'; }
tool() { timeout 120 "$wine_bin" "$work/tervalo-pack.exe" "$@"; }
run_driver() {
  local exe=$1 log="$work/$2-$3.log"
  shift 2
  timeout 200 "$wine_bin" "$work/$exe" "$@" 2>&1 | tr -d '\r' >"$log"
  local status=${PIPESTATUS[0]}
  cat "$log"
  [ $status -eq 0 ] || fail "driver $exe $1 failed"
}
drive() { run_driver skin-driver.exe skin "$@"; }
pack() { run_driver pack-driver.exe pack "$@"; }
shot() { sleep 1; import -window root "$work/$1" || fail "no screenshot $1"; }

# The preview's place on the screen, as the driver printed it last.
preview_at() {
  local log=$1
  px=$(sed -n 's/^preview at \(-\{0,1\}[0-9]*\),\(-\{0,1\}[0-9]*\) .*/\1/p' "$log" | tail -1)
  py=$(sed -n 's/^preview at \(-\{0,1\}[0-9]*\),\(-\{0,1\}[0-9]*\) .*/\2/p' "$log" | tail -1)
  [ -n "$px" ] && [ -n "$py" ] || fail "the driver did not say where the preview is"
}

# Checks the colour of the screenshot's pixel at the preview's x, y against R,G,B within a tolerance.
expect_pixel() {
  local picture=$1 x=$2 y=$3 want=$4 tolerance=$5 what=$6
  local got
  got=$(convert "$work/$picture" -crop "1x1+$((px + x))+$((py + y))" +repage \
    -format '%[fx:int(255*r+.5)],%[fx:int(255*g+.5)],%[fx:int(255*b+.5)]' info:) || fail "cannot read $picture"
  local g w i
  IFS=, read -r -a g <<<"$got"
  IFS=, read -r -a w <<<"$want"
  for i in 0 1 2; do
    local d=$((g[i] - w[i]))
    [ ${d#-} -le "$tolerance" ] || fail "$what: the preview shows RGB($got) at $x,$y in $picture, not RGB($want)"
  done
  echo "ok: $what: RGB($got)"
}

expect_line() { grep -qF -- "$1" "$work/inspect.txt" || { cat "$work/inspect.txt"; fail "inspect does not say: $1"; }; }

rm -rf "$work/program" "$work/课件" "$work/课件.exe" "$work"/*.png "$work"/*.log
mkdir -p "$work/program" "$work/课件"
cp "$tervalo" "$work/program/Tervalo.exe"
cp "$skindriver" "$work/skin-driver.exe"
cp "$packdriver" "$work/pack-driver.exe"
cp "$packtool" "$work/tervalo-pack.exe"
strip_tool=$(command -v x86_64-w64-mingw32-strip) || fail "x86_64-w64-mingw32-strip is needed"
"$strip_tool" -o "$work/stub.exe" "$packdriver" && "$strip_tool" -o "$work/module.exe" "$packtool" || fail "strip"
tool seal "$(winpath "$work/stub.exe")" "$(winpath "$work/program/qm.sj")" || fail "seal qm.sj"
tool seal "$(winpath "$work/module.exe")" "$(winpath "$work/program/bf10.sj")" || fail "seal bf10.sj"
head -c 100000 /dev/urandom >"$work/课件/第二课.pptx"
# A picture of one colour that no look here uses, so that the preview shows where it is drawn.
convert -size 70x30 xc:'rgb(32,160,64)' "BMP3:$work/底图.bmp" || fail "no picture made"
picture_size=$(stat -c %s "$work/底图.bmp")

(cd "$work/program" && exec timeout 600 "$wine_bin" Tervalo.exe) >>"$work/tervalo.log" 2>&1 &
tervalo_pid=$!

# 1. The skin category shows the preview where it was placed when it was made, in the first preset.
drive open 209
preview_at "$work/skin-open.log"
shot preview_start.png
expect_pixel preview_start.png 300 130 176,216,255 3 "background of preset 1"
expect_pixel preview_start.png 1 75 111,183,255 3 "border"
expect_pixel preview_start.png 175 22 111,183,255 3 "line under the title"
expect_pixel preview_start.png 100 57 200,200,255 14 "bar gradient, top"
expect_pixel preview_start.png 100 68 155,185,255 14 "bar gradient, middle"
expect_pixel preview_start.png 100 80 120,190,255 14 "bar gradient, bottom"
expect_pixel preview_start.png 250 68 255,255,255 6 "bar background, middle"
drive esc
drive minimise

# 2. The look designed through the controls; every change shows in the preview at once.
drive info "第二课 力与运动" "王老师"
shot skin_info.png
drive skin 2
shot preset.png
expect_pixel preset.png 300 130 0,136,255 3 "background of the preset 蓝"
drive skin 6
drive other-colour back 18 52 86
drive swatch border 1 0
drive swatch text 1 5
drive opacity 4
shot skin_colours.png
expect_pixel skin_colours.png 300 130 18,52,86 3 "background from the colour dialog"
expect_pixel skin_colours.png 1 75 255,0,0 3 "border from the palette"
drive swatch bar2 1 2
drive transparent barback3
drive gradient bar 1
shot skin_bar.png
expect_pixel skin_bar.png 26 68 200,200,255 14 "bar left to right, left end"
expect_pixel skin_bar.png 99 68 255,255,0 14 "bar left to right, middle from the palette"
expect_pixel skin_bar.png 172 68 120,190,255 14 "bar left to right, right end"
expect_pixel skin_bar.png 250 80 18,52,86 40 "bar background fading to transparent shows the background"
drive picture "$(winpath "$work/底图.bmp")"
shot skin_picture.png
expect_pixel skin_picture.png 300 130 32,160,64 3 "background picture, stretched"
expect_pixel skin_picture.png 310 40 32,160,64 3 "background picture under the note"

# 3. The preview follows the main window, 2 pixels further left than where it was made.
drive drag -40 30
drive place 207

# 4. Leaving the page hides the preview; the hidden interface greys the skin category.
drive leave
drive interface 1

# 5. A pack run writes the designed look into the settings block.
pack choose-source "$(winpath "$work/课件/第二课.pptx")"
pack pack-wait
[ -f "$work/课件.exe" ] || fail "no output beside the presentation's folder"
tool inspect "$(winpath "$work/课件.exe")" 2>&1 | tr -d '\r' >"$work/inspect.txt"
[ "${PIPESTATUS[0]}" -eq 0 ] || { cat "$work/inspect.txt"; fail "inspect refused the output"; }
cat "$work/inspect.txt"
expect_line "  1 title: 第二课 力与运动"
expect_line "  2 author: 王老师"
expect_line "  4 background colour: RGB(18,52,86)"
expect_line "  5 border colour: RGB(255,0,0)"
expect_line "  6 text colour: RGB(0,128,255)"
expect_line "  7 opacity: 150"
expect_line "  8 background picture: $picture_size bytes"
expect_line "  9 bar gradient mode: 2"
expect_line " 10 bar colour 1: RGB(200,200,255)"
expect_line " 11 bar colour 2: RGB(255,255,0)"
expect_line " 12 bar colour 3: RGB(120,190,255)"
expect_line " 13 bar background gradient mode: 1"
expect_line " 14 bar background colour 1: RGB(236,236,236)"
expect_line " 15 bar background colour 2: RGB(255,255,255)"
expect_line " 16 bar background colour 3: RGB(0,0,0) with high byte set"
expect_line " 17 presentation: 第二课.pptx"
expect_line " 18 interface mode: 1 (hidden)"
pack return
pack close
wait "$tervalo_pid" || fail "Tervalo.exe ended with status $?"
echo "e2e: the skin page designs the look the packed file carries; screenshots in $work"

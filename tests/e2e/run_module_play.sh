#!/usr/bin/env bash
# A deck of our own packed with the real playback module through the real pack page, then played
# under Wine with no presentation program registered: the show fills the screen from the start
# slide (compared with the show program's own --render picture of it), keys move through the click
# build and the slides, a click on a link jumps back, a hidden slide is skipped, the end screen
# shows, Esc ends the show and the player removes its play folder. The same file then plays in a
# 32-bit prefix.
# Usage: run_module_play.sh TERVALO_EXE PACK_DRIVER_EXE PACK_TOOL_EXE QM_SJ BF10_SJ SHOW_EXE WORK_DIR
# Leaves screenshots in WORK_DIR: start.png, built.png, linked.png, end.png, start32.png.
set -u
tervalo=$1 driver=$2 packtool=$3 qm=$4 bf10=$5 show=$6 work=$7
mkdir -p "$work"
work="$(cd "$work" && pwd)"
rm -rf "$work"/*.png "$work"/*.log "$work/program" "$work/decks" "$work/render" "$work/wineprefix32" "$work/演示" "$work/演示.exe"

WORK="$work" source "$(dirname "$0")/wine_display.sh"
source "$here/pack_program.sh"
unixpath() { "$wine_bin" winepath -u "$1" 2>/dev/null | tr -d '\r'; }
shot() { import -window root "$work/$1.png" || fail "no screenshot $1"; }
pixel() { convert "$work/$1.png" -format "%[fx:int(255*p{$2,$3}.r+0.5)],%[fx:int(255*p{$2,$3}.g+0.5)],%[fx:int(255*p{$2,$3}.b+0.5)]" info:; }
wait_colour() {  # NAME X Y R,G,B: the screen shows the colour there within a minute
  for _ in $(seq 1 300); do shot "$1"; [ "$(pixel "$1" "$2" "$3")" = "$4" ] && return 0; sleep 0.2; done
  fail "$1: ($2,$3) is $(pixel "$1" "$2" "$3"), not $4"
}
show_window() { xdotool search --onlyvisible --name '^Tervalo$' 2>/dev/null | head -n 1; }
wait_window() {
  for _ in $(seq 1 600); do [ -n "$(show_window)" ] && return 0; sleep 0.2; done
  shot "$1-no-window"
  fail "$1: no show window"
}
key() { xdotool key --window "$(show_window)" "$1"; }
# start_show NAME FILE: starts the packed file and waits for its show window.
start_show() {
  "$wine_bin" "$2" >"$work/$1.log" 2>&1 &
  player=$!
  [ "$1" = hidden ] || press_play "$1"
  wait_window "$1"
}
# The player's window says it is ready; its "播放" button (172, 111 inside the window) starts the show.
press_play() {
  local id=""
  for _ in $(seq 1 600); do
    id=$(xdotool search --onlyvisible --name '^Tervalo播放器$' 2>/dev/null | head -n 1)
    [ -n "$id" ] && break
    sleep 0.2
  done
  [ -n "$id" ] || { shot "$1-no-player"; fail "$1: no player window"; }
  # The button answers once the extraction is done. A click that came too early is made again, but
  # only long after: a click landing on the show window would move the show on.
  for _ in $(seq 1 6); do
    [ -n "$(show_window)" ] && return 0
    xdotool mousemove --window "$id" 172 111 click 1 2>/dev/null
    for _ in $(seq 1 100); do [ -n "$(show_window)" ] && return 0; sleep 0.2; done
  done
}
player_ended() {  # NAME: the player ends with status 0 within two minutes
  for _ in $(seq 1 600); do
    if ! kill -0 "$player" 2>/dev/null; then
      wait "$player" || fail "$1: the player ended with status $?"
      return 0
    fi
    sleep 0.2
  done
  fail "$1: the player did not end"
}
# Esc ends the show; the player then ends and leaves no play folder.
end_show() { key Escape; player_ended "$1"; no_play_folders "$1"; }
play_folders() { find "$temp_dir" -maxdepth 1 -name 'TervaloPlay*' 2>/dev/null; }
no_play_folders() { [ -z "$(play_folders)" ] || { play_folders; fail "$1: a play folder or lock is left"; }; }
find_temp_dir() {
  temp_dir=$(unixpath "$(timeout 60 "$wine_bin" cmd /c echo %TEMP% 2>/dev/null | tr -d '\r')")
  [ -d "$temp_dir" ] || fail "no temporary folder in the prefix ($temp_dir)"
}

# The program with the build's own stub and module beside it, and the deck in a folder of its own.
mkdir -p "$work/program" "$work/decks"
cp "$tervalo" "$work/program/Tervalo.exe"
cp "$qm" "$work/program/qm.sj"
cp "$bf10" "$work/program/bf10.sj"
cp "$driver" "$work/driver.exe"
cp "$packtool" "$work/tervalo-pack.exe"
/usr/bin/python3 "$here/../show/decks/make_decks.py" "$work/decks" || fail "the decks could not be made"
mkdir -p "$work/演示"
cp "$work/decks/journey.pptx" "$work/演示/旅程.pptx"

# 1. Packed through the page: the module found and ticked, the second slide to start from.
start_program
drive choose-source "$(winpath "$work/演示/旅程.pptx")"
drive use-module
drive start-slide 2
drive pack-wait
drive return
stop_program
[ -f "$work/演示.exe" ] || fail "no 演示.exe beside the deck's folder"
tool inspect "$(winpath "$work/演示.exe")" 2>&1 | tr -d '\r' >"$work/inspect.txt"
grep -q '^module: [0-9]* bytes$' "$work/inspect.txt" || { cat "$work/inspect.txt"; fail "no module part"; }
grep -q ' 19 use module: 1$' "$work/inspect.txt" || fail "the settings do not use the module"
grep -q ' 20 start slide: 2$' "$work/inspect.txt" || fail "the settings do not start at slide 2"

# The show program's own picture of the start slide with its build done, at the screen's size.
mkdir -p "$work/render"
timeout 300 "$wine_bin" "$show" --render "$(winpath "$work/演示/旅程.pptx")" "$(winpath "$work/render")" --width 1024 \
  >"$work/render.log" 2>&1 || fail "--render failed (see $work/render.log)"
[ -f "$work/render/002.png" ] || fail "--render drew no second slide"

# 2. Played: blue with the yellow middle still to come, then built, compared with the picture.
find_temp_dir
start_show start "$work/演示.exe"
wait_colour start 100 100 0,0,255
wait_colour start 512 384 0,0,255
[ -n "$(play_folders)" ] || fail "the show runs but no play folder is there"
key Right
wait_colour built 512 384 255,255,0
/usr/bin/python3 "$here/../show/decks/compare_pictures.py" --one "$work/render/002.png" "$work/built.png" ||
  fail "the screen differs from the --render picture of the start slide"
# The next slide (pushed in), where the white box links back to the first (red).
key space
wait_colour slide3 700 600 0,255,0
wait_colour slide3 200 150 255,255,255
xdotool mousemove 200 150 click 1
wait_colour linked 700 600 255,0,0
# End: the last shown slide is magenta (the grey one before it is hidden); then the end screen.
key End
wait_colour last 700 600 255,0,255
key Next
wait_colour end 700 600 0,0,0
end_show "64-bit"
echo "ok: the 64-bit prefix plays the packed deck through the module"
# The same deck packed by the tool with the hidden interface, from the third slide.
tool pack --program-dir "$(winpath "$work/program")" --hidden --start-slide 3 --overwrite \
  "$(winpath "$work/演示/旅程.pptx")" "$(winpath "$work/hidden.exe")" >"$work/pack-hidden.log" 2>&1 ||
  { cat "$work/pack-hidden.log"; fail "pack hidden.exe"; }
"$wineserver_bin" -k 2>/dev/null

# 3. The same file in a 32-bit prefix: the module starts and shows the start slide; Esc ends it.
use_wine_prefix32 "$work/wineprefix32"
find_temp_dir
start_show start32 "$work/演示.exe"
wait_colour start32 100 100 0,0,255
key Right
wait_colour start32 512 384 255,255,0
end_show "32-bit"
echo "ok: the 32-bit prefix plays it too"
# 4. The hidden interface starts the module at once; a module killed mid-show still leaves the
# player to end and remove its folder.
start_show hidden "$work/hidden.exe"
wait_colour hidden 700 600 0,255,0
module_pid=$(xdotool getwindowpid "$(show_window)")
[ -n "$module_pid" ] || fail "hidden: no process behind the show window"
kill -9 "$module_pid"
player_ended "killed"
no_play_folders "killed"
echo "ok: the hidden interface plays through the module, and a killed module is cleaned up after"
echo "module play: all checks passed; pictures in $work"

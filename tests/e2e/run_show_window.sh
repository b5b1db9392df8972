#!/usr/bin/env bash
# The show window under Wine and Xvfb (1024 x 768), driven by keys and clicks, with a deck of
# solid colours (show_window_check_win32.cpp): the 16:9 slide fitted on black, a build, a fade,
# going back at once, a number and Enter, the end screen's line, the menu and its choice, the end.
# Usage: run_show_window.sh CHECK_PROGRAM WORK_DIR
set -u
check=$1 work=$2
mkdir -p "$work"
work="$(cd "$work" && pwd)"
WORK="$work" source "$(dirname "$0")/wine_display.sh"
cp "$check" "$work/check.exe"
failures=0
shot() { import -window root "$work/$1.png"; }
# A point's colour as R,G,B from 0 to 255.
pixel() { convert "$work/$1.png" -format "%[fx:int(255*p{$2,$3}.r+0.5)],%[fx:int(255*p{$2,$3}.g+0.5)],%[fx:int(255*p{$2,$3}.b+0.5)]" info:; }
red=255,0,0 green=0,255,0 blue=0,0,255 yellow=255,255,0 black=0,0,0

# Waits (up to a minute) until the point shows the colour; the last picture is kept as NAME.png.
wait_colour() {  # NAME X Y COLOUR
  for _ in $(seq 1 300); do
    shot "$1"
    [ "$(pixel "$1" "$2" "$3")" = "$4" ] && return 0
    sleep 0.2
  done
  echo "show window: $1: ($2,$3) is $(pixel "$1" "$2" "$3"), not $4" >&2
  failures=$((failures + 1))
}
start() {
  "$wine_bin" "$work/check.exe" "$@" >"$work/check.log" 2>&1 &
  shown=$!
  for _ in $(seq 1 300); do xdotool search --name '^Tervalo$' >/dev/null 2>&1 && return 0; sleep 0.2; done
  fail "no show window"
}
ended() {  # NAME; waits (up to a minute) for the program to end with status 0
  for _ in $(seq 1 300); do
    if ! kill -0 "$shown" 2>/dev/null; then
      wait "$shown" || { echo "show window: $1: status $?" >&2; failures=$((failures + 1)); }
      return 0
    fi
    sleep 0.2
  done
  fail "$1: the show did not end"
}

start deck.pptx
wait_colour start 512 384 "$red"
# 16:9 on 4:3: the slide is 1024 x 576 with 96 black rows above and below.
for point in "512 40 $black" "512 95 $black" "512 96 $red" "512 671 $red" "512 672 $black" "0 384 $red"; do
  set -- $point
  [ "$(pixel start "$1" "$2")" = "$3" ] || { echo "show window: fit: ($1,$2) is $(pixel start "$1" "$2")" >&2; failures=$((failures + 1)); }
done
xdotool key space && wait_colour build 512 384 "$green"
xdotool key Right && wait_colour fade 512 384 "$blue"
xdotool key Left && wait_colour back 512 384 "$green"
xdotool key 3 Return && wait_colour number 512 384 "$yellow"
xdotool key space && wait_colour end 512 384 "$black"
white=$(convert "$work/end.png" -crop 1024x120+0+0 -fill black +opaque white -format '%[fx:int(mean*w*h)]' info:)
[ "$white" -gt 200 ] || { echo "show window: no end-screen line ($white white pixels)" >&2; failures=$((failures + 1)); }
xdotool click 1 && ended "a click on the end screen"

# The start slide from the command line; the menu's first item goes on.
start deck.pptx 2
wait_colour start2 512 384 "$blue"
xdotool mousemove 300 300 click 3
sleep 1  # only for the picture of the menu; nothing below waits on it
shot menu
xdotool key Down Return && wait_colour menu-next 512 384 "$yellow"
xdotool key Escape && ended "Esc"

[ "$failures" -eq 0 ] || fail "$failures checks failed; pictures in $work"
echo "show window: all checks passed; pictures in $work"

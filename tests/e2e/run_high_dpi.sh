#!/usr/bin/env bash
# Tervalo.exe on a screen scaled to 150 % (144 DPI) under Wine and Xvfb: the main window measures
# 1200 x 900, its window and controls are laid out at that scale, and it closes by its own link.
# Usage: run_high_dpi.sh TERVALO_EXE DRIVER_EXE WORK_DIR
# Leaves WORK_DIR/main_window_144dpi.png for a look.
set -u
tervalo=$1 driver=$2 work=$3
mkdir -p "$work"
work="$(cd "$work" && pwd)"
rm -rf "$work/wineprefix" "$work"/*.png

TERVALO_XVFB_SCREEN=1600x1200x24 WORK="$work" source "$(dirname "$0")/wine_display.sh"
# The prefix's DPI, where Wine's own settings page keeps it (and where older Wine looked).
"$wine_bin" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 144 /f >/dev/null 2>&1 ||
  fail "could not set the DPI"
"$wine_bin" reg add 'HKCC\Software\Fonts' /v LogPixels /t REG_DWORD /d 144 /f >/dev/null 2>&1
"$wineserver_bin" -k 2>/dev/null; "$wineserver_bin" -w 2>/dev/null

mkdir -p "$work/program"
cp "$tervalo" "$work/program/Tervalo.exe"
cp "$driver" "$work/driver.exe"
(cd "$work/program" && exec timeout 120 "$wine_bin" Tervalo.exe) >"$work/tervalo.log" 2>&1 &
tervalo_pid=$!

geometry=""
for _ in $(seq 1 120); do
  id=$(xdotool search --name '^Tervalo$' 2>/dev/null | head -1)
  if [ -n "$id" ]; then
    geometry=$(xdotool getwindowgeometry "$id" 2>/dev/null | sed -n 's/.*Geometry: //p')
    [ -n "$geometry" ] && [ "$geometry" != "1x1" ] && break
  fi
  sleep 0.5
done
echo "e2e: main window at 144 DPI measures $geometry"
[ "$geometry" = "1200x900" ] || fail "the main window should measure 1200x900 at 144 DPI, not '$geometry'"
sleep 2  # let the pages finish painting
position=$(xdotool getwindowgeometry "$id" | sed -n 's/.*Position: \([0-9]*\),\([0-9]*\).*/+\1+\2/p')
import -window root "$work/screen_144dpi.png" || fail "no screenshot"
convert "$work/screen_144dpi.png" -crop "1200x900$position" +repage "$work/main_window_144dpi.png" ||
  fail "no picture of the main window"

# The window's own background is not the only thing drawn: text and pictures fill a fair share.
colours=$(convert "$work/main_window_144dpi.png" -format '%k' info:)
[ "$colours" -gt 50 ] || fail "the window looks empty ($colours colours)"

timeout 90 "$wine_bin" "$work/driver.exe" minimise-close 150 >"$work/driver-close.log" 2>&1 ||
  { cat "$work/driver-close.log"; fail "the window did not close by its link"; }
wait "$tervalo_pid" || fail "Tervalo.exe ended with a failure"
echo "e2e: 144 DPI layout checked; screenshot $work/main_window_144dpi.png"

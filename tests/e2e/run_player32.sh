#!/usr/bin/env bash
# End-to-end: files packed by the 64-bit build play on 32-bit Windows. The 64-bit Tervalo.exe packs
# a folder (with a stand-in playback module) in a 64-bit prefix, as does the 64-bit tervalo-pack
# for the other cases; the outputs then run in a 32-bit prefix of their own, with a recorder
# registered as the presentation program. Checked: the player in qm.sj is a 32-bit program without
# SSE2 instructions, and the packed files carry its icon group at 16, 24, 32, 48 and 256 pixels; in
# the 32-bit prefix the file from Tervalo.exe plays (module and all), the standard window and the
# password dialog work, a full temporary disk says "空间不足" with the folder and leaves nothing, a
# file on a read-only folder and on a network share plays, and the same file started twice plays
# twice, each run in its own folder, both removed; at 144 DPI the window measures 525 x 225, drawn
# at that scale and not stretched. The file from Tervalo.exe plays in the 64-bit prefix too.
# Usage: run_player32.sh QM_SJ PACK_TOOL_EXE TERVALO_EXE PACK_DRIVER_EXE WORK_DIR
# Leaves screenshots in WORK_DIR: window_96dpi.png, window_144dpi.png, password_144dpi.png.
set -u
sealed=$1 packtool=$2 tervalo=$3 pack_driver=$4 work=$5
here="$(cd "$(dirname "$0")" && pwd)"
mkdir -p "$work"
work="$(cd "$work" && pwd)"
rm -rf "$work"/*.png "$work"/*.log "$work"/*.exe "$work/program" "$work/演示" "$work/wineprefix32"

WORK="$work" source "$here/wine_display.sh"
wine64_prefix="$WINEPREFIX"
winpath() { "$wine_bin" winepath -w "$1" 2>/dev/null | tr -d '\r'; }
unixpath() { "$wine_bin" winepath -u "$1" 2>/dev/null | tr -d '\r'; }
tool() { timeout 300 "$wine_bin" "$work/tervalo-pack.exe" "$@" >>"$work/pack.log" 2>&1; }

# 32-bit tools of the test itself, built from their sources: the player's driver and the recorder.
for program in player_driver recorder; do
  i686-w64-mingw32-g++-posix -O2 -municode -static -finput-charset=UTF-8 -DUNICODE -D_UNICODE -DWIN32_LEAN_AND_MEAN \
    -DNOMINMAX -o "$work/$program.exe" "$here/${program}_win32.cpp" || fail "$program did not build for 32-bit Windows"
done

# 1. The sealed player is a 32-bit program that needs no SSE2 and stays within 600 KiB.
cp "$packtool" "$work/tervalo-pack.exe"
tool unseal "$(winpath "$sealed")" "$(winpath "$work/player.exe")" || { cat "$work/pack.log"; fail "unseal qm.sj"; }
python3 "$here/player32_pe_check.py" machine "$work/player.exe" 0x14c || fail "the player is not a 32-bit program"
python3 "$here/player32_pe_check.py" nosse "$work/player.exe" || fail "the player needs SSE"
player_bytes=$(stat -c %s "$work/player.exe")
[ "$player_bytes" -le $((600 * 1024)) ] || fail "the player has grown to $player_bytes bytes, over 600 KiB"
echo "ok: the player is $player_bytes bytes"

# The presentation's folder, with files beside it and Chinese names.
src="$work/演示"
mkdir -p "$src/图片"
head -c 300000 /dev/urandom >"$src/第一课.pptx"
echo "speaker notes" >"$src/notes.txt"
head -c 3000000 /dev/urandom >"$src/图片/video.avi"
source_crc=$(python3 -c 'import sys, zlib; print("%08x" % zlib.crc32(open(sys.argv[1], "rb").read()))' "$src/第一课.pptx")

# 2. Packed by the 64-bit Tervalo.exe, which finds qm.sj and a module beside itself.
mkdir -p "$work/program"
cp "$tervalo" "$work/program/Tervalo.exe"
cp "$sealed" "$work/program/qm.sj"
cp "$pack_driver" "$work/pack_driver.exe"
tool seal "$(winpath "$work/recorder.exe")" "$(winpath "$work/program/bf10.sj")" || fail "seal the module"
(cd "$work/program" && exec timeout 600 "$wine_bin" Tervalo.exe) >>"$work/tervalo.log" 2>&1 &
tervalo_pid=$!
pack_drive() {
  timeout 300 "$wine_bin" "$work/pack_driver.exe" "$@" >"$work/pack-driver-$1.log" 2>&1
  local status=$?
  tr -d '\r' <"$work/pack-driver-$1.log"
  [ $status -eq 0 ] || fail "pack driver $1 failed"
}
pack_drive choose-source "$(winpath "$src/第一课.pptx")"
pack_drive whole-folder on
pack_drive pack-wait
pack_drive return
pack_drive close
wait "$tervalo_pid" || fail "Tervalo.exe ended with a failure"
[ -f "$work/演示.exe" ] || fail "Tervalo.exe made no 演示.exe"
mv "$work/演示.exe" "$work/from_tervalo.exe"
timeout 120 "$wine_bin" "$work/tervalo-pack.exe" inspect "$(winpath "$work/from_tervalo.exe")" 2>&1 | tr -d '\r' |
  grep -q '^module: [0-9]* bytes$' || fail "the file from Tervalo.exe has no module part"

pack() {  # pack NAME OPTIONS...
  local name=$1
  shift
  tool pack --program-dir "$(winpath "$work/program")" --no-module --overwrite "$@" \
    "$(winpath "$src/第一课.pptx")" "$(winpath "$work/$name.exe")" || { cat "$work/pack.log"; fail "pack $name"; }
}
pack hidden --hidden
pack standard --title "播放测试" --back-color 3050A0 --border-color E02020 --text-color FFFFFF
pack locked --title "密码测试" --password 'pass32'
for packed in from_tervalo hidden standard; do
  python3 "$here/player32_pe_check.py" icons "$work/$packed.exe" 16 24 32 48 256 || fail "$packed.exe: icon group"
done
echo "ok: packed files carry the icon group 16, 24, 32, 48, 256"

# Helpers for running packed files with the recorder in the prefix in WINEPREFIX.
# The recorder is the stand-in playback module too; run from the play folder, it still logs here.
export TERVALO_RECORDER_DIR='C:\e2e'
register() {
  e2e_dir="$WINEPREFIX/drive_c/e2e"
  mkdir -p "$e2e_dir"
  cp "$work/recorder.exe" "$e2e_dir/recorder.exe"
  for ext in .pptx .ppt; do
    timeout 60 "$wine_bin" reg add "HKCR\\$ext" /ve /d TervaloE2E.Presentation /f >/dev/null 2>&1 || fail "reg add $ext"
  done
  timeout 60 "$wine_bin" reg add 'HKCR\TervaloE2E.Presentation\shell\open\command' /ve \
    /d '"C:\e2e\recorder.exe" "%1"' /f >/dev/null 2>&1 || fail "reg add command"
  temp_dir=$(unixpath "$(timeout 60 "$wine_bin" cmd /c echo %TEMP% 2>/dev/null | tr -d '\r')")
  [ -d "$temp_dir" ] || fail "no temporary folder in the prefix ($temp_dir)"
}
set_mode() { printf '%s\r\n' "$1" >"$e2e_dir/recorder-mode.txt"; : >"$e2e_dir/recorder.log"; }
recorded() { tr -d '\r' <"$e2e_dir/recorder.log"; }
received() { recorded | sed -n 's/^received: //p'; }
play_folders() { find "$temp_dir" -maxdepth 1 -name 'TervaloPlay*' 2>/dev/null | sort; }
no_play_folders() { [ -z "$(play_folders)" ] || { play_folders; fail "$1: a play folder or lock is left"; }; }
start_player() {  # start_player PATH (a Windows path, or one under $work)
  (cd "$work" && exec timeout 300 "$wine_bin" "$1") >>"$work/player.log" 2>&1 &
  player_pid=$!
}
end_player() {
  wait "$player_pid"
  local status=$?
  [ "$status" -eq "$1" ] || fail "the player ended with status $status, not $1"
}
drive() {
  local log="$work/driver-$1.log"
  timeout 200 "$wine_bin" "$work/player_driver.exe" "$@" >"$log.raw" 2>&1
  local status=$?
  tr -d '\r' <"$log.raw" >"$log"
  cat "$log"
  [ $status -eq 0 ] || fail "driver $1 failed"
}
wait_logged() {
  for _ in $(seq 1 1200); do recorded | grep -q "$1" && return 0; sleep 0.1; done
  recorded
  fail "the recorder never logged \"$1\""
}
# The presentation arrived whole, in a play folder that is gone now.
check_played() {
  local path
  path=$(received | head -n 1)
  case "$path" in *\\TervaloPlay[0-9]*\\第一课.pptx) ;; *) recorded; fail "$1: received '$path'" ;; esac
  recorded | grep -q "^crc32: $source_crc " || fail "$1: the presentation differs from the source"
  recorded | grep -qx 'file: 图片/video.avi 3000000' || fail "$1: the folder's video is missing"
  [ ! -e "$(unixpath "${path%\\*}")" ] || fail "$1: the play folder is left"
  no_play_folders "$1"
  echo "ok: $1 played"
}

# 3. The file from Tervalo.exe in the 64-bit prefix.
register
set_mode plain
start_player from_tervalo.exe
drive play
end_player 0
check_played "64-bit prefix, packed by Tervalo.exe"
"$wineserver_bin" -k 2>/dev/null

# 4. A 32-bit prefix, booted once and copied like the 64-bit one.
use_wine_prefix32 "$work/wineprefix32"
register

# 4a. The file from Tervalo.exe, with its module part, through the standard window.
set_mode plain
start_player from_tervalo.exe
drive window
sleep 1
import -window root "$work/window_96dpi.png" || fail "no screenshot"
drive play
end_player 0
check_played "32-bit prefix, packed by Tervalo.exe"

# 4b. The hidden interface; a password refused, then taken.
set_mode plain
start_player hidden.exe
end_player 0
check_played "32-bit prefix, hidden"
set_mode plain
start_player locked.exe
drive password 'wrong'
grep -q '^dialog: open$' "$work/driver-password.log" || fail "a wrong password was taken"
drive password 'pass32'
drive play
end_player 0
check_played "32-bit prefix, password"

# 5. From a read-only folder, by its path and through a network share (Wine's UNC folder).
ro="$work/readonly"
rm -rf "$ro"
mkdir -p "$ro"
cp "$work/hidden.exe" "$ro/只读.exe"
chmod 0555 "$ro"
chmod 0444 "$ro/只读.exe"
mkdir -p "$WINEPREFIX/dosdevices/unc/fileserver"
ln -sfn "$ro" "$WINEPREFIX/dosdevices/unc/fileserver/share"
set_mode plain
start_player "$(winpath "$ro/只读.exe")"
end_player 0
check_played "read-only folder"
set_mode plain
start_player '\\fileserver\share\只读.exe'
end_player 0
check_played "network share"

# 6. The same file twice at once: the first holds its presentation (through the recorder's helper)
# while the second starts, extracts and plays; each ends with its own folder gone.
set_mode "hand-over 30000"
start_player hidden.exe
first_pid=$player_pid
wait_logged '^held: '
start_player hidden.exe
second_pid=$player_pid
for _ in $(seq 1 1200); do [ "$(received | wc -l)" -ge 2 ] && break; sleep 0.1; done
[ "$(received | wc -l)" -ge 2 ] || { recorded; fail "the second run never handed its presentation over"; }
kill -0 "$first_pid" 2>/dev/null || fail "the first run ended before the second played: no overlap to check"
[ "$(received | sort -u | wc -l)" -eq 2 ] || { recorded; fail "the two runs shared a play folder"; }
player_pid=$first_pid; end_player 0
player_pid=$second_pid; end_player 0
[ "$(recorded | grep -c '^intact: yes$')" -eq 2 ] || { recorded; fail "a run's folder changed under its presentation"; }
for path in $(received | sed 's/\\[^\\]*$//' | sort -u); do
  [ ! -e "$(unixpath "$path")" ] || fail "twice: $path is left"
done
no_play_folders "twice"
echo "ok: two runs at once, two folders, both removed"

# 7. A temporary folder on a full disk: the message names it, and nothing is left on it.
small="$work/small-temp"
mkdir -p "$small"
if mount -t tmpfs -o size=1m,mode=0777 tmpfs "$small" 2>/dev/null; then
  trap 'umount -l "$small" 2>/dev/null; cleanup' EXIT
  small_win=$(winpath "$small")
  for variable in TEMP TMP; do
    timeout 60 "$wine_bin" reg add 'HKCU\Environment' /v $variable /d "$small_win" /f >/dev/null 2>&1 || fail "set $variable"
  done
  "$wineserver_bin" -k 2>/dev/null; "$wineserver_bin" -w 2>/dev/null
  set_mode plain
  start_player hidden.exe
  drive message
  grep -q '^message: 空间不足，无法把演示文稿解压到临时文件夹：$' "$work/driver-message.log" ||
    fail "the full disk's message is wrong"
  grep -qF "$small_win" "$work/driver-message.log" || fail "the message does not name the temporary folder"
  end_player 1
  [ -z "$(received)" ] || fail "something was played from a full disk"
  [ -z "$(ls -A "$small")" ] || { ls -la "$small"; fail "the full disk keeps what was extracted"; }
  echo "ok: full temporary disk: the message names $small_win, nothing is left"
  for variable in TEMP TMP; do timeout 60 "$wine_bin" reg delete 'HKCU\Environment' /v $variable /f >/dev/null 2>&1; done
  umount -l "$small"
else
  fail "a small tmpfs cannot be mounted here (run as root)"
fi

# 8. At 144 DPI: 525 x 225, drawn at that scale (the line under the title keeps exactly its two
# colours, where a stretched picture would blend them), and "×" answers at its scaled place.
"$wine_bin" reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 144 /f >/dev/null 2>&1 || fail "DPI"
"$wine_bin" reg add 'HKCC\Software\Fonts' /v LogPixels /t REG_DWORD /d 144 /f >/dev/null 2>&1
"$wineserver_bin" -k 2>/dev/null; "$wineserver_bin" -w 2>/dev/null
window_geometry() {  # window_geometry TITLE: "WxH+X+Y" of the visible window once it is mapped
  local id geometry
  for _ in $(seq 1 1200); do
    id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -1)
    if [ -n "$id" ]; then
      geometry=$(xdotool getwindowgeometry "$id" 2>/dev/null | tr -d '\n' |
        sed -n 's/.*Position: \([0-9]*\),\([0-9]*\).*Geometry: \([0-9]*x[0-9]*\).*/\3+\1+\2/p')
      case "$geometry" in ""|1x1*) ;; *) echo "$geometry"; return 0 ;; esac
    fi
    sleep 0.1
  done
  return 1
}
set_mode plain
start_player standard.exe
geometry=$(window_geometry '播放测试') || fail "no player window at 144 DPI"
echo "player window at 144 DPI: $geometry"
case "$geometry" in 525x225+*) ;; *) fail "the window should measure 525x225 at 144 DPI, not $geometry" ;; esac
IFS='x+' read -r _ _ left top <<<"$geometry"
sleep 2  # the bar's last paint after the extraction
import -window root "$work/screen_144dpi.png" || fail "no screenshot"
convert "$work/screen_144dpi.png" -crop "525x225+$left+$top" +repage "$work/window_144dpi.png" || fail "crop"
python3 "$here/player32_pe_check.py" sharp "$work/window_144dpi.png" 262 24 40 E02020 3050A0 3 ||
  fail "the line under the title is not drawn at 144 DPI"
xdotool mousemove $((left + 507)) $((top + 16)) click 1
end_player 0
[ -z "$(received)" ] || fail "closing the window played the presentation"
no_play_folders "closed at 144 DPI"
start_player locked.exe
geometry=$(window_geometry '密码测试') || fail "no password dialog at 144 DPI"
echo "password dialog at 144 DPI: $geometry"
case "$geometry" in 450x210+*) ;; *) fail "the password dialog should measure 450x210 at 144 DPI, not $geometry" ;; esac
IFS='x+' read -r _ _ left top <<<"$geometry"
sleep 1
import -window root "$work/screen_144dpi.png" || fail "no screenshot"
convert "$work/screen_144dpi.png" -crop "450x210+$left+$top" +repage "$work/password_144dpi.png" || fail "crop"
drive cancel-password
end_player 0
echo "e2e: 32-bit player runs checked; screenshots in $work"

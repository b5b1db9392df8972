#!/usr/bin/env bash
# End-to-end runs of the player built by the project, under Wine and Xvfb: folders packed with
# tervalo-pack pack, their outputs run with a recorder program registered in the prefix as the
# handler of .pptx and .ppt (the automation interfaces of presentation programs are absent here,
# so the shell's "open" path runs). Checked: the hidden interface plays straight through; the
# standard window's colours at their places, "_" and "×", and playing on "播放"; a wrong password
# refused and the right one taken, and cancel; a damaged file's message; the message when nothing
# can play it; what a presentation program still holds is left and removed by the next player;
# a program that hands the file on is waited for. After every run the play folder is gone.
# Usage: run_player.sh QM_SJ PACK_TOOL_EXE DRIVER_EXE RECORDER_EXE WORK_DIR
# Leaves screenshots in WORK_DIR: standard.png, password_wrong.png.
set -u
sealed=$1 packtool=$2 driver=$3 recorder=$4 work=$5
mkdir -p "$work"
work="$(cd "$work" && pwd)"

WORK="$work" source "$(dirname "$0")/wine_display.sh"

winpath() { "$wine_bin" winepath -w "$1" 2>/dev/null | tr -d '\r'; }
unixpath() { "$wine_bin" winepath -u "$1" 2>/dev/null | tr -d '\r'; }
tool() { timeout 120 "$wine_bin" "$work/tervalo-pack.exe" "$@" >>"$work/pack.log" 2>&1; }
drive() {
  local log="$work/driver-$1.log"
  timeout 200 "$wine_bin" "$work/driver.exe" "$@" 2>&1 | tr -d '\r' >"$log"
  local status=${PIPESTATUS[0]}
  cat "$log"
  [ $status -eq 0 ] || fail "driver $1 failed"
}
# Starts a packed file; player_pid is its Wine process.
start_player() {
  (cd "$work" && exec timeout 300 "$wine_bin" "$1") >>"$work/player.log" 2>&1 &
  player_pid=$!
}
# Waits for the player and checks its exit status.
end_player() {
  wait "$player_pid"
  local status=$?
  [ "$status" -eq "$1" ] || fail "the player ended with status $status, not $1"
}
pixel() { convert "$work/$1" -format "%[fx:int(255*p{$2,$3}.r)] %[fx:int(255*p{$2,$3}.g)] %[fx:int(255*p{$2,$3}.b)]" info:; }
# pixel_near SHOT X Y R G B TOLERANCE WHAT
pixel_near() {
  local got
  got=$(pixel "$1" "$2" "$3")
  read -r r g b <<<"$got"
  local d
  for d in $((r - $4)) $((g - $5)) $((b - $6)); do
    [ "${d#-}" -le "$7" ] || fail "$8: $got at $2,$3 instead of $4 $5 $6"
  done
  echo "ok: $8 ($got at $2,$3)"
}
play_folders() { find "$temp_dir" -maxdepth 1 -name 'TervaloPlay*' 2>/dev/null | sort; }
no_play_folders() { [ -z "$(play_folders)" ] || { play_folders; fail "$1: a play folder or lock is left"; }; }
set_mode() { printf '%s\r\n' "$1" >"$e2e_dir/recorder-mode.txt"; : >"$e2e_dir/recorder.log"; }
recorded() { tr -d '\r' <"$e2e_dir/recorder.log"; }
wait_logged() {
  for _ in $(seq 1 600); do recorded | grep -q "$1" && return 0; sleep 0.1; done
  recorded
  fail "the recorder never logged \"$1\""
}
# The recorder received the presentation, byte for byte, with the folder's other files beside it,
# in a play folder that is gone now.
check_received() {
  recorded
  local received folder
  received=$(recorded | sed -n 's/^received: //p' | head -n 1)
  [ -n "$received" ] || fail "$1: the recorder received nothing"
  case "$received" in *\\TervaloPlay[0-9]*\\第一课.pptx) ;; *) fail "$1: received $received" ;; esac
  recorded | grep -qx "crc32: $source_crc size: $source_size" || fail "$1: the presentation differs from the source"
  diff <(recorded | grep -E '^(dir|file): ') "$work/source-listing.txt" || fail "$1: the folder's files differ"
  folder=$(unixpath "${received%\\*}")
  [ ! -e "$folder" ] || fail "$1: the play folder $folder is left"
}

rm -rf "$work/演示" "$work"/*.exe "$work"/*.png "$work"/*.log
cp "$packtool" "$work/tervalo-pack.exe"
cp "$driver" "$work/driver.exe"
mkdir -p "$work/program"
cp "$sealed" "$work/program/qm.sj"
e2e_dir="$WINEPREFIX/drive_c/e2e"
mkdir -p "$e2e_dir"
cp "$recorder" "$e2e_dir/recorder.exe"
temp_dir=$(unixpath "$(timeout 60 "$wine_bin" cmd /c echo %TEMP% 2>/dev/null | tr -d '\r')")
[ -d "$temp_dir" ] || fail "no temporary folder in the prefix ($temp_dir)"

# A presentation with the folder's other files, sub-folders and Chinese names.
src="$work/演示"
mkdir -p "$src/图片" "$src/视频/第一章"
head -c 300000 /dev/urandom >"$src/第一课.pptx"
echo "speaker notes" >"$src/notes.txt"
head -c 20000 /dev/urandom >"$src/图片/乗.png"
head -c 50000 /dev/urandom >"$src/视频/第一章/intro.avi"
source_size=$(stat -c %s "$src/第一课.pptx")
source_crc=$(python3 -c 'import sys, zlib; print("%08x" % zlib.crc32(open(sys.argv[1], "rb").read()))' "$src/第一课.pptx")
(cd "$src" && find . -mindepth 1 -type d -printf 'dir: %P\n' && find . -type f -printf 'file: %P %s\n') | LC_ALL=C sort \
  >"$work/source-listing.txt"
presentation=$(winpath "$src/第一课.pptx")
pack() {  # pack NAME OPTIONS...; a module goes in only where bf10.sj is given
  local name=$1
  shift
  tool pack --program-dir "$(winpath "$work/program")" --overwrite "$@" "$presentation" \
    "$(winpath "$work/$name.exe")" || { cat "$work/pack.log"; fail "pack $name"; }
}

# The recorder is the handler of presentations, as a presentation program registers itself.
register() {
  for ext in .pptx .ppt; do
    timeout 60 "$wine_bin" reg add "HKCR\\$ext" /ve /d TervaloE2E.Presentation /f >/dev/null 2>&1 || fail "reg add $ext"
  done
  timeout 60 "$wine_bin" reg add 'HKCR\TervaloE2E.Presentation\shell\open\command' /ve \
    /d '"C:\e2e\recorder.exe" "%1"' /f >/dev/null 2>&1 || fail "reg add command"
}
register
no_play_folders "before the first run"

# A stand-in playback module: the driver, which ends at once on a deck (its usage, status 2).
tool seal "$(winpath "$work/driver.exe")" "$(winpath "$work/program/bf10.sj")" || fail "seal bf10.sj"
pack module --hidden
rm "$work/program/bf10.sj"
timeout 120 "$wine_bin" "$work/tervalo-pack.exe" inspect "$(winpath "$work/module.exe")" 2>&1 | tr -d '\r' |
  grep -q '^module: [0-9]* bytes$' || fail "the module part is missing from module.exe"
pack hidden --hidden
pack standard --title "播放测试" --author "作者甲" --back-color 3050A0 --border-color E02020 --text-color FFFFFF \
  --bar-mode 2 --bar-colors 20C020,transparent,2020E0 --bar-back-mode 1 --bar-back-colors F0E000,F0E000,F0E000
pack opacity --opacity 80%
pack locked --hidden --password 's3cret|x'

# 1. The hidden interface: no window, played at once, the folder gone afterwards.
set_mode plain
start_player hidden.exe
end_player 0
check_received "hidden"
no_play_folders "hidden"

# With a module part in the file the module plays it, not the shell (run_player_module.sh shows
# the real show window); nothing is left behind.
set_mode plain
start_player module.exe
end_player 0
[ -z "$(recorded)" ] || fail "with a module: the shell was asked to play as well"
no_play_folders "with a module"

# 2. The standard window: its look, then "播放".
set_mode plain
start_player standard.exe
drive window
read -r _ left top _ _ < <(grep '^rect:' "$work/driver-window.log")
grep -q '^alpha: 255$' "$work/driver-window.log" || fail "a file without an opacity is not opaque"
grep -q '^title: 播放测试$' "$work/driver-window.log" || fail "the window does not carry the title"
sleep 2
import -window root "$work/standard.png" || fail "no screenshot"
pixel_near standard.png $((left + 10)) $((top + 90)) 0x30 0x50 0xA0 6 "background"
pixel_near standard.png $((left + 175)) $((top + 1)) 0xE0 0x20 0x20 6 "top border"
pixel_near standard.png $((left + 175)) $((top + 22)) 0xE0 0x20 0x20 6 "line under the title"
pixel_near standard.png $((left + 349)) $((top + 75)) 0xE0 0x20 0x20 6 "right border"
pixel_near standard.png $((left + 25)) $((top + 68)) 0x20 0xC0 0x20 24 "the bar's first colour"
pixel_near standard.png $((left + 174)) $((top + 68)) 0xF0 0xE0 0x00 24 "the bar's background through its transparent colour"
pixel_near standard.png $((left + 322)) $((top + 68)) 0x20 0x20 0xE0 24 "the bar's third colour"
title_colours=$(convert "$work/standard.png" -crop "300x20+$((left + 8))+$((top + 2))" -format '%k' info:)
[ "$title_colours" -gt 4 ] || fail "no title drawn ($title_colours colours)"
white=$(convert "$work/standard.png" -crop "300x20+$((left + 8))+$((top + 2))" -fill black +opaque white \
  -format '%[fx:int(mean*w*h)]' info:)
[ "$white" -gt 20 ] || fail "the title is not in the text colour ($white pixels)"
echo "ok: title drawn ($title_colours colours, $white pixels of the text colour)"
drive play
end_player 0
check_received "standard"
no_play_folders "standard"

# 3. Opacity as the window's alpha; "_" minimises, "×" closes before anything is played.
set_mode plain
start_player opacity.exe
drive window
grep -q '^alpha: 200$' "$work/driver-window.log" || fail "80% opacity is not alpha 200"
drive minimise-close
end_player 0
[ -z "$(recorded)" ] || fail "closing the window played the presentation"
no_play_folders "closed"

# 4. A password: a wrong one is refused and may be tried again, the right one plays; cancel ends.
set_mode plain
start_player locked.exe
drive password 'wrong'
grep -q '^dialog: open$' "$work/driver-password.log" || fail "a wrong password was taken"
grep -q '^edit: ""$' "$work/driver-password.log" || fail "the wrong password was left in the box"
import -window root "$work/password_wrong.png" || fail "no screenshot"
[ -z "$(play_folders)" ] || fail "something was extracted before the password"
drive password 's3cret|x'
grep -q '^dialog: closed$' "$work/driver-password.log" || fail "the right password was refused"
end_player 0
check_received "password"
no_play_folders "password"
start_player locked.exe
drive cancel-password
end_player 0
no_play_folders "cancelled"

# 5. A broken download (cut inside its archive) and a damaged one (a byte of the archive changed,
# found only while extracting): one message, nothing extracted.
size=$(stat -c %s "$work/hidden.exe")
head -c $((size - 100000)) "$work/hidden.exe" >"$work/cut.exe"
cp "$work/hidden.exe" "$work/flipped.exe"
printf '\x00\xff' | dd of="$work/flipped.exe" bs=1 seek=$((size - 150000)) conv=notrunc status=none
for damaged in cut flipped; do
  set_mode plain
  start_player $damaged.exe
  drive message
  grep -q '^message: 文件已损坏，请重新下载$' "$work/driver-message.log" || fail "$damaged: the message is wrong"
  end_player 1
  [ -z "$(recorded)" ] || fail "$damaged: a damaged file was played"
  no_play_folders "$damaged"
done

# 6. A file the presentation program still holds: the rest goes, it is left when the player ends,
# and the next player removes it.
set_mode "hold-other notes.txt 15000"
start_player hidden.exe
wait_logged '^held: '
end_player 0
left=$(play_folders)
[ -n "$left" ] || fail "the held file was not left (or was deleted while held)"
[ -z "$(find "$temp_dir" -maxdepth 1 -name 'TervaloPlay*.lock')" ] || fail "the lock outlived its player"
[ -e "$(echo "$left" | head -n 1)/notes.txt" ] || fail "the held file is not what was left"
[ ! -e "$(echo "$left" | head -n 1)/第一课.pptx" ] || fail "what was not held was left too"
wait_logged '^released$'
set_mode plain
start_player hidden.exe
end_player 0
no_play_folders "the next player's sweep"

# 7. A program that hands the file to another and ends at once: the player waits for the other.
set_mode "hand-over 8000"
start_player hidden.exe
end_player 0
recorded | grep -qx 'intact: yes' || { recorded; fail "the folder changed while the presentation was still open"; }
recorded | grep -qx 'released' || fail "the player ended before the presentation was let go"
no_play_folders "handed over"

# 8. Nothing registered for presentations: the message that says so.
for ext in .pptx .ppt; do timeout 60 "$wine_bin" reg delete "HKCR\\$ext" /f >/dev/null 2>&1; done
set_mode plain
start_player hidden.exe
drive message
grep -q '^message: 未找到可以播放PPT的程序，请安装Office或WPS$' "$work/driver-message.log" ||
  fail "the message for a missing presentation program is wrong"
end_player 1
[ -z "$(recorded)" ] || fail "the recorder ran without being registered"
no_play_folders "no program"
echo "e2e: player runs checked; screenshots in $work"

#!/usr/bin/env bash
# End-to-end drops onto Tervalo.exe under Wine and Xvfb: real files dropped on the real window
# through the X drag-and-drop protocol (XDND), which Wine hands to the program's drop target as
# Windows does. A .ppt, an upper-case .PPTX and a path with blanks and Chinese characters are
# taken as the browse button takes them, and the last is packed; a .txt, two files at once and a
# drop during a run only show their balloon and change nothing.
# Usage: run_drop.sh TERVALO_EXE DRIVER_EXE PACK_TOOL_EXE WORK_DIR
# Leaves screenshots in WORK_DIR: start.png, disabled.png, dropped_ppt.png, dropped_pptx.png,
# dropped_chinese.png, balloon_txt.png, balloon_two.png, balloon_running.png.
set -u
tervalo=$1 driver=$2 packtool=$3 work=$4
e2e_dir="$(cd "$(dirname "$0")" && pwd)"
mkdir -p "$work"
work="$(cd "$work" && pwd)"

WORK="$work" source "$e2e_dir/wine_display.sh"
source "$e2e_dir/pack_program.sh"

# The drag source, a small X program built for this machine.
cc -O2 -Wall -o "$work/xdnd_drop" "$e2e_dir/xdnd_drop.c" -lX11 || fail "the drag source did not build (needs libx11-dev)"

# Wine's X window of the main window, found by its title once it shows (as patient as the driver).
main_xwindow() {
  local id deadline=$((SECONDS + 90))
  while [ $SECONDS -lt $deadline ]; do
    id=$(xdotool search --onlyvisible --name '^Tervalo$' 2>/dev/null | head -n 1)
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.2
  done
  # What there is instead, for the failure's report.
  import -window root "$work/no_window.png" 2>/dev/null
  for id in $(xdotool search --name '.' 2>/dev/null); do echo "X window $id: \"$(xdotool getwindowname "$id")\"" >&2; done
  return 1
}
# drop FILE...: the files dropped together on an empty part of the pack page (60, 500 in the window).
drop() {
  echo "drop: $*" >>"$work/drop.log"
  timeout 60 "$work/xdnd_drop" "$xwindow" 60 500 "$@" >>"$work/drop.log" 2>&1 || { cat "$work/drop.log"; fail "the drop of $* did not go through"; }
}
# expect_taken FILE: the path boxes show FILE and its folder's name + ".exe" beside that folder.
expect_taken() {
  drive expect-source "$(winpath "$1")" "$(winpath "$(dirname "$1")").exe"
}
# refused TEXT PICTURE FILE...: dropping FILEs shows the balloon with TEXT (PICTURE taken of it).
refused() {
  local text=$1 picture=$2 log="$work/driver-balloon.log"
  shift 2
  timeout 200 "$wine_bin" "$work/driver.exe" balloon "$text" >"$log" 2>&1 &
  local balloon_pid=$!
  # The drop waits for the watcher: a balloon shown before it looks would go unseen.
  for _ in $(seq 1 1200); do
    grep -q "waiting for the balloon" "$log" && break
    kill -0 "$balloon_pid" 2>/dev/null || break
    sleep 0.1
  done
  grep -q "waiting for the balloon" "$log" || { tr -d '\r' <"$log"; fail "the balloon watcher did not start"; }
  drop "$@"
  for _ in $(seq 1 400); do grep -q "balloon shown" "$log" && break; sleep 0.1; done
  import -window root "$work/$picture" || fail "no screenshot $picture"
  wait "$balloon_pid"
  local status=$?
  tr -d '\r' <"$log"
  [ $status -eq 0 ] || fail "no balloon \"$text\" after dropping $*"
}

# Without bf10.sj beside the program, a .pptx source shows its missing-module hint.
rm -rf "$work/drops" "$work"/*.png "$work/drop.log"
prepare_program bf3.sj
mkdir -p "$work/drops/slides" "$work/drops/upper" "$work/drops/课件 2024" "$work/drops/big"
ppt="$work/drops/slides/talk.ppt"
pptx="$work/drops/upper/TALK.PPTX"
chinese="$work/drops/课件 2024/第 二 课.ppt"
notes="$work/drops/notes.txt"
big="$work/drops/big/talk.pptx"
head -c 200000 /dev/urandom >"$ppt"
head -c 200000 /dev/urandom >"$pptx"
head -c 300000 /dev/urandom >"$chinese"
echo "讲稿" >"$work/drops/课件 2024/讲稿.txt"
echo "notes" >"$notes"
# The bar moves after each entry of a folder, so the large run's folder holds many files.
head -c 200000 /dev/urandom >"$big"
for i in $(seq -w 1 60); do head -c 100000 /dev/urandom >"$work/drops/big/part$i.bin"; done

start_program
xwindow=$(main_xwindow) || fail "no visible X window titled Tervalo"
drive expect-source "请单击右面的浏览按钮选择PPT文件或将PPT文件直接拖到本程序窗口中" "请单击右面的浏览按钮选择生成的文件输出路径"
shot start.png
# The password boxes start disabled; the start-slide box follows the whole-folder box. Disabled
# boxes show the system's disabled look.
drive whole-folder off
shot disabled.png
drive whole-folder on

# 1. Accepted drops fill the source, the output and the module hint as the open dialog does.
drop "$ppt"
expect_taken "$ppt"
drive expect-hint ""
shot dropped_ppt.png
drop "$pptx"
expect_taken "$pptx"
drive expect-hint "PPTX打包模块不存在"
shot dropped_pptx.png
drop "$chinese"
expect_taken "$chinese"
drive expect-hint ""
shot dropped_chinese.png

# 2. The dropped presentation is packed: its whole folder, without the module (the .PPTX drop
# unticked the box, and it stays unticked).
drive pack-wait
output="$work/drops/课件 2024.exe"
[ -f "$output" ] || fail "no output beside the dropped presentation's folder"
tool inspect "$(winpath "$output")" 2>&1 | tr -d '\r' >"$work/inspect.txt"
[ "${PIPESTATUS[0]}" -eq 0 ] || { cat "$work/inspect.txt"; fail "inspect refused the output"; }
cat "$work/inspect.txt"
grep -q " 17 presentation: 第 二 课.ppt$" "$work/inspect.txt" || fail "the settings do not name the dropped presentation"
grep -q " 19 use module: 0" "$work/inspect.txt" || fail "the module is used"
grep -q "archive: .* 2 entries" "$work/inspect.txt" || fail "the archive does not hold the whole folder"
drive return

# 3. Refused drops: a balloon, and nothing changes.
refused "文件放错啦!只能放入 .ppt 或 .pptx 文件哦!" balloon_txt.png "$notes"
expect_taken "$chinese"
refused "文件放错啦!只能放入 .ppt 或 .pptx 文件哦!" balloon_two.png "$ppt" "$pptx"
expect_taken "$chinese"
drive expect-hint ""

# 4. A drop during a run would change what the run reads: refused with its own text. The archive
# step's gate holds the run inside the archive step.
drop "$big"
expect_taken "$big"
gate_reset 10
drive pack-pause "$(winpath "$work/gate")"
refused "正在打包中，请稍候再拖入文件" balloon_running.png "$ppt"
expect_taken "$big"
drive stop
gate_open
expect_taken "$big"
stop_program
echo "e2e: drops checked; screenshots in $work"

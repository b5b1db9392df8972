#!/usr/bin/env bash
# The player with a playback module, under Wine and Xvfb with no presentation program registered:
# a file packed with the module (the show window check standing in for TervaloShow.exe) plays
# through it full screen from its start slide, Esc ends it and the play folder goes; a module
# killed mid-show still leaves nothing behind.
# Usage: run_player_module.sh SEALED_PLAYER(qm.sj) TERVALO_PACK CHECK_PROGRAM WORK_DIR
# (TERVALO_PACK the native tool, or the Windows one, which runs under Wine)
set -u -o pipefail
sealed_player=$1 pack_tool=$2 check=$3 work=$4
mkdir -p "$work"
work="$(cd "$work" && pwd)"
WORK="$work" source "$(dirname "$0")/wine_display.sh"
unixpath() { "$wine_bin" winepath -u "$1" 2>/dev/null | tr -d '\r'; }
winpath() { "$wine_bin" winepath -w "$1" 2>/dev/null | tr -d '\r'; }
# The pack tool with paths: the Windows build takes Windows paths and runs under Wine.
tool() {  # COMMAND PATH-ARGUMENTS-MARKED-BY-@...
  local args=() a
  for a in "${@:2}"; do
    if [ "${a#@}" != "$a" ]; then
      case "$pack_tool" in *.exe) args+=("$(winpath "${a#@}")") ;; *) args+=("${a#@}") ;; esac
    else
      args+=("$a")
    fi
  done
  case "$pack_tool" in
    *.exe) timeout 300 "$wine_bin" "$pack_tool" "$1" "${args[@]}" 2>&1 | tr -d '\r' ;;
    *) timeout 300 "$pack_tool" "$1" "${args[@]}" 2>&1 ;;
  esac
}
shot() { import -window root "$work/$1.png"; }
pixel() { convert "$work/$1.png" -format "%[fx:int(255*p{$2,$3}.r+0.5)],%[fx:int(255*p{$2,$3}.g+0.5)],%[fx:int(255*p{$2,$3}.b+0.5)]" info:; }
wait_colour() {  # NAME X Y R,G,B: up to a minute
  for _ in $(seq 1 300); do shot "$1"; [ "$(pixel "$1" "$2" "$3")" = "$4" ] && return 0; sleep 0.2; done
  fail "$1: ($2,$3) is $(pixel "$1" "$2" "$3"), not $4"
}
show_window() { xdotool search --name '^Tervalo$' 2>/dev/null | head -n 1; }
wait_window() { for _ in $(seq 1 300); do [ -n "$(show_window)" ] && return 0; sleep 0.2; done; shot "$1-no-window"; fail "$1: no show window"; }
player_ended() {  # NAME: waits up to a minute for the player, which must end with status 0
  for _ in $(seq 1 300); do
    if ! kill -0 "$player" 2>/dev/null; then
      wait "$player" || fail "$1: the player ended with status $?"
      return 0
    fi
    sleep 0.2
  done
  fail "$1: the player did not end"
}
temp_dir=$(unixpath "$(timeout 60 "$wine_bin" cmd /c echo %TEMP% 2>/dev/null | tr -d '\r')")
[ -d "$temp_dir" ] || fail "no temporary folder in the prefix ($temp_dir)"
play_folders() { find "$temp_dir" -maxdepth 1 -name 'TervaloPlay*' 2>/dev/null; }
no_play_folders() { [ -z "$(play_folders)" ] || { play_folders; fail "$1: a play folder or lock is left"; }; }

mkdir -p "$work/program" "$work/演示"
cp "$sealed_player" "$work/program/qm.sj"
cp "$check" "$work/module.exe"
tool seal "@$work/module.exe" "@$work/program/bf10.sj" >"$work/seal.log" || fail "seal the module"
[ -s "$work/program/bf10.sj" ] || fail "seal the module: no bf10.sj"
head -c 100000 /dev/urandom >"$work/演示/第一课.pptx"
tool pack --program-dir "@$work/program" --hidden --start-slide 2 --overwrite "@$work/演示/第一课.pptx" \
  "@$work/packed.exe" >"$work/pack.log" || { cat "$work/pack.log"; fail "pack"; }
tool inspect "@$work/packed.exe" >"$work/inspect.txt" || fail "inspect"
grep -q '^module: [0-9]* bytes$' "$work/inspect.txt" || fail "no module part"

# 1. The module shows the start slide (the deck's second, blue) full screen; Esc ends all.
"$wine_bin" "$work/packed.exe" >"$work/player.log" 2>&1 &
player=$!
wait_window "played"
wait_colour played 512 384 0,0,255
xdotool key Escape
player_ended "played"
no_play_folders "played"

# 2. The module killed mid-show: the player still ends and removes its folder.
"$wine_bin" "$work/packed.exe" >"$work/player.log" 2>&1 &
player=$!
wait_window "killed"
wait_colour killed 512 384 0,0,255
module_pid=$(xdotool getwindowpid "$(show_window)")
[ -n "$module_pid" ] || fail "killed: no process behind the show window"
kill -9 "$module_pid"
player_ended "killed"
no_play_folders "killed"
echo "player with a module: all checks passed; pictures in $work"

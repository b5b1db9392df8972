# Shared set-up of the end-to-end runs, sourced with WORK set: an own Wine prefix in $WORK with
# Chinese fonts, an own Xvfb on a free display (stopped on exit), no prompts, no network.
# Defines fail, wine_bin and wineserver_bin.
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
work="$WORK"
# An own prefix, no debug noise, no Mono or Gecko prompts, nothing from the network.
export WINEPREFIX="$work/wineprefix" WINEARCH=win64 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
export http_proxy=http://127.0.0.1:9 https_proxy=http://127.0.0.1:9 no_proxy=
wine_bin=$(command -v wine64 || command -v wine)
wineserver_bin=$(command -v wineserver || echo /usr/lib/wine/wineserver)

fail() { echo "e2e: $*" >&2; exit 1; }

# Copies a booted prefix. The system's DLLs (1.2 GB a prefix) are only ever read: they are linked,
# not copied, so a run's prefix takes tens of megabytes; the rest is a copy of its own.
copy_wine_prefix() {  # template, prefix
  local system="drive_c/windows"
  mkdir -p "$2" || return 1
  (cd "$1" && tar --exclude="./$system/system32" --exclude="./$system/syswow64" --exclude="./$system/winsxs" \
    --exclude=./.ready -cf - .) | (cd "$2" && tar -xpf -) || return 1
  local part
  for part in system32 syswow64 winsxs; do
    [ -d "$1/$system/$part" ] || continue
    cp -al "$1/$system/$part" "$2/$system/" 2>/dev/null || cp -a "$1/$system/$part" "$2/$system/" || return 1
  done
}

# Switches this run to a 32-bit prefix of its own at $1, copied from one booted once for all runs
# (Chinese fonts set up by the same script, the 32-bit loader standing in for wine64).
use_wine_prefix32() {  # prefix
  local template32="${TERVALO_WINE_TEMPLATE32:-$(dirname "$work")/wine-template32}" shim="$work/wine32-shim"
  mkdir -p "$shim"
  ln -sf "$(command -v wine)" "$shim/wine64"
  (
    flock -w 900 9 || exit 1
    if [ ! -f "$template32/.ready" ]; then
      rm -rf "$template32"
      export WINEPREFIX="$template32" WINEARCH=win32
      timeout 300 wine wineboot -i >"$work/wineboot32.log" 2>&1 || exit 1
      "$wineserver_bin" -w
      PATH="$shim:$PATH" "$here/../../tools/wine-fonts" || exit 1
      touch "$template32/.ready"
    fi
  ) 9>"$template32.lock" || fail "the 32-bit prefix could not be set up (see $work/wineboot32.log)"
  export WINEPREFIX="$1" WINEARCH=win32
  copy_wine_prefix "$template32" "$WINEPREFIX" || fail "the 32-bit prefix could not be copied"
  wine_bin=$(command -v wine)
  [ ! -d "$WINEPREFIX/drive_c/windows/syswow64" ] || fail "the prefix is not a 32-bit one"
}

# A display of our own: Xvfb picks a free number itself and tells it, so runs side by side never
# take the same one.
exec {display_fd}<> <(:)
Xvfb -displayfd "$display_fd" -screen 0 "${TERVALO_XVFB_SCREEN:-1024x768x24}" -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
cleanup() {
  "$wineserver_bin" -k >/dev/null 2>&1
  kill "$xvfb_pid" 2>/dev/null
  wait "$xvfb_pid" 2>/dev/null
}
trap cleanup EXIT
number=""
read -r -t 60 number <&"$display_fd"
exec {display_fd}<&-
[ -n "$number" ] || fail "Xvfb did not start (see $work/xvfb.log)"
display=":$number"
export DISPLAY="$display"
[ -e "/tmp/.X11-unix/X${display#:}" ] || fail "Xvfb did not start on $display"

# Chinese fonts: the program's faces and the system's dialog font draw from the installed CJK font.
if [ -f "$WINEPREFIX/system.reg" ]; then
  "$here/../../tools/wine-fonts" || fail "the prefix's fonts could not be set up"
else
  # A fresh prefix is a copy of one booted, with its fonts set up, once for all the runs beside this
  # one: a copy takes seconds, a boot far longer. The copy is as fresh as a prefix of its own.
  template="${TERVALO_WINE_TEMPLATE:-$(dirname "$work")/wine-template}"
  (
    flock -w 900 9 || exit 1
    if [ ! -f "$template/.ready" ]; then
      rm -rf "$template"
      export WINEPREFIX="$template"
      timeout 300 "$wine_bin" wineboot -i >"$work/wineboot.log" 2>&1 || exit 1
      "$wineserver_bin" -w
      "$here/../../tools/wine-fonts" || exit 1
      touch "$template/.ready"
    fi
  ) 9>"$template.lock" || fail "the Wine prefix could not be set up (see $work/wineboot.log)"
  copy_wine_prefix "$template" "$WINEPREFIX" || fail "the Wine prefix could not be copied"
fi


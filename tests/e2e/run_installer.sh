#!/usr/bin/env bash
# The downloads under Wine and Xvfb: the setup program installed silently into a fresh prefix, the
# installed program started and closed, then uninstalled silently, leaving neither its folder, its
# shortcuts nor its key; the portable zip unpacked and run.
# Usage: run_installer.sh BUILD_DIR DRIVER_EXE WORK_DIR
set -u
build=$1 driver=$2 work=$3
mkdir -p "$work"
work="$(cd "$work" && pwd)"
rm -rf "$work/wineprefix" "$work/packages" "$work/portable"

WORK="$work" source "$(dirname "$0")/wine_display.sh"
cp "$driver" "$work/driver.exe"

# The packages, made from this build as `--target package` makes them.
(cd "$build" && timeout 600 cpack --config CPackConfig.cmake -B "$work/packages") >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log"; fail "cpack failed"; }
setup=$(ls "$work"/packages/Tervalo-*-setup.exe 2>/dev/null | head -1)
portable=$(ls "$work"/packages/Tervalo-*-portable.zip 2>/dev/null | head -1)
[ -n "$setup" ] || fail "no setup program was made"
[ -n "$portable" ] || fail "no portable zip was made"

# Runs the program in folder $1 and has the driver check its window and close it.
run_and_close() {
  (cd "$1" && exec timeout 120 "$wine_bin" Tervalo.exe) >>"$work/tervalo.log" 2>&1 &
  local pid=$!
  timeout 90 "$wine_bin" "$work/driver.exe" check >"$work/driver-$2.log" 2>&1 ||
    { cat "$work/driver-$2.log"; fail "$2: the main window did not appear as it should"; }
  timeout 90 "$wine_bin" "$work/driver.exe" minimise-close >>"$work/driver-$2.log" 2>&1 ||
    { cat "$work/driver-$2.log"; fail "$2: the window did not close"; }
  wait "$pid" || fail "$2: Tervalo.exe ended with a failure"
}

drive_c="$WINEPREFIX/drive_c"
folder=""

# 1. Silent install: the prefix's user is an administrator, so it goes to Program Files for all users.
timeout 300 "$wine_bin" "$setup" /S >"$work/setup.log" 2>&1 || fail "the setup program failed"
"$wineserver_bin" -w
for candidate in "$drive_c/Program Files/Tervalo" "$drive_c/Program Files (x86)/Tervalo"; do
  [ -f "$candidate/Tervalo.exe" ] && folder=$candidate
done
[ -n "$folder" ] || fail "Tervalo.exe was not installed into Program Files"
[ -f "$folder/Uninstall.exe" ] || fail "no uninstaller beside the program"
for sealed in qm.sj bf10.sj; do
  [ -f "$folder/$sealed" ] || fail "the sealed $sealed was not installed beside the program"
done
menu="$drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Tervalo"
[ -f "$menu/Tervalo.lnk" ] || fail "no Start-menu shortcut"
grep -q 'CurrentVersion\\\\Uninstall\\\\Tervalo' "$WINEPREFIX/system.reg" || fail "no uninstall key"
installed=$(cd "$folder" && find . -type f | sort | tr '\n' ' ')
echo "e2e: installed into ${folder#$drive_c/}: $installed"

# 2. The installed program starts and closes.
run_and_close "$folder" installed

# 3. Silent uninstall: everything the setup made is gone, and nothing else.
touch "$drive_c/users/keep-me.txt"
timeout 300 "$wine_bin" "$folder/Uninstall.exe" /S >"$work/uninstall.log" 2>&1 || fail "the uninstaller failed"
"$wineserver_bin" -w
[ ! -e "$folder" ] || fail "the install folder is still there: $(find "$folder" | tr '\n' ' ')"
[ ! -e "$menu" ] || fail "the Start-menu folder is still there"
grep -q 'CurrentVersion\\\\Uninstall\\\\Tervalo' "$WINEPREFIX/system.reg" && fail "the uninstall key is still there"
[ -f "$drive_c/users/keep-me.txt" ] || fail "the uninstaller removed a file it did not install"
echo "e2e: uninstalled: folder, shortcuts and key gone"

# 4. The portable zip holds the program folder as it must stand, and runs from wherever it is unpacked.
mkdir -p "$work/portable"
unzip -q "$portable" -d "$work/portable" || fail "the portable zip does not unpack"
[ -f "$work/portable/Tervalo.exe" ] || fail "the portable zip has no Tervalo.exe at its top"
for sealed in qm.sj bf10.sj; do
  [ -f "$work/portable/$sealed" ] || fail "the portable zip has no $sealed beside Tervalo.exe"
done
run_and_close "$work/portable" portable
echo "e2e: setup installed, ran and uninstalled; portable zip ran ($(basename "$setup"), $(basename "$portable"))"

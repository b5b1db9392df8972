# What the end-to-end runs of the pack page share, sourced after wine_display.sh with tervalo,
# driver, packtool and work set: the program in its own folder beside sealed stand-ins for its
# stub and modules, and helpers that run the tools, the driver and the program.

winpath() { "$wine_bin" winepath -w "$1" 2>/dev/null | tr -d '\r'; }
tool() { timeout 120 "$wine_bin" "$work/tervalo-pack.exe" "$@"; }
# The driver writes to a file, not into a pipe: when it is the first Wine program of the prefix,
# the Wine server and services it starts keep its output open for as long as they run.
drive() {
  local log="$work/driver-$1.log"
  timeout 200 "$wine_bin" "$work/driver.exe" "$@" >"$log.raw" 2>&1
  local status=$?
  tr -d '\r' <"$log.raw" >"$log"
  cat "$log"
  [ $status -eq 0 ] || fail "driver $1 failed"
}
shot() { sleep 1; import -window root "$work/$1" || fail "no screenshot $1"; }
# The program's archive step holds at $work/gate (see core/archive/entry_gate.h) only once a
# journey closes the gate with gate_reset; until then "allow" lets every file through.
gate_reset() { rm -rf "$work/gate"; mkdir -p "$work/gate"; echo "${1:-0}" >"$work/gate/allow"; }
gate_open() { mkdir -p "$work/gate"; echo 1000000000 >"$work/gate/allow"; }
# wait_until SECONDS COMMAND...: true once the command succeeds, false after the given bound.
wait_until() {
  local bound=$(( $1 * 10 )) _
  shift
  for _ in $(seq 1 "$bound"); do "$@" && return 0; sleep 0.1; done
  "$@"
}
start_program() {
  [ -f "$work/gate/allow" ] || gate_open
  (cd "$work/program" && TERVALO_ENTRY_GATE="$(winpath "$work/gate")" exec timeout 600 "$wine_bin" Tervalo.exe) \
    >>"$work/tervalo.log" 2>&1 &
  tervalo_pid=$!
}
stop_program() {
  drive close
  wait "$tervalo_pid"
  local status=$?
  [ $status -eq 0 ] || fail "Tervalo.exe ended with status $status"
}
temp_files() {
  find "$WINEPREFIX/drive_c/users" -maxdepth 6 -path '*Temp*' -type f \
    \( -name 'bf[0-9]*' -o -name 'qm[0-9]*' -o -name 'db[0-9]*' -o -name 'fgf[0-9]*' -o -name '*.tmp' \) 2>/dev/null | sort
}

# prepare_program MODULE...: $work/program holds Tervalo.exe, an enciphered stub qm.sj and the
# named modules (bf3.sj, bf10.sj). Small Windows programs stand in for stub and module, stripped
# so that their headers give their whole size and the output's parts can be measured.
prepare_program() {
  rm -rf "$work/program"
  mkdir -p "$work/program"
  cp "$tervalo" "$work/program/Tervalo.exe"
  cp "$driver" "$work/driver.exe"
  cp "$packtool" "$work/tervalo-pack.exe"
  local strip_tool
  strip_tool=$(command -v x86_64-w64-mingw32-strip) || fail "x86_64-w64-mingw32-strip is needed"
  "$strip_tool" -o "$work/stub.exe" "$driver" && "$strip_tool" -o "$work/module.exe" "$packtool" || fail "strip"
  tool seal "$(winpath "$work/stub.exe")" "$(winpath "$work/program/qm.sj")" || fail "seal qm.sj"
  local module
  for module in "$@"; do
    tool seal "$(winpath "$work/module.exe")" "$(winpath "$work/program/$module")" || fail "seal $module"
  done
}

#!/usr/bin/env bash
# End-to-end run of Tervalo.exe's online pages under Wine and Xvfb, against a local server that
# serves site/, with the site host overridden at run time to point at it: the start-up requests,
# the update page with an up-to-date and with a newer version file, and the update link reaching
# the browser (a recorder registered in the prefix for http, https and .htm files).
# Usage: run_online.sh TERVALO_EXE DRIVER_EXE RECORDER_EXE WORK_DIR
# Leaves pictures of the main window in WORK_DIR: ads.png, pack_page.png, update_latest.png, update_newer.png,
# and one per page of text and of the site: site.png, changelog.png, help.png, sponsorship.png, about.png.
set -u
tervalo=$1 driver=$2 recorder=$3 work=$4
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
mkdir -p "$work"
work="$(cd "$work" && pwd)"

WORK="$work" source "$here/wine_display.sh"
source "$here/local_site.sh"

drive() {
  local log="$work/driver-$1.log"
  timeout 120 "$wine_bin" "$work/driver.exe" "$@" 2>&1 | tr -d '\r' >"$log"
  local status=${PIPESTATUS[0]}
  cat "$log"
  [ $status -eq 0 ] || fail "driver $1 failed"
}
# The main window alone, where the driver last found it.
shot() {
  sleep 1
  import -window root "$work/screen.png" || fail "no screenshot"
  local at
  at=$(sed -n 's/^window at \([0-9-]*\),\([0-9-]*\)$/+\1+\2/p' "$work/driver-$2.log" | tail -1)
  convert "$work/screen.png" -crop "800x600$at" +repage "$work/$1" || fail "no picture $1"
}
wait_for_lines() {  # file, pattern, how many lines, seconds
  for _ in $(seq 1 $(($4 * 10))); do
    local count
    count=$(grep -Ec "$2" "$1" 2>/dev/null)
    [ "${count:-0}" -ge "$3" ] && return 0
    sleep 0.1
  done
  return 1
}
wait_for_line() { wait_for_lines "$1" "$2" 1 "$3"; }

# The site: a copy of site/ whose version file the run rewrites.
rm -rf "$work/site" "$work"/*.png "$work/site.port" "$work/site.log"
cp -r "$root/site" "$work/site"
python3 "$root/tests/online/http_test_server.py" --root "$work/site" --port-file "$work/site.port" \
  --log "$work/site.log" &
server_pid=$!
wait_for_line "$work/site.port" '^[0-9]+$' 10 || fail "the site server did not start"
port=$(cat "$work/site.port")
touch "$work/site.log"

# The browser: a recorder for http, https and .htm files.
recorder_dir="$WINEPREFIX/drive_c/recorder"
mkdir -p "$recorder_dir"
cp "$recorder" "$recorder_dir/recorder.exe"
rm -f "$recorder_dir/opened.log"
command='@="\"C:\\recorder\\recorder.exe\" \"%1\""'
{
  echo "REGEDIT4"
  for key in http https htmlfile; do
    echo
    echo "[-HKEY_CLASSES_ROOT\\$key\\shell\\open\\ddeexec]"
    echo "[HKEY_CLASSES_ROOT\\$key\\shell\\open\\command]"
    echo "$command"
  done
  echo
  echo "[HKEY_CLASSES_ROOT\\.htm]"
  echo '@="htmlfile"'
} >"$work/browser.reg"
timeout 120 "$wine_bin" regedit /S "$("$wine_bin" winepath -w "$work/browser.reg" 2>/dev/null | tr -d '\r')" \
  >/dev/null 2>&1 || fail "the recorder could not be registered"
timeout 60 "$wineserver_bin" -w || true

mkdir -p "$work/program"
cp "$tervalo" "$work/program/Tervalo.exe"
cp "$driver" "$work/driver.exe"
(cd "$work/program" && exec env TERVALO_SITE_HOST="127.0.0.1:$port" timeout 300 "$wine_bin" Tervalo.exe) \
  >"$work/tervalo.log" 2>&1 &
tervalo_pid=$!

user_agent='Mozilla/4\.0 \(compatible; MSIE 6\.0; Windows NT 5\.0\)'
# 1. Start-up asks for the advertisement list, as the program's own user agent.
wait_for_line "$work/site.log" "^GET /guanggao/list\.htm HTTP/1\.0 $user_agent$" 60 ||
  fail "no start-up request for the advertisement list"
drive open-ads
shot ads.png open-ads
wait_for_lines "$work/site.log" "^GET /guanggao/list\.htm " 2 15 || fail "opening the ads category did not ask for the list again"

# 2. The version file names this version: up to date, no link.
drive update-latest
shot update_latest.png update-latest
grep -Eq "^GET /upgrade/kesno\.htm HTTP/1\.0 $user_agent$" "$work/site.log" || fail "no request for the version file"

# 3. A newer version: the link, and a press on it opens the announced address and the link's own.
printf '1.8 http://127.0.0.1:%s/new' "$port" >"$work/site/upgrade/kesno.htm"
drive update-newer
shot update_newer.png update-newer
drive press-update-link
wait_for_line "$recorder_dir/opened.log" "kesno" 30 && wait_for_line "$recorder_dir/opened.log" "/new" 30 ||
  fail "the browser was not started for both addresses"
sleep 3  # anything else the press might still start
printf 'http://127.0.0.1:%s/new\nhttp://127.0.0.1:%s/kesno\n' "$port" "$port" | sort >"$work/expected-opened.txt"
tr -d '\r' <"$recorder_dir/opened.log" | sort >"$work/opened.txt"
echo "opened in the browser:"
cat "$work/opened.txt"
cmp -s "$work/expected-opened.txt" "$work/opened.txt" || fail "the browser was given other addresses than expected"

# 4. The other pages, for a look.
drive open 打包
shot pack_page.png open
for page in 访问官网:site 更新介绍:changelog 帮助:help 赞助:sponsorship 关于:about; do
  drive open "${page%%:*}"
  shot "${page##*:}.png" open
done

# 5. The close link ends the program at once.
drive close
wait "$tervalo_pid"
status=$?
[ $status -eq 0 ] || fail "Tervalo.exe ended with status $status"

echo "requests the site saw:"
cat "$work/site.log"
# The program's own requests carry its user agent; the browser boxes (which fetch pages even
# without an HTML engine) ask for the two start-up counters and the advertisements.
for counter in gongji kesno17; do
  grep -q "^GET /tongji/$counter\.htm " "$work/site.log" || fail "the start-up counter $counter was not loaded"
done
grep -Ev "^GET /(guanggao/list|upgrade/kesno)\.htm HTTP/1\.0 $user_agent$" "$work/site.log" |
  grep -Ev "^GET /((tongji/(gongji|kesno17)|guanggao/ad[12])\.htm|) " &&
  fail "the site saw a request it should not have"
echo "e2e: online pages checked; screenshots in $work"

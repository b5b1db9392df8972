#!/usr/bin/env bash
# The network through WinINet under Wine, against two local servers serving site/: one plain, one
# speaking TLS with a self-signed certificate. Usage: run_network_test.sh ONLINE_TESTS_EXE WORK_DIR
set -u
program=$1 work=$2
here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
mkdir -p "$work"
work="$(cd "$work" && pwd)"
rm -f "$work"/*.port "$work"/*.log

fail() { echo "online_network: $*" >&2; exit 1; }
servers=()
cleanup() {
  for pid in "${servers[@]}"; do kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null; done
}
trap cleanup EXIT

openssl req -x509 -newkey rsa:2048 -nodes -subj /CN=127.0.0.1 -addext subjectAltName=IP:127.0.0.1 -days 2 \
  -keyout "$work/key.pem" -out "$work/cert.pem" >/dev/null 2>&1 || fail "no test certificate"
cat "$work/key.pem" "$work/cert.pem" >"$work/tls.pem"

python3 "$here/http_test_server.py" --root "$root/site" --port-file "$work/http.port" --log "$work/http.log" &
servers+=($!)
python3 "$here/http_test_server.py" --root "$root/site" --port-file "$work/https.port" --log "$work/https.log" \
  --cert "$work/tls.pem" &
servers+=($!)
for _ in $(seq 1 100); do
  [ -s "$work/http.port" ] && [ -s "$work/https.port" ] && break
  sleep 0.1
done
[ -s "$work/http.port" ] && [ -s "$work/https.port" ] || fail "the test servers did not start"
http_port=$(cat "$work/http.port") https_port=$(cat "$work/https.port")

# The TLS server answers a client that trusts its certificate, so a refusal by the program is the
# certificate's doing and not a dead server's.
python3 - "$work/cert.pem" "$https_port" <<'PY' || fail "the TLS server does not answer"
import ssl, sys, urllib.request
context = ssl.create_default_context(cafile=sys.argv[1])
urllib.request.urlopen("https://127.0.0.1:%s/length/present" % sys.argv[2], context=context, timeout=10).read()
PY

# Nothing but the local servers: no proxy from the environment.
unset http_proxy https_proxy HTTP_PROXY HTTPS_PROXY all_proxy ALL_PROXY no_proxy NO_PROXY
export TERVALO_TEST_HTTP="127.0.0.1:$http_port" TERVALO_TEST_HTTPS="127.0.0.1:$https_port" TERVALO_TEST_SITE="$root/site"
export TERVALO_WINE_TIMEOUT=240
"$root/tools/wine-run" "$program" --gtest_filter='WinInetNetwork.*' || fail "the network tests failed"
# Once more with a proxy configured: the plain server stands in for it.
http_proxy="http://127.0.0.1:$http_port" TERVALO_TEST_PROXY=1 \
  "$root/tools/wine-run" "$program" --gtest_filter='WinInetNetwork.GoesThroughTheSystemsProxy' ||
  fail "the request did not go through the proxy"
grep -Eq "^GET http://site.invalid(:80)?/length/present HTTP/1.0 " "$work/http.log" || fail "the proxy saw no request"
echo "online_network: requests seen by the plain server:"
cat "$work/http.log"

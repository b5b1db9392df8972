#!/usr/bin/env bash
# The show's speed under Wine: for each deck, TervaloShow.exe plays it full screen on a 1024 x 768
# display and writes its own figures (TERVALO_SHOW_TIMINGS): milliseconds from the process's start
# to the first slide on the screen, from each key to the next frame's first paint (one key a second,
# as a speaker moves on, so slides are drawn ahead between keys), and its peak working set and
# private bytes after the last slide. Prints a row per deck beside the targets. Not part of the tests.
# Usage: bench/show_speed.sh [DECK_NAME...]   (default: every shared deck; builds tervalo-show first)
set -eu
root="$(cd "$(dirname "$0")/.." && pwd)"
decks="$(cd "$root/../shared/decks" && pwd)"
out="$root/bench/out/show_speed"
python=/usr/bin/python3

if [ "${1:-}" = --one ]; then
  # One deck on the display xvfb-run made: start, a key a second through every slide, Esc.
  deck=$2 timings=$3 keys=$4 exe=$5
  export TERVALO_SHOW_TIMINGS
  TERVALO_SHOW_TIMINGS=$("$root/tools/wine-run" winepath -w "$timings" 2>/dev/null | tr -d '\r')
  "$root/tools/wine-run" "$exe" "$deck" >/dev/null 2>&1 &
  show=$!
  for _ in $(seq 1 1200); do grep -q '^first-slide-ms' "$timings" 2>/dev/null && break; sleep 0.1; done
  sleep 1
  window=$(xdotool search --onlyvisible --name '^Tervalo$' 2>/dev/null | head -n 1)
  for _ in $(seq 1 "$keys"); do
    before=$(grep -c '^move-ms' "$timings" || true)
    xdotool key --window "$window" Right
    for _ in $(seq 1 300); do [ "$(grep -c '^move-ms' "$timings" || true)" -gt "$before" ] && break; sleep 0.1; done
    sleep 1
  done
  xdotool key --window "$window" Escape
  wait "$show" || true
  exit 0
fi

source "$root/bench/show_setup.sh"
mkdir -p "$out"
printf '%-20s %6s %10s %10s %10s %10s %10s\n' deck slides first-ms move-med move-max peak-MiB private-MiB
for name in "${names[@]}"; do
  timings="$out/$name.txt"
  rm -f "$timings"
  slides=$(ls "$decks/$name/ref" | wc -l)
  xvfb-run -a -s "-screen 0 1024x768x24" bash "$0" --one "$decks/$name/deck.pptx" "$timings" "$slides" "$exe" || true
  "$python" - "$timings" "$name" "$slides" <<'PY'
import statistics, sys
lines = [l.split() for l in open(sys.argv[1])] if __import__("os").path.exists(sys.argv[1]) else []
get = lambda key: [float(l[1]) for l in lines if l and l[0] == key]
first, moves = get("first-slide-ms"), get("move-ms")
peak, private = get("peak-working-set-mib"), get("private-mib")
f = lambda v: "%.1f" % v[0] if v else "-"
print("%-20s %6s %10s %10s %10s %10s %10s" % (sys.argv[2], sys.argv[3], f(first),
      "%.1f" % statistics.median(moves) if moves else "-", "%.1f" % max(moves) if moves else "-", f(peak), f(private)))
PY
done
echo "targets: first slide <= 1000 ms, each move <= 50 ms, steady memory <= 200 MiB (67-slide deck)"

#!/usr/bin/env bash
# Slide fidelity: every ../shared/decks/*/deck.pptx drawn by TervaloShow.exe --render under Wine,
# scored against LibreOffice's pictures with ../shared/decks/score.py (SSIM at 320 pixels wide).
# Prints a row per deck (slides, median, worst, seconds under Wine and per slide), then the
# overall median and the share of slides scoring 0.80 or more. Not part of the tests.
# Usage: bench/show_fidelity.sh [DECK_NAME...]   (builds the MinGW build's tervalo-show first)
set -eu
root="$(cd "$(dirname "$0")/.." && pwd)"
decks="$(cd "$root/../shared/decks" && pwd)"
out="$root/bench/out/show"
python=/usr/bin/python3  # Debian's, with numpy and PIL
source "$root/bench/show_setup.sh"
all_scores="$out/all-scores.txt"
mkdir -p "$out"
: >"$all_scores"
printf '%-20s %6s %7s %7s %9s %9s\n' deck slides median worst seconds s/slide
for name in "${names[@]}"; do
  dir="$out/$name"
  rm -rf "$dir"
  mkdir -p "$dir"
  start=$(date +%s.%N)
  status=0
  xvfb-run -a "$root/tools/wine-run" "$exe" --render "$decks/$name/deck.pptx" "$dir" --width 640 \
    >"$dir/run.log" 2>&1 || status=$?
  seconds=$(echo "$(date +%s.%N) - $start" | bc)
  "$python" "$decks/score.py" "$decks/$name/ref" "$dir" >"$dir/scores.txt"
  "$python" - "$dir/scores.txt" "$name" "$seconds" "$status" "$all_scores" <<'PY'
import json, statistics, sys
lines = open(sys.argv[1]).read().splitlines()
scores = json.loads(lines[-1])["scores"]
name, seconds, status = sys.argv[2], float(sys.argv[3]), sys.argv[4]
with open(sys.argv[5], "a") as f:
    f.writelines("%s %s %.4f\n" % (name, l.split()[0], s) for l, s in zip(lines, scores))
n = len(scores)
median = statistics.median(scores) if scores else 0
worst = min(scores) if scores else 0
note = "" if status == "0" else "  (exit %s)" % status
print("%-20s %6d %7.3f %7.3f %9.1f %9.2f%s" % (name, n, median, worst, seconds, seconds / max(n, 1), note))
PY
done
"$python" - "$all_scores" <<'PY'
import statistics, sys
rows = [l.split() for l in open(sys.argv[1]) if l.strip()]
scores = [float(r[2]) for r in rows]
if scores:
    good = sum(s >= 0.80 for s in scores) / len(scores)
    print("overall: %d slides, median %.3f, %.0f%% at 0.80 or more" % (len(scores), statistics.median(scores), 100 * good))
    print("worst:", ", ".join("%s/%s %.3f" % (r[0], r[1], float(r[2])) for r in sorted(rows, key=lambda r: float(r[2]))[:8]))
PY

#!/usr/bin/env bash
# Benchmark of `tervalo-pack zip` beside Info-ZIP `zip -r -8` on the same generated folders (small,
# large, and text only): threads, wall time, CPU time, archive size and peak memory of each, measured
# in the same run, and our figure over theirs.
# usage: bench/archive_bench.sh PATH-TO-tervalo-pack [WORK-FOLDER]
# TERVALO_BENCH_ROUNDS (default 3): runs of each tool, turn about; the fastest counts.
# TERVALO_BENCH_THREADS: passed to tervalo-pack as --threads (default: its own choice).
set -eu
pack="$(realpath "${1:?usage: archive_bench.sh PATH-TO-tervalo-pack [WORK-FOLDER]}")"
work="${2:-${TMPDIR:-/tmp}/tervalo-bench}"
here="$(cd "$(dirname "$0")" && pwd)"
mkdir -p "$work"
python3 "$here/make_corpus.py" "$work"
. "$here/measure.sh"

threads=()
[ -n "${TERVALO_BENCH_THREADS:-}" ] && threads=(--threads "$TERVALO_BENCH_THREADS")
rounds="${TERVALO_BENCH_ROUNDS:-3}"

echo "machine: $(nproc) cores; load average before: $(load_average)"
printf '%-6s %-13s %7s %8s %8s %14s %10s\n' corpus tool threads "wall s" "cpu s" "archive bytes" "peak KiB"
for name in small large text; do
  src="$work/$name"
  ours="$work/$name-tervalo.zip"
  theirs="$work/$name-infozip.zip"
  cat $(find "$src" -type f) >/dev/null  # both tools start from a warm page cache
  r1="" r2=""
  for _ in $(seq "$rounds"); do
    rm -f "$ours" "$theirs"
    r1=$(fastest "$r1" "$(measure "$pack" zip "$src" "$ours" "${threads[@]}")")
    r2=$(fastest "$r2" "$(cd "$src" && measure zip -q -r -8 "$theirs" .)")
  done
  read -r t1 c1 m1 n1 <<< "$r1"
  read -r t2 c2 m2 n2 <<< "$r2"
  s1=$(stat -c %s "$ours")
  s2=$(stat -c %s "$theirs")
  printf '%-6s %-13s %7s %8s %8s %14s %10s\n' "$name" tervalo-pack "$n1" "$t1" "$c1" "$s1" "$m1"
  printf '%-6s %-13s %7s %8s %8s %14s %10s\n' "$name" "zip -r -8" "$n2" "$t2" "$c2" "$s2" "$m2"
  awk -v t1="$t1" -v t2="$t2" -v c1="$c1" -v c2="$c2" -v s1="$s1" -v s2="$s2" -v m1="$m1" -v m2="$m2" -v n="$name" '
    function ratio(a, b) { return b > 0 ? a / b : 0 }
    BEGIN { printf "%-6s %-13s %7s %8.3f %8.3f %14.5f %10.3f\n", n, "ratio", "", ratio(t1, t2), ratio(c1, c2), s1 / s2, m1 / m2 }'
done
echo "load average after: $(load_average)"

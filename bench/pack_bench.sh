#!/usr/bin/env bash
# Benchmark of a whole `tervalo-pack pack` of each generated folder (small, large, text only) beside
# the least work that makes a file of the same parts: our own archive step (`tervalo-pack zip`) and
# then `cat` of stub, module, settings and archive; and Info-ZIP `zip -r -8` of the folder and then
# the same `cat`. Threads, wall time, CPU time, peak memory and output size of each, measured in the
# same run, and the pack's figures over the other two. Then reading the packed file back:
# `tervalo-pack inspect` beside `unzip -l`, which also lists the archive behind its prefix (inspect
# reads what the player reads when it starts), and `tervalo-pack extract` (the player's extraction)
# beside `unzip -q`; and the size of the player every output starts with.
# usage: bench/pack_bench.sh PATH-TO-tervalo-pack [WORK-FOLDER]
# TERVALO_BENCH_ROUNDS (default 3): runs of each, turn about; the fastest counts.
# TERVALO_BENCH_THREADS: passed to tervalo-pack as --threads (default: its own choice).
set -eu
pack="$(realpath "${1:?usage: pack_bench.sh PATH-TO-tervalo-pack [WORK-FOLDER]}")"
work="${2:-${TMPDIR:-/tmp}/tervalo-bench}"
here="$(cd "$(dirname "$0")" && pwd)"
mkdir -p "$work"
python3 "$here/make_corpus.py" "$work"
. "$here/measure.sh"

# A 4 MiB stub and a 48 MiB module, sealed as the program ships them.
prog="$work/program"
mkdir -p "$prog"
if [ ! -f "$prog/bf10.sj" ]; then
  python3 -c "import random,sys; sys.stdout.buffer.write(random.Random(7).randbytes(4 << 20))" > "$work/stub.bin"
  python3 -c "import random,sys; sys.stdout.buffer.write(random.Random(8).randbytes(48 << 20))" > "$work/module.bin"
  "$pack" seal "$work/stub.bin" "$prog/qm.sj"
  "$pack" seal "$work/module.bin" "$prog/bf10.sj"
  cp "$prog/bf10.sj" "$prog/bf3.sj"
fi
printf '+-byes' > "$work/separator"
head -c 400 /dev/zero > "$work/settings"

threads=()
[ -n "${TERVALO_BENCH_THREADS:-}" ] && threads=(--threads "$TERVALO_BENCH_THREADS")

# The archive by one tool, then the join of the same parts the packer joins.
join_parts() {  # join_parts ARCHIVE OUTPUT
  cat "$work/stub.bin" "$work/separator" "$work/module.bin" "$work/separator" "$work/settings" \
    "$work/separator" "$1" > "$2"
}
ours() {  # ours SOURCE-FOLDER
  rm -f "$work/ours.zip"
  "$pack" zip "$1" "$work/ours.zip" ${BENCH_THREADS:+--threads "$BENCH_THREADS"} &&
    join_parts "$work/ours.zip" "$work/ours.exe"
}
infozip() {  # infozip SOURCE-FOLDER
  rm -f "$work/ref.zip"
  (cd "$1" && zip -q -r -8 "$work/ref.zip" .) && join_parts "$work/ref.zip" "$work/ref.exe"
}
export -f join_parts ours infozip
export pack work
export BENCH_THREADS="${TERVALO_BENCH_THREADS:-}"

rounds="${TERVALO_BENCH_ROUNDS:-3}"
echo "machine: $(nproc) cores; load average before: $(load_average)"
printf '%-6s %-24s %7s %8s %8s %10s %14s\n' corpus tool threads "wall s" "cpu s" "peak KiB" "output bytes"
for name in small large text; do
  src="$work/$name"
  presentation=$(find "$src" -maxdepth 1 -type f -name '*.ppt*' | head -n 1)
  cat $(find "$src" -type f) >/dev/null
  r1="" r2="" r3=""
  for _ in $(seq "$rounds"); do
    rm -f "$work/out.exe"
    r1=$(fastest "$r1" "$(TMPDIR="$work" measure "$pack" pack --program-dir "$prog" "$presentation" "$work/out.exe" "${threads[@]}")")
    r2=$(fastest "$r2" "$(measure bash -c 'ours "$0"' "$src")")
    r3=$(fastest "$r3" "$(measure bash -c 'infozip "$0"' "$src")")
  done
  read -r t1 c1 m1 n1 <<< "$r1"
  read -r t2 c2 m2 _ <<< "$r2"
  read -r t3 c3 m3 _ <<< "$r3"
  printf '%-6s %-24s %7s %8s %8s %10s %14s\n' "$name" "tervalo-pack pack" "$n1" "$t1" "$c1" "$m1" "$(stat -c %s "$work/out.exe")"
  # Two commands in a row: their threads are not looked at; the peak is the larger of their own.
  printf '%-6s %-24s %7s %8s %8s %10s %14s\n' "$name" "tervalo-pack zip + cat" - "$t2" "$c2" "$m2" "$(stat -c %s "$work/ours.exe")"
  printf '%-6s %-24s %7s %8s %8s %10s %14s\n' "$name" "zip -r -8 + cat" - "$t3" "$c3" "$m3" "$(stat -c %s "$work/ref.exe")"
  awk -v t1="$t1" -v t2="$t2" -v t3="$t3" -v m1="$m1" -v n="$name" 'BEGIN {
    printf "%-6s %-24s %8.3f\n", n, "pack / (zip + cat)", t1 / t2
    printf "%-6s %-24s %8.3f\n", n, "pack / (zip -r -8 + cat)", t1 / t3
    printf "%-6s %-24s %8d KiB (stub and module of 52 MiB deciphered in pieces)\n", n, "pack peak memory", m1 }'
  r4="" r5=""
  for _ in $(seq "$rounds"); do
    r4=$(fastest "$r4" "$(measure "$pack" inspect "$work/out.exe")")
    # unzip warns of the bytes before the archive, with status 1.
    r5=$(fastest "$r5" "$(measure bash -c 'unzip -l "$0"; [ $? -le 1 ]' "$work/out.exe")")
  done
  read -r t4 c4 m4 _ <<< "$r4"
  read -r t5 c5 m5 _ <<< "$r5"
  printf '%-6s %-24s %7s %8s %8s %10s %14s\n' "$name" "tervalo-pack inspect" - "$t4" "$c4" "$m4" "$(stat -c %s "$work/out.exe")"
  printf '%-6s %-24s %7s %8s %8s %10s %14s\n' "$name" "unzip -l" - "$t5" "$c5" "$m5" "$(stat -c %s "$work/out.exe")"
  # Extracting it: the player's way beside Info-ZIP's; memory stays small whatever the archive holds.
  r6="" r7=""
  for _ in $(seq "$rounds"); do
    rm -rf "$work/extracted" "$work/unzipped"
    r6=$(fastest "$r6" "$(measure "$pack" extract "$work/out.exe" "$work/extracted")")
    r7=$(fastest "$r7" "$(measure bash -c 'unzip -q -o "$0" -d "$1"; [ $? -le 1 ]' "$work/out.exe" "$work/unzipped")")
  done
  rm -rf "$work/extracted" "$work/unzipped"
  read -r t6 c6 m6 _ <<< "$r6"
  read -r t7 c7 m7 _ <<< "$r7"
  printf '%-6s %-24s %7s %8s %8s %10s %14s\n' "$name" "tervalo-pack extract" - "$t6" "$c6" "$m6" "$(stat -c %s "$work/out.exe")"
  printf '%-6s %-24s %7s %8s %8s %10s %14s\n' "$name" "unzip -q" - "$t7" "$c7" "$m7" "$(stat -c %s "$work/out.exe")"
  awk -v t6="$t6" -v t7="$t7" -v n="$name" 'BEGIN { printf "%-6s %-24s %8.3f\n", n, "extract / unzip -q", (t7 > 0 ? t6 / t7 : 0) }'
done
echo "load average after: $(load_average)"
# The player every packed file starts with, as the MinGW build makes it (stripped).
player="${TERVALO_PLAYER:-$here/../build/mingw/player/TervaloPlayer32.exe}"
if [ -f "$player" ]; then
  bytes=$(stat -c %s "$player")
  printf '%-22s %10d bytes (%d KiB; aim: 600 KiB or less)\n' "player" "$bytes" $((bytes / 1024))
else
  printf '%-22s not built (cmake --build --preset mingw --target tervalo-player)\n' "player"
fi

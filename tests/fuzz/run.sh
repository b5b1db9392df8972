#!/usr/bin/env bash
# Builds the libFuzzer targets (the fuzz preset: clang, AddressSanitizer, UndefinedBehaviorSanitizer)
# and runs each for the same fixed time from its seed corpus, as many at once as there are cores. Prints per
# target the executions, the coverage reached and the findings (crashes, leaks, broken invariants,
# slow inputs); exits 1 when there is any finding, and keeps the inputs that found something.
#
#   tests/fuzz/run.sh [SECONDS]      30 seconds per target unless told
set -u
cd "$(dirname "$0")/../.."
seconds="${1:-30}"
case "$seconds" in ''|*[!0-9]*) echo "usage: tests/fuzz/run.sh [SECONDS]"; exit 2 ;; esac

# clang encodes narrow literals as UTF-8 only: the libraries the targets fuzz must hold ASCII
# literals alone, or their bytes would differ from the program's GBK ones. (message_box.h is the
# user interface's and no fuzzed code includes it.)
non_ascii=$(grep -lP '"[^"\n]*[^\x00-\x7F][^"\n]*"' core/base/*.h core/text/* core/os/* core/cipher/* core/zip/* \
              core/archive/* core/packfile/* $(find show \( -path show/program -o -path show/slideshow \) -prune -o \( -name '*.h' -o -name '*.cpp' \) ! -name '*_win32*' -print) 2>/dev/null | grep -v 'core/base/message_box.h')
if [ -n "$non_ascii" ]; then
  echo "these fuzzed sources hold non-ASCII literals, which clang cannot make GBK: $non_ascii"
  exit 2
fi

cmake --preset fuzz > /dev/null || exit 2
cmake --build --preset fuzz -j2 > build/fuzz-build.log 2>&1 || { tail -40 build/fuzz-build.log; exit 2; }

out="build/fuzz/runs"
rm -rf "$out"
mkdir -p "$out/findings"
targets=$(find build/fuzz/tests/fuzz -maxdepth 1 -type f -name '*_fuzz' -perm -u+x | sort)
[ -n "$targets" ] || { echo "no fuzz targets were built"; exit 2; }

# fuzz NAME BINARY: one target for the given time from its seed corpus; its exit status in NAME.status.
fuzz() {
  local name=$1 binary=$2 corpus="$out/corpus/$1"
  mkdir -p "$corpus"
  [ -d "tests/fuzz/corpus/$name" ] && cp "tests/fuzz/corpus/$name"/* "$corpus"/ 2>/dev/null
  "$binary" "$corpus" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2560 -print_final_stats=1 \
    -artifact_prefix="$out/findings/$name-" > "$out/$name.log" 2>&1
  echo $? > "$out/$name.status"
}
# As many targets at once as there are cores, each on one; the table follows in the targets' order.
parallel=$(nproc)
running=0
for binary in $targets; do
  fuzz "$(basename "$binary" _fuzz)" "$binary" &
  running=$((running + 1))
  if [ "$running" -ge "$parallel" ]; then wait -n; running=$((running - 1)); fi
done
wait

printf '%-24s %12s %10s %10s %10s %9s\n' target executions "exec/s" coverage features findings
total_findings=0
for binary in $targets; do
  name=$(basename "$binary" _fuzz)
  status=$(cat "$out/$name.status" 2>/dev/null || echo 1)
  done_line=$(grep -E '^#[0-9]+\s+DONE' "$out/$name.log" | tail -n 1)
  executions=$(grep -oP 'stat::number_of_executed_units:\s*\K[0-9]+' "$out/$name.log" | tail -n 1)
  per_second=$(grep -oP 'stat::average_exec_per_sec:\s*\K[0-9]+' "$out/$name.log" | tail -n 1)
  coverage=$(grep -oP '\bcov: \K[0-9]+' <<< "$done_line")
  features=$(grep -oP '\bft: \K[0-9]+' <<< "$done_line")
  findings=$(find "$out/findings" -name "$name-*" | wc -l)
  [ "$status" != 0 ] && [ "$findings" = 0 ] && findings=1  # ended by something that left no input
  total_findings=$((total_findings + findings))
  printf '%-24s %12s %10s %10s %10s %9s\n' "$name" "${executions:-?}" "${per_second:-?}" "${coverage:-?}" \
    "${features:-?}" "$findings"
  if [ "$findings" != 0 ]; then
    grep -E 'invariant broken|ERROR: |SUMMARY' "$out/$name.log" | head -n 5 | sed 's/^/    /'
  fi
done
echo "coverage: edges of the instrumented code reached; features: libFuzzer's finer coverage signals"
if [ "$total_findings" != 0 ]; then
  echo "findings kept in $out/findings; logs in $out"
  exit 1
fi

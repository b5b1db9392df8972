#!/usr/bin/env bash
# The player's start under Wine: a packed file of about 300 MB (a small presentation beside a large
# stored video) started with the hidden interface, timed from its start until the presentation
# program has the presentation, beside a plain "copy /b" of the same file by cmd.exe in the same
# prefix; and the peak resident memory of each beside the other. A recorder program stands in for
# the presentation program (registered for .pptx as one registers itself). Best of RUNS runs each.
# Usage: bench/player_bench.sh [WORK_DIR] [MIB] [RUNS]
#   TERVALO_BUILD (default build/mingw) holds player/qm.sj and tervalo-pack.exe.
set -u
bench_dir="$(cd "$(dirname "$0")" && pwd)"
work="${1:-/tmp/tervalo-player-bench}"
mib="${2:-300}"
runs="${3:-3}"
build="${TERVALO_BUILD:-$bench_dir/../build/mingw}"
mkdir -p "$work"
work="$(cd "$work" && pwd)"
[ -f "$build/player/qm.sj" ] && [ -f "$build/tervalo-pack.exe" ] ||
  { echo "build first: cmake --build --preset mingw -j2 --target tervalo_player_sealed tervalo-pack" >&2; exit 1; }

# (wine_display.sh sets its own "here", hence bench_dir.)
WORK="$work" source "$bench_dir/../tests/e2e/wine_display.sh"
source "$bench_dir/measure.sh"
winpath() { "$wine_bin" winepath -w "$1" 2>/dev/null | tr -d '\r'; }

# The recorder, built here for 32-bit Windows so that it runs in any prefix.
e2e_dir="$WINEPREFIX/drive_c/e2e"
mkdir -p "$e2e_dir" "$work/program"
i686-w64-mingw32-g++-posix -O2 -municode -static -finput-charset=UTF-8 -DUNICODE -D_UNICODE -DWIN32_LEAN_AND_MEAN \
  -DNOMINMAX -o "$e2e_dir/recorder.exe" "$bench_dir/../tests/e2e/recorder_win32.cpp" || fail "the recorder did not build"
for ext in .pptx .ppt; do
  "$wine_bin" reg add "HKCR\\$ext" /ve /d TervaloBench.Presentation /f >/dev/null 2>&1 || fail "reg add $ext"
done
"$wine_bin" reg add 'HKCR\TervaloBench.Presentation\shell\open\command' /ve /d '"C:\e2e\recorder.exe" "%1"' /f \
  >/dev/null 2>&1 || fail "reg add command"

# The presentation and a video that does not compress, so the archive stores it.
src="$work/source"
rm -rf "$src" "$work/packed.exe"
mkdir -p "$src/media"
head -c 400000 /dev/urandom >"$src/talk.pptx"
head -c $((mib * 1024 * 1024)) /dev/urandom >"$src/media/video.avi"
cp "$build/tervalo-pack.exe" "$work/tervalo-pack.exe"
cp "$build/player/qm.sj" "$work/program/qm.sj"
timeout 900 "$wine_bin" "$work/tervalo-pack.exe" pack --program-dir "$(winpath "$work/program")" --hidden --overwrite \
  "$(winpath "$src/talk.pptx")" "$(winpath "$work/packed.exe")" >"$work/pack.log" 2>&1 ||
  { cat "$work/pack.log"; fail "packing failed"; }
rm -rf "$src"
bytes=$(stat -c %s "$work/packed.exe")

# One start of the packed file: seconds until the recorder logs the presentation, and the player's
# peak resident set. Its own play folder is gone before the next start.
play_once() {
  : >"$e2e_dir/recorder.log"
  printf 'plain\r\n' >"$e2e_dir/recorder-mode.txt"
  local start end
  start=$(date +%s.%N)
  /usr/bin/time -f '%M' -o "$work/player.time" "$wine_bin" "$work/packed.exe" >>"$work/player.log" 2>&1 &
  local timer=$!
  for _ in $(seq 1 30000); do
    grep -q '^received: ' "$e2e_dir/recorder.log" 2>/dev/null && break
    kill -0 "$timer" 2>/dev/null || break
    sleep 0.01
  done
  end=$(date +%s.%N)
  wait "$timer" || fail "the player failed (see $work/player.log)"
  grep -q '^received: ' "$e2e_dir/recorder.log" || fail "the recorder never received the presentation"
  awk -v a="$start" -v b="$end" -v kb="$(cat "$work/player.time")" 'BEGIN { printf "%.2f %d\n", b - a, kb }'
}

# The same bytes copied by the system's copy command, into the same temporary folder.
copy_once() {
  local temp
  temp=$(timeout 60 "$wine_bin" cmd /c echo %TEMP% 2>/dev/null | tr -d '\r')
  local result
  result=$(measure "$wine_bin" cmd /c copy /b "$(winpath "$work/packed.exe")" "$temp\\bench-copy.bin") || fail "copy failed"
  rm -f "$("$wine_bin" winepath -u "$temp\\bench-copy.bin" 2>/dev/null | tr -d '\r')"
  read -r wall _ kb _ <<<"$result"
  echo "$wall $kb"
}

"$wine_bin" cmd /c ver >/dev/null 2>&1  # the prefix's services up before anything is timed
best_play="" best_copy=""
# Each run starts with the previous run's writes on the disk, so neither pays for the other's.
for _ in $(seq 1 "$runs"); do
  sync
  best_copy=$(fastest "$best_copy" "$(copy_once)")
  sync
  best_play=$(fastest "$best_play" "$(play_once)")
done
read -r t_play kb_play <<<"$best_play"
read -r t_copy kb_copy <<<"$best_copy"
echo "packed file: $bytes bytes; best of $runs; load average: $(load_average)"
printf '%-36s %8s %12s\n' "" "seconds" "peak KiB"
printf '%-36s %8s %12s\n' "player: start to presentation handed" "$t_play" "$kb_play"
printf '%-36s %8s %12s\n' "cmd /c copy /b of the same file" "$t_copy" "$kb_copy"
awk -v p="$t_play" -v c="$t_copy" -v kp="$kb_play" -v kc="$kb_copy" 'BEGIN {
  printf "%-36s %8.2f   (aim: 1.5 or less)\n", "player / copy", (c > 0 ? p / c : 0)
  printf "%-36s %12d   (aim: 16384 KiB or less over the copy'"'"'s %d KiB of Wine)\n", "player peak - copy peak", kp - kc, kc
}'

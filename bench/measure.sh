# Measuring one command for the benchmarks; sourced by archive_bench.sh and pack_bench.sh.

# Runs a command under /usr/bin/time -v and prints "wall cpu kilobytes threads": wall seconds, user
# plus system seconds, the peak resident set, and the most threads its process had at once (looked
# at every 20 ms, so a shorter-lived thread may be missed). Output goes to $work/out.log.
measure() {
  local log="$work/time.log" most=1 pid="" tasks
  /usr/bin/time -v -o "$log" "$@" >"$work/out.log" 2>&1 &
  local timer=$!
  while kill -0 "$timer" 2>/dev/null; do
    [ -z "$pid" ] && read -r pid _ < "/proc/$timer/task/$timer/children" 2>/dev/null || true
    if [ -n "$pid" ]; then
      tasks=(/proc/"$pid"/task/*)  # a glob, not a process, so the looking costs next to nothing
      [ -e "${tasks[0]}" ] && [ "${#tasks[@]}" -gt "$most" ] && most=${#tasks[@]}
    fi
    sleep 0.02
  done
  wait "$timer" || { echo "failed: $*" >&2; cat "$work/out.log" >&2; return 1; }
  awk -F': ' -v threads="$most" '
    /Elapsed \(wall clock\)/ { n = split($2, p, ":"); s = 0; for (i = 1; i <= n; i++) s = s * 60 + p[i] }
    /User time/ { cpu += $2 }
    /System time/ { cpu += $2 }
    /Maximum resident set size/ { kb = $2 }
    END { printf "%.2f %.2f %d %d\n", s, cpu, kb, threads }' "$log"
}

# Of two measurements, the one with the smaller wall time: fastest "old" "new"; an empty old loses.
fastest() {
  if [ -z "$1" ]; then echo "$2"; return; fi
  awk -v a="$1" -v b="$2" 'BEGIN { split(a, x, " "); split(b, y, " "); print (y[1] < x[1] ? b : a) }'
}

load_average() { cut -d' ' -f1-3 /proc/loadavg; }

# What the end-to-end runs against a local site share, sourced after wine_display.sh: the site
# reached past the proxies, and its server stopped with the display when the run ends. A run starts
# its server in the background and sets server_pid.

# Every proxy points at a closed port, so nothing leaves the machine; the local site is exempt.
export no_proxy=127.0.0.1

server_pid=""
stop_all() {
  [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null && wait "$server_pid" 2>/dev/null
  cleanup
}
trap stop_all EXIT

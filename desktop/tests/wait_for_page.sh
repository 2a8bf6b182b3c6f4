# wait_for_page <log> <pid>: waits up to a minute for the page's last check, "done", to reach the
# program's log, or for the program to end.
wait_for_page() {
  local _
  for _ in $(seq 1 120); do
    grep -q '"name":"done"' "$1" 2>/dev/null && return
    kill -0 "$2" 2>/dev/null || return
    sleep 0.5
  done
}

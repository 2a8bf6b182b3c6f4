#!/usr/bin/env bash
# Prints the shell's figures: the stripped size of the program, the median time from process
# start to the page's first script, and the shell process's resident memory once the page has
# loaded. Timings use the window-test build (same program, small test front end, page console on
# standard error), since the shipped program prints nothing.
# usage: desktop/bench/shell_bench.sh [build dir] [runs]
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$root/build/desktop}
runs=${2:-7}
if [ -z "${DISPLAY:-}" ]; then
  exec env GDK_BACKEND=x11 WEBKIT_DISABLE_DMABUF_RENDERER=1 \
    dbus-run-session -- xvfb-run -a -s "-screen 0 1920x1080x24" "$0" "$build" "$runs"
fi
export GDK_BACKEND=x11 WEBKIT_DISABLE_DMABUF_RENDERER=1
program=$build/app/tarmelo
probe=$build/tests/e2e/tarmelo_e2e
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export HOME=$work XDG_DATA_HOME=$work/data XDG_CACHE_HOME=$work/cache

strip -o "$work/tarmelo.stripped" "$program"
echo "binary size (stripped): $(stat -c %s "$work/tarmelo.stripped") bytes ($program)"

times=()
rss=""
for i in $(seq 1 "$runs"); do
  log=$work/run$i.log
  start=$(date +%s%3N)
  "$probe" >"$log" 2>&1 &
  pid=$!
  for _ in $(seq 1 200); do
    grep -q '"name":"done"' "$log" && break
    sleep 0.1
  done
  first=$(grep -o '"name":"first-script-epoch-ms","value":[0-9]*' "$log" | grep -o '[0-9]*$' || true)
  [ -n "$first" ] && times+=($((first - start)))
  rss=$(awk '/VmRSS/ {print $2}' "/proc/$pid/status")
  web=0
  for child in $(pgrep -P "$pid" || true); do
    web=$((web + $(awk '/VmRSS/ {print $2}' "/proc/$child/status" 2>/dev/null || echo 0)))
  done
  kill "$pid"
  wait "$pid" 2>/dev/null || true
done
median=$(printf '%s\n' "${times[@]}" | sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}')
echo "process start to first page script: median ${median} ms over ${#times[@]} runs (${times[*]})"
echo "resident memory after load: shell process ${rss} KiB, its web processes ${web} KiB"

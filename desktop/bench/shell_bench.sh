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

# A signed-in board of 100 cards in the program, beside the bare GTK+WebKit program (Debian's
# MiniBrowser) showing the bare form page: the proportional memory (PSS) of each program and all its
# processes, a few seconds after the board is drawn, in interleaved runs. The board's program is
# built around a web build made against a backend of its own (e2e/bench/window-board-backend.ts,
# on the port E2E_FRAME_PORT_BASE + 51).
bare_program=/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser
settle=${BENCH_SETTLE_SECONDS:-5}
port=$((${E2E_FRAME_PORT_BASE:-4380} + 51))
board_web=$root/build/bench/window-board-web-$port
mkfifo "$work/backend-input"
(cd "$root/e2e" && exec npx tsx bench/window-board-backend.ts "$board_web") \
  <"$work/backend-input" >"$work/backend.log" 2>&1 &
backend=$!
exec 3>"$work/backend-input"
trap 'exec 3>&-; wait "$backend" 2>/dev/null; rm -rf "$work"' EXIT
for _ in $(seq 1 1200); do
  grep -q '^ready$' "$work/backend.log" && break
  kill -0 "$backend" 2>/dev/null || { cat "$work/backend.log" >&2; exit 1; }
  sleep 0.5
done
cmake "$build" -DTARMELO_BENCH_BOARD_DIST="$board_web" \
  -DTARMELO_BENCH_BOARD_BACKEND_URL="http://127.0.0.1:$port" >/dev/null
cmake --build "$build" --target tarmelo_board_memory >/dev/null

# tree_pss <pid>: the PSS of the process and all its descendants, in KiB.
tree_pss() {
  local total child
  total=$(awk '/^Pss:/ {print $2}' "/proc/$1/smaps_rollup" 2>/dev/null || echo 0)
  for child in $(pgrep -P "$1" || true); do total=$((total + $(tree_pss "$child"))); done
  echo "${total:-0}"
}
# tree_kinds <pid>: one line per process of the tree, its PSS in MiB by kind of mapping: anonymous
# (heap, JavaScript heap, JIT code), the WebKit and JavaScriptCore libraries, Mesa's LLVM (the
# software GL the compositor pulls in), the other libraries, and the rest (stacks, shared memory,
# other files).
tree_kinds() {
  local child
  awk -v name="$(cat "/proc/$1/comm" 2>/dev/null)" '
    /^[0-9a-f]+-[0-9a-f]+ / {
      path = $6
      kind = path == "" || path ~ /^\[(heap|anon)/ ? "anonymous" : path ~ /libwebkit2gtk/ ? "WebKit" \
        : path ~ /libjavascriptcoregtk/ ? "JavaScriptCore" : path ~ /libLLVM/ ? "LLVM" \
        : path ~ /\.so/ ? "other libraries" : "other"
      next
    }
    /^Pss:/ { pss[kind] += $2; total += $2 }
    END {
      printf "    %s %.0f MiB:", name, total / 1024
      split("anonymous,WebKit,JavaScriptCore,LLVM,other libraries,other", order, ",")
      for (i = 1; i <= 6; i++) printf " %s %.0f%s", order[i], pss[order[i]] / 1024, i < 6 ? "," : "\n"
    }' "/proc/$1/smaps" 2>/dev/null || true
  for child in $(pgrep -P "$1" || true); do tree_kinds "$child"; done
}
# program_pss <name> <run>: starts the program in a fresh home folder, waits until its page is
# there (the board drawn, or the bare program's page given time to load), then the settling time.
program_pss() {
  local home=$work/$1-$2 log=$work/$1-$2.log pid pss
  mkdir -p "$home"
  if [ "$1" = board ]; then
    HOME=$home XDG_DATA_HOME=$home/data XDG_CACHE_HOME=$home/cache XDG_CONFIG_HOME=$home/config \
      "$build/bench/tarmelo_board_memory" >"$log" 2>&1 &
    pid=$!
    for _ in $(seq 1 1200); do
      grep -q '"boardShown":true' "$log" && break
      kill -0 "$pid" 2>/dev/null || break
      sleep 0.1
    done
    grep -q '"boardShown":true' "$log" || { echo "the board was not drawn:" >&2; cat "$log" >&2; exit 1; }
  else
    HOME=$home XDG_DATA_HOME=$home/data XDG_CACHE_HOME=$home/cache XDG_CONFIG_HOME=$home/config \
      "$bare_program" "file://$root/desktop/bench/bare-form/index.html" >"$log" 2>&1 &
    pid=$!
    sleep 3
  fi
  sleep "$settle"
  pss=$(tree_pss "$pid")
  tree_kinds "$pid" >"$work/$1.kinds"
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  echo "$pss"
}
median() { printf '%s\n' "$@" | sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }

echo "memory (PSS of all processes), median of $runs interleaved runs, load average $(cut -d' ' -f1-3 /proc/loadavg)"
board_runs=()
bare_runs=()
for i in $(seq 1 "$runs"); do
  board_runs+=($(program_pss board "$i"))
  bare_runs+=($(program_pss bare "$i"))
done
board_kib=$(median "${board_runs[@]}")
bare_kib=$(median "${bare_runs[@]}")
awk -v a="$board_kib" -v b="$bare_kib" -v all="${board_runs[*]} / ${bare_runs[*]}" 'BEGIN {
  printf "  signed-in board %.0f MiB, bare GTK+WebKit program %.0f MiB: %.2fx (aim 1.35x); runs in KiB: %s\n",
    a / 1024, b / 1024, a / b, all
}'
echo "  by process and kind of mapping, last run (MiB): signed-in board"
cat "$work/board.kinds"
echo "  bare GTK+WebKit program"
cat "$work/bare.kinds"

#!/usr/bin/env bash
# Prints how long the window takes from process start to the first frame that shows the sign-in
# form (a signed-out start, fresh home folder) and to the first frame that shows the live form (for
# the app, once it has taken its prerendered screen over), beside the same program showing a minimal
# React page with the same form and a bare form page, median of interleaved runs; and the same from
# the page's navigation start, without the start of the process and the web engine, which varies
# most on a busy machine. BENCH_BASELINE_DIST=<another web build's dist> adds the program around
# that build to the same runs. Builds the React page and its programs first (bench/CMakeLists.txt).
# usage: desktop/bench/first_paint_bench.sh [build dir] [runs]
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(realpath "${1:-$root/build/desktop}")
runs=${2:-9}
if [ -z "${DISPLAY:-}" ]; then
  exec env GDK_BACKEND=x11 WEBKIT_DISABLE_DMABUF_RENDERER=1 \
    dbus-run-session -- xvfb-run -a -s "-screen 0 1920x1080x24" "$0" "$build" "$runs"
fi
export GDK_BACKEND=x11 WEBKIT_DISABLE_DMABUF_RENDERER=1

react_dist=$build/bench/react-form-dist
"$root/node_modules/.bin/vite" build "$root/desktop/bench/react-form" --outDir "$react_dist" \
  --emptyOutDir --logLevel warn
settings=(-DTARMELO_BENCH_REACT_FORM_DIST="$react_dist")
names=(app react bare)
if [ -n "${BENCH_BASELINE_DIST:-}" ]; then
  settings+=(-DTARMELO_BENCH_BASELINE_DIST="$(realpath "$BENCH_BASELINE_DIST")")
  names=(app baseline react bare)
fi
cmake "$build" "${settings[@]}" >/dev/null
targets=()
for name in "${names[@]}"; do targets+=("tarmelo_first_paint_$name"); done
cmake --build "$build" --target "${targets[@]}" >/dev/null

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# field <log> <name>: a figure of the page script's report.
field() { grep -o "\"$2\":[0-9]*" "$1" | grep -o '[0-9]*$'; }
# shown_after <name> <run>: milliseconds from process start to the first form's frame and to the
# live form's, then the same from navigation start.
shown_after() {
  local home=$work/$1-$2 log=$work/$1-$2.log start pid live=
  mkdir -p "$home"
  start=$(date +%s%3N)
  HOME=$home XDG_DATA_HOME=$home/data XDG_CACHE_HOME=$home/cache XDG_CONFIG_HOME=$home/config \
    "$build/bench/tarmelo_first_paint_$1" >"$log" 2>&1 &
  pid=$!
  for _ in $(seq 1 300); do
    live=$(field "$log" liveFormEpochMs || true)
    [ -n "$live" ] && break
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.05
  done
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  [ -n "$live" ] || { echo "the $1 program showed no form (see its output below)" >&2; cat "$log" >&2; exit 1; }
  echo "$(($(field "$log" formShownEpochMs) - start)) $((live - start))" \
    "$(field "$log" formShownSinceNavigationMs) $(field "$log" liveFormSinceNavigationMs)"
}
median() { printf '%s\n' "$@" | sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }

echo "window: the sign-in form's first frame, median of $runs interleaved runs"
echo "load average at start: $(cut -d' ' -f1-3 /proc/loadavg)"
# One run of each first, unmeasured: the file cache and the toolkit's first start.
for name in "${names[@]}"; do shown_after "$name" warm-up >/dev/null; done
declare -A shown live shown_page live_page
for run in $(seq 1 "$runs"); do
  for name in "${names[@]}"; do
    read -r a b c d <<<"$(shown_after "$name" "$run")"
    shown[$name]+="$a "
    live[$name]+="$b "
    shown_page[$name]+="$c "
    live_page[$name]+="$d "
  done
done
# report <label> <shown array> <live array>: the baselines' figures, then each build's prerendered
# screen and live form with their ratios to the React page's.
report() {
  local -n first=$2 ready=$3
  local react name
  react=$(median ${ready[react]})
  echo "  $1: minimal React page $react ms, bare page $(median ${ready[bare]}) ms"
  for name in "${names[@]}"; do
    [ "$name" = react ] || [ "$name" = bare ] && continue
    awk -v n="$name" -v s="$(median ${first[$name]})" -v l="$(median ${ready[$name]})" -v r="$react" 'BEGIN {
      printf "    %s: prerendered screen %d ms (%.2fx), live form %d ms (%.2fx) beside the React page (aim 1.5x)\n",
        n, s, s / r, l, l / r
    }'
  done
}
report 'from process start' shown live
report 'from navigation start' shown_page live_page
echo "load average at end: $(cut -d' ' -f1-3 /proc/loadavg)"

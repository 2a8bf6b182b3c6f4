#!/usr/bin/env bash
# Prints how long the window takes from process start to the first frame that shows the sign-in
# form (a signed-out start, fresh home folder), beside the same program showing a bare form page,
# median of interleaved runs; and the part of it from the page's navigation start, without the
# start of the process and the web engine, which varies most on a busy machine. BENCH_BASELINE_DIST=<another web build's dist> adds the program
# around that build to the same runs. Builds its programs first (bench/CMakeLists.txt).
# usage: desktop/bench/first_paint_bench.sh [build dir] [runs]
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$root/build/desktop}
runs=${2:-9}
if [ -z "${DISPLAY:-}" ]; then
  exec env GDK_BACKEND=x11 WEBKIT_DISABLE_DMABUF_RENDERER=1 \
    dbus-run-session -- xvfb-run -a -s "-screen 0 1920x1080x24" "$0" "$build" "$runs"
fi
export GDK_BACKEND=x11 WEBKIT_DISABLE_DMABUF_RENDERER=1

names=(app bare)
if [ -n "${BENCH_BASELINE_DIST:-}" ]; then
  cmake "$build" -DTARMELO_BENCH_BASELINE_DIST="$(realpath "$BENCH_BASELINE_DIST")" >/dev/null
  names=(app baseline bare)
fi
targets=()
for name in "${names[@]}"; do targets+=("tarmelo_first_paint_$name"); done
cmake --build "$build" --target "${targets[@]}" >/dev/null

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# shown_after <name> <run>: milliseconds from process start, and from navigation start, to the
# form's first frame.
shown_after() {
  local home=$work/$1-$2 log=$work/$1-$2.log start pid shown= page
  mkdir -p "$home"
  start=$(date +%s%3N)
  HOME=$home XDG_DATA_HOME=$home/data XDG_CACHE_HOME=$home/cache XDG_CONFIG_HOME=$home/config \
    "$build/bench/tarmelo_first_paint_$1" >"$log" 2>&1 &
  pid=$!
  for _ in $(seq 1 300); do
    shown=$(grep -o '"formShownEpochMs":[0-9]*' "$log" | grep -o '[0-9]*$' || true)
    [ -n "$shown" ] && break
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.05
  done
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  [ -n "$shown" ] || { echo "the $1 program showed no form (see its output below)" >&2; cat "$log" >&2; exit 1; }
  page=$(grep -o '"sinceNavigationMs":[0-9]*' "$log" | grep -o '[0-9]*$')
  echo "$((shown - start)) $page"
}
median() { printf '%s\n' "$@" | sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }

echo "window: process start to the sign-in form's first frame, median of $runs interleaved runs"
echo "load average at start: $(cut -d' ' -f1-3 /proc/loadavg)"
# One run of each first, unmeasured: the file cache and the toolkit's first start.
for name in "${names[@]}"; do shown_after "$name" warm-up >/dev/null; done
declare -A times pages
for run in $(seq 1 "$runs"); do
  for name in "${names[@]}"; do
    result=$(shown_after "$name" "$run")
    read -r total page <<<"$result"
    times[$name]+="$total "
    pages[$name]+="$page "
  done
done
# report <label> <array name>: the medians and each one's ratio to the bare page's.
report() {
  local -n figures=$2
  local bare line="" name
  bare=$(median ${figures[bare]})
  for name in "${names[@]}"; do line+="  $name $(median ${figures[$name]}) ms"; done
  for name in "${names[@]}"; do
    [ "$name" = bare ] && continue
    line+=$(awk -v n="$name" -v t="$(median ${figures[$name]})" -v b="$bare" 'BEGIN { printf "  %s %.2fx", n, t / b }')
  done
  echo "  $1:$line"
}
report 'from process start (aim 1.2x the bare page)' times
report 'from navigation start' pages
echo "load average at end: $(cut -d' ' -f1-3 /proc/loadavg)"

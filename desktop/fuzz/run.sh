#!/usr/bin/env bash
# Builds the fuzz targets with clang into build/desktop-fuzz, runs each for a short time from the
# committed seeds, and writes "$TEST_RESULTS_DIR/fuzz.xml" (one test case per target).
# FUZZ_SECONDS sets the time per target (default 20). Exits non-zero when a build or target fails.
set -uo pipefail
cd "$(dirname "$0")/../.."
root=$(pwd)
build="$root/build/desktop-fuzz"
seeds="$root/desktop/fuzz/corpus"
seconds="${FUZZ_SECONDS:-20}"
results="${TEST_RESULTS_DIR:-$build/results}"
targets=(request_path startup_link)
mkdir -p "$build" "$results"

cases=()
failures=0

xml_escape() { sed -e 's/&/\&amp;/g' -e 's/</\&lt;/g' -e 's/>/\&gt;/g' -e 's/"/\&quot;/g'; }

# add_case <name> <seconds> [<failure message> <log file>]
add_case() {
  local entry="  <testcase classname=\"fuzz\" name=\"$1\" time=\"$2\""
  if [ $# -gt 2 ]; then
    failures=$((failures + 1))
    local message details
    message=$(printf '%s' "$3" | xml_escape)
    details=$(tail -n 60 "$4" | tr -cd '\11\12\15\40-\176' | xml_escape)
    entry+=$'>\n    '"<failure message=\"$message\">$details</failure>"$'\n  </testcase>'
  else
    entry+="/>"
  fi
  cases+=("$entry")
}

write_results() {
  {
    echo '<?xml version="1.0" encoding="UTF-8"?>'
    echo "<testsuites><testsuite name=\"fuzz\" tests=\"${#cases[@]}\" failures=\"$failures\">"
    printf '%s\n' "${cases[@]}"
    echo '</testsuite></testsuites>'
  } >"$results/fuzz.xml"
}

build_log="$build/build.log"
if ! { CC=clang CXX=clang++ cmake -S desktop/fuzz -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo &&
  cmake --build "$build"; } >"$build_log" 2>&1; then
  cat "$build_log"
  add_case build 0 "the fuzz targets did not build" "$build_log"
  write_results
  exit 1
fi

for target in "${targets[@]}"; do
  corpus="$build/corpus/$target"
  log="$build/$target.log"
  mkdir -p "$corpus" "$build/crashes"
  start=$(date +%s)
  echo "fuzz_$target: ${seconds}s"
  "$build/fuzz_$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -artifact_prefix="$build/crashes/$target-" -print_final_stats=1 \
    "$corpus" "$seeds/$target" >"$log" 2>&1
  status=$?
  elapsed=$(($(date +%s) - start))
  if [ "$status" -eq 0 ]; then
    grep -E '^Done [0-9]+ runs' "$log"
    add_case "$target" "$elapsed"
  else
    tail -n 40 "$log"
    add_case "$target" "$elapsed" "fuzz_$target failed (exit $status); inputs kept in $build/crashes" "$log"
  fi
done

write_results
[ "$failures" -eq 0 ]

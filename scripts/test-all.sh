#!/usr/bin/env bash
# Runs every suite, keeps going past a failing one, and ends with one summary line.
# Suites that would fight over a resource run one after the other in one job; the jobs run side by
# side. Each suite's output goes to build/test-output/<suite>.log and to the terminal, every line
# prefixed with the suite's name. Each suite writes JUnit XML into build/test-results; a suite that
# fails without reporting a failing case (a build error, a crash) counts as one failure of its own.
# TEST_SUITES="web backend" picks suites.
set -uo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
all_suites=(e2e desktop fuzz backend web scripts gates)
# The suites of one job run one after the other because side by side they would fight: the window
# tests and the fuzz build; the two Vitest suites, each filling the processors with workers. The
# longest job starts first. The gates and the fuzz suite have no time limits, so they run at a lower
# priority and leave the processors to the suites that wait on time.
jobs=("e2e" "desktop fuzz" "backend web scripts" "gates")
suites=("${all_suites[@]}")
[ -n "${TEST_SUITES:-}" ] && read -r -a suites <<<"$TEST_SUITES"
for s in "${suites[@]}"; do
  [[ " ${all_suites[*]} " == *" $s "* ]] || {
    echo "test-all: no suite named $s; the suites are: ${all_suites[*]}" >&2
    exit 2
  }
done

export TEST_RESULTS_DIR="$root/build/test-results"
export TEST_OUTPUT_DIR="$root/build/test-output"
rm -rf "$TEST_RESULTS_DIR"
mkdir -p "$TEST_RESULTS_DIR" "$TEST_OUTPUT_DIR"

run_suite() {
  case "$1" in
    desktop) ctest --test-dir build/desktop --output-on-failure --output-junit "$TEST_RESULTS_DIR/desktop.xml" ;;
    fuzz) nice -n 10 ./desktop/fuzz/run.sh ;;
    web) npm run --silent -w web test ;;
    backend) npm run --silent -w backend test ;;
    e2e) npm run --silent -w e2e test ;;
    gates) nice -n 10 node scripts/gates.mjs ;;
    scripts)
      node --test --test-reporter=spec --test-reporter-destination=stdout \
        --test-reporter=junit --test-reporter-destination="$TEST_RESULTS_DIR/scripts.xml" scripts/tests/*.test.mjs
      ;;
  esac
}

status_dir=$(mktemp -d)
trap 'rm -rf "$status_dir"' EXIT

# run_job SUITE...: the suites one after the other, each logged and streamed with its prefix.
run_job() {
  for s in "$@"; do
    local started=$SECONDS
    run_suite "$s" </dev/null 2>&1 | tee "$TEST_OUTPUT_DIR/$s.log" | sed -u "s/^/[$s] /"
    local status=${PIPESTATUS[0]}
    echo "$status" >"$status_dir/$s"
    echo "[$s] finished in $((SECONDS - started)) s, exit status $status"
  done
}

pids=()
for job in "${jobs[@]}"; do
  picked=()
  for s in $job; do
    [[ " ${suites[*]} " == *" $s "* ]] && picked+=("$s")
  done
  [ ${#picked[@]} -gt 0 ] || continue
  echo "=== suites: ${picked[*]}"
  run_job "${picked[@]}" &
  pids+=($!)
done
wait "${pids[@]}"

failed_suites=()
for s in "${suites[@]}"; do
  [ "$(cat "$status_dir/$s" 2>/dev/null)" = 0 ] || failed_suites+=("$s")
done
echo "=== logs: $TEST_OUTPUT_DIR/<suite>.log"
node scripts/summarize-junit.mjs "$TEST_RESULTS_DIR" "${failed_suites[@]}"

#!/usr/bin/env bash
# Runs every suite, keeps going past a failing one, and ends with one summary line.
# Each suite writes JUnit XML into build/test-results; a suite that fails without reporting
# a failing case (a build error, a crash) counts as one failure of its own.
set -uo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
export TEST_RESULTS_DIR="$root/build/test-results"
export TEST_OUTPUT_DIR="$root/build/test-output"
rm -rf "$TEST_RESULTS_DIR"
mkdir -p "$TEST_RESULTS_DIR" "$TEST_OUTPUT_DIR"

suites=(gates desktop fuzz web backend e2e)
[ -n "${TEST_SUITES:-}" ] && read -r -a suites <<<"$TEST_SUITES"

run_suite() {
  case "$1" in
    desktop) ctest --test-dir build/desktop --output-on-failure --output-junit "$TEST_RESULTS_DIR/desktop.xml" ;;
    fuzz) ./desktop/fuzz/run.sh ;;
    web) npm run --silent -w web test ;;
    backend) npm run --silent -w backend test ;;
    e2e) npm run --silent -w e2e test ;;
    gates) node scripts/gates.mjs ;;
  esac
}

failed_suites=()
for s in "${suites[@]}"; do
  echo "=== suite: $s"
  if ! run_suite "$s"; then failed_suites+=("$s"); fi
done

node scripts/summarize-junit.mjs "$TEST_RESULTS_DIR" "${failed_suites[@]}"

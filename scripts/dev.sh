#!/usr/bin/env bash
# `make dev`: the local backend, the web app's development server and a development build of the
# desktop program whose window loads the page from that server, so a change in the web app shows
# in the window at once, without rebuilding the program. Ctrl-C stops everything and ends with
# "stopped". TARMELO_DEV_PORT moves the development server (default 5173); HOST and PORT move the
# backend, as for `make run`. DESKTOP_DEV_BUILD names the program's build folder, CMAKE_BUILD_ARGS
# is passed to its build, and TARMELO_DEV_BACKEND and TARMELO_DEV_WINDOW put other commands in
# place of the backend and the window (the script tests use small stand-ins).
set -euo pipefail
cd "$(dirname "$0")/.."

build=${DESKTOP_DEV_BUILD:-build/desktop-dev}
log=build/dev.log
dev_url="http://127.0.0.1:${TARMELO_DEV_PORT:-5173}"
pids=()

stop() {
  trap - INT TERM
  local pid
  # The window first, the backend (which stops its database before it exits) last.
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
    pid=${pids[i]}
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  echo "stopped"
  exit "${1:-0}"
}
trap stop INT TERM

# wait_for <what> <address> <pid>: until the address answers, or the process ends.
wait_for() {
  for _ in $(seq 1 240); do
    curl -fs -o /dev/null "$2" && return
    kill -0 "$3" 2>/dev/null || break
    sleep 0.5
  done
  echo "dev: $1 did not start; the full log is in $log" >&2
  stop 1
}

mkdir -p build
: >"$log"
# Only the set-up's own lines ("setup: installing ...") reach the terminal; the rest goes to the log.
./scripts/setup.sh 2>&1 | tee -a "$log" | { grep --line-buffered '^setup: ' || true; } || {
  echo "dev: installing what is missing failed; the full log is in $log" >&2
  exit 1
}
# Where the backend will answer: the shared local default unless HOST or PORT say otherwise.
backend_url=$(node --import tsx --input-type=module -e "
import { LOCAL_BACKEND_HOST, LOCAL_BACKEND_PORT } from '@tarmelo/local-backend'
console.log('http://' + (process.env.HOST || LOCAL_BACKEND_HOST) + ':' + (process.env.PORT || LOCAL_BACKEND_PORT))")

echo "Building the development program (the full log is in $log)"
{
  cmake -S desktop -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTARMELO_DEV_BUILD=ON \
    -DTARMELO_DEV_URL="$dev_url" -DTARMELO_BACKEND_URL="$backend_url" &&
    # shellcheck disable=SC2086 # the arguments are words on purpose
    cmake --build "$build" --target tarmelo ${CMAKE_BUILD_ARGS:-}
} >>"$log" 2>&1 || {
  tail -n 20 "$log" >&2
  echo "dev: the build failed; the full log is in $log" >&2
  exit 1
}

# The backend takes sign-in links back to the development server's address.
SITE_URL=$dev_url ${TARMELO_DEV_BACKEND:-npm run --silent -w backend start} &
pids+=($!)
wait_for "the backend" "$backend_url/auth/v1/health" "${pids[-1]}"

VITE_BACKEND_URL=$backend_url npm run --silent -w web dev -- --host 127.0.0.1 \
  --port "${dev_url##*:}" --strictPort >>"$log" 2>&1 &
pids+=($!)
wait_for "the web app's development server" "$dev_url" "${pids[-1]}"
echo "The web app's development server: $dev_url (changes show in the window as you save)"

WEBKIT_DISABLE_DMABUF_RENDERER=1 ${TARMELO_DEV_WINDOW:-"$build/app/tarmelo"} &
pids+=($!)
status=0
wait "${pids[-1]}" || status=$?
[ "$status" -eq 0 ] || echo "dev: the window ended with exit status $status" >&2
stop "$status"

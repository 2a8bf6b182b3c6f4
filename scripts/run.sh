#!/usr/bin/env bash
# `make run`: builds the web app and the program (quietly, the full log in a file), then starts the
# local backend with demo data and the desktop window, or the web app for a browser where there is
# no display. Ctrl-C stops everything and ends with "stopped".
# TARMELO_RUN_BACKEND and TARMELO_RUN_WINDOW put other commands in place of the backend and the
# window (the script tests use small stand-ins).
set -euo pipefail
cd "$(dirname "$0")/.."

log=build/run.log
backend=
window=

stop() {
  trap - INT TERM
  [ -z "$window" ] || kill "$window" 2>/dev/null || true
  [ -z "$window" ] || wait "$window" 2>/dev/null || true
  # The backend stops its database before it exits.
  [ -z "$backend" ] || kill "$backend" 2>/dev/null || true
  [ -z "$backend" ] || wait "$backend" 2>/dev/null || true
  echo "stopped"
  exit "${1:-0}"
}
trap stop INT TERM

# Where the backend will answer: the shared local default unless HOST or PORT say otherwise.
backend_url=$(node --import tsx --input-type=module -e "
import { LOCAL_BACKEND_HOST, LOCAL_BACKEND_PORT } from '@tarmelo/local-backend'
console.log('http://' + (process.env.HOST || LOCAL_BACKEND_HOST) + ':' + (process.env.PORT || LOCAL_BACKEND_PORT))")

mkdir -p build
: >"$log"
# Only the set-up's own lines ("setup: installing ...") reach the terminal; the rest goes to the log.
./scripts/setup.sh 2>&1 | tee -a "$log" | { grep --line-buffered '^setup: ' || true; } || {
  echo "run: installing what is missing failed; the full log is in $log" >&2
  exit 1
}
echo "Building the web app and the desktop program (the full log is in $log)"
make --no-print-directory build-desktop >>"$log" 2>&1 || {
  tail -n 20 "$log" >&2
  echo "run: the build failed; the full log is in $log" >&2
  exit 1
}

${TARMELO_RUN_BACKEND:-npm run --silent -w backend start} &
backend=$!
for _ in $(seq 1 120); do
  curl -fs "$backend_url/auth/v1/health" >/dev/null 2>&1 && break
  kill -0 "$backend" 2>/dev/null || {
    backend=
    echo "run: the backend did not start" >&2
    exit 1
  }
  sleep 0.5
done

if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  # The desktop learns the program (and that it opens tarmelo:// links) for this user, no root needed.
  [ -n "${TARMELO_RUN_WINDOW:-}" ] ||
    ./scripts/register-desktop-entry.sh ./build/desktop/app/tarmelo ./build/desktop/app ||
    echo "run: the desktop entry could not be registered; tarmelo:// links will not open the window" >&2
  WEBKIT_DISABLE_DMABUF_RENDERER=1 ${TARMELO_RUN_WINDOW:-./build/desktop/app/tarmelo} &
else
  echo "run: no display here, so no desktop window; open http://127.0.0.1:5173 in a browser instead."
  npm run --silent -w web preview &
fi
window=$!
status=0
wait "$window" || status=$?
window=
[ "$status" -eq 0 ] || echo "run: the window ended with exit status $status" >&2
stop "$status"

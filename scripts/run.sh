#!/usr/bin/env bash
# `make run`: installs what is missing, builds the web app and the program (the steps on the
# terminal, the full log in a file), then starts the local backend with demo data and the desktop
# window, or, where there is no display, serves the web app for a browser instead of building the
# program. Ctrl-C stops everything and ends with "stopped".
# WEB_DIST is the web app's build folder (the Makefile's); TARMELO_RUN_WEB_PORT moves the address
# the web app is served at without a display (default 5173). TARMELO_RUN_BACKEND and
# TARMELO_RUN_WINDOW put other commands in place of the backend and the window (the script tests
# use small stand-ins).
set -euo pipefail
cd "$(dirname "$0")/.."

log=build/run.log
web_dist=${WEB_DIST:-web/dist}
site_url="http://127.0.0.1:${TARMELO_RUN_WEB_PORT:-5173}"
display=${DISPLAY:-}${WAYLAND_DISPLAY:-}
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

build_failed() {
  tail -n 20 "$log" >&2
  echo "run: the build of $1 failed; the full log is in $log" >&2
  exit 1
}

# On a terminal, one line that follows the build: the compiler's step count, the web build's stage.
show_progress() {
  if [ ! -t 1 ]; then
    cat >/dev/null
    return
  fi
  local line shown=
  while IFS= read -r line; do
    if [[ $line =~ ^\[([0-9]+)/([0-9]+)\] ]]; then
      line="step ${BASH_REMATCH[1]} of ${BASH_REMATCH[2]}"
    elif [[ ! $line =~ ^(transforming|rendering chunks|computing gzip size)|modules\ transformed ]]; then
      continue
    fi
    printf '\r\033[K    %s' "$line"
    shown=1
  done
  [ -z "$shown" ] || printf '\r\033[K    done\n'
}

# The backend's lines worth a person's eye; the migrations and the database's details stay in the log.
backend_lines() {
  local keep='^backend: |^  mail inbox:|^  demo users:|^    '
  # Sign-in links lead to the site address, which answers only where the web app is served.
  [ -n "$display" ] || keep="$keep|^  site address:"
  grep --line-buffered -E "$keep" | grep --line-buffered -v '^backend: applied ' || true
}

mkdir -p build
: >"$log"
# Only the set-up's own lines ("setup: installing ...") reach the terminal; the rest goes to the log.
./scripts/setup.sh 2>&1 | tee -a "$log" | { grep --line-buffered '^setup: ' || true; } || {
  echo "run: installing what is missing failed; the full log is in $log" >&2
  exit 1
}

# Where the backend will answer: the shared local default unless HOST or PORT say otherwise.
backend_url=$(node --import tsx --input-type=module -e "
import { LOCAL_BACKEND_HOST, LOCAL_BACKEND_PORT } from '@tarmelo/local-backend'
console.log('http://' + (process.env.HOST || LOCAL_BACKEND_HOST) + ':' + (process.env.PORT || LOCAL_BACKEND_PORT))")

steps=$([ -n "$display" ] && echo 2 || echo 1)
echo "Building (the full log is in $log)"
echo "[1/$steps] the web app"
make --no-print-directory build-web 2>&1 | tee -a "$log" | show_progress || build_failed "the web app"
if [ -n "$display" ]; then
  echo "[2/$steps] the desktop program"
  make --no-print-directory build-desktop 2>&1 | tee -a "$log" | show_progress ||
    build_failed "the desktop program"
fi

# The lines' readers ignore Ctrl-C, so the backend's last words (and its exit) still have a reader.
SITE_URL=$site_url ${TARMELO_RUN_BACKEND:-npm run --silent -w backend start} \
  > >(trap '' INT && tee -a "$log" | backend_lines) 2>&1 &
backend=$!
for _ in $(seq 1 120); do
  curl -fs "$backend_url/auth/v1/health" >/dev/null 2>&1 && break
  kill -0 "$backend" 2>/dev/null || {
    backend=
    echo "run: the backend did not start; the full log is in $log" >&2
    exit 1
  }
  sleep 0.5
done

if [ -n "$display" ]; then
  # The desktop learns the program (and that it opens tarmelo:// links) for this user, no root needed.
  [ -n "${TARMELO_RUN_WINDOW:-}" ] ||
    ./scripts/register-desktop-entry.sh ./build/desktop/app/tarmelo ./build/desktop/app >>"$log" 2>&1 ||
    echo "run: the desktop entry could not be registered; tarmelo:// links will not open the window" >&2
  WEBKIT_DISABLE_DMABUF_RENDERER=1 ${TARMELO_RUN_WINDOW:-./build/desktop/app/tarmelo} >>"$log" 2>&1 &
  window=$!
  # The program's window carries its name; a stand-in's is taken as open once it runs.
  if [ -z "${TARMELO_RUN_WINDOW:-}" ] && command -v xwininfo >/dev/null && [ -n "${DISPLAY:-}" ]; then
    for _ in $(seq 1 60); do
      xwininfo -root -tree 2>/dev/null | grep -q '"Tarmelo"' && break
      kill -0 "$window" 2>/dev/null || break
      sleep 0.5
    done
  fi
  kill -0 "$window" 2>/dev/null && echo "The Tarmelo window is open. Ctrl-C here stops it and the backend."
else
  npm run --silent -w web preview -- --outDir "$web_dist" --host 127.0.0.1 \
    --port "${site_url##*:}" --strictPort >>"$log" 2>&1 &
  window=$!
  echo "No display here, so no desktop window: the web app is at $site_url, open it in a browser."
  echo "Ctrl-C here stops it and the backend."
fi
status=0
wait "$window" || status=$?
window=
[ "$status" -eq 0 ] || echo "run: the window ended with exit status $status" >&2
stop "$status"

#!/usr/bin/env bash
# `make run`: the local backend with demo data, then the desktop window, or the web app in a
# browser where there is no display.
set -euo pipefail
cd "$(dirname "$0")/.."

# Where the backend will answer: the shared local default unless HOST or PORT say otherwise.
backend_url=$(node --import tsx --input-type=module -e "
import { LOCAL_BACKEND_HOST, LOCAL_BACKEND_PORT } from '@tarmelo/local-backend'
console.log('http://' + (process.env.HOST || LOCAL_BACKEND_HOST) + ':' + (process.env.PORT || LOCAL_BACKEND_PORT))")

npm run --silent -w backend start &
backend=$!
trap 'kill $backend 2>/dev/null; wait $backend 2>/dev/null' EXIT
for _ in $(seq 1 120); do
  curl -fs "$backend_url/auth/v1/health" >/dev/null 2>&1 && break
  kill -0 $backend 2>/dev/null || { echo "run: the backend did not start" >&2; exit 1; }
  sleep 0.5
done

if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  WEBKIT_DISABLE_DMABUF_RENDERER=1 ./build/desktop/app/tarmelo
else
  echo "run: no display here, so no desktop window; open http://127.0.0.1:5173 in a browser instead."
  npm run --silent -w web preview
fi

# What the app window tests share, sourced by each: a display and session bus of their own, a
# fresh home, and a local backend of the test's own on <port> with the demo data.
# usage: source app_window_support.sh <test name> <port> (after re-running under xvfb, see below)

app_window_reexec() { # app_window_reexec "$0" "$@": runs the test again on its own display and bus
  if [ -z "${DISPLAY:-}" ]; then
    # On this bus nothing starts on demand: a test that wants a notification daemon starts its own.
    local bus_config
    bus_config="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/session-bus.conf"
    exec env GDK_BACKEND=x11 WEBKIT_DISABLE_DMABUF_RENDERER=1 \
      dbus-run-session --config-file="$bus_config" -- xvfb-run -a -s "-screen 0 1920x1080x24" "$@"
  fi
}

app_window_setup() { # app_window_setup <test name> <port>
  export GDK_BACKEND=x11 WEBKIT_DISABLE_DMABUF_RENDERER=1
  repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/../../.." && pwd)
  out="${TEST_OUTPUT_DIR:-$repo/build/test-output}/$1"
  rm -rf "$out"
  mkdir -p "$out"
  work=$(mktemp -d)
  # The backend's database runs as the postgres user, which must pass through to its folder.
  chmod o+x "$work"
  backend_pid=
  program_pids=()
  trap app_window_cleanup EXIT
  export HOME=$work/home XDG_CACHE_HOME=$work/home/cache XDG_CONFIG_HOME=$work/home/config
  export XDG_DATA_HOME=$work/home/data
  mkdir -p "$HOME"
  base="http://127.0.0.1:$2"
  # The port is this build tree's (see tests/CMakeLists.txt): whatever answers there is not ours.
  if curl -s -o /dev/null --max-time 5 "$base/"; then
    echo "not ok - port $2 is in use: another run of this build tree's window tests, or another program"
    exit 1
  fi
  publishable=$(node -p 'require(process.argv[1]).publishableKey' \
    "$repo/packages/local-backend/local-backend.json")
  export TARMELO_DATA_DIR=$work/backend PORT=$2 TARMELO_PG_PORT=$(($2 + 1))
  (cd "$repo/backend" && exec node --import tsx src/main.ts) >"$out/backend.log" 2>&1 &
  backend_pid=$!
  for _ in $(seq 1 120); do
    curl -s -o /dev/null "$base/auth/v1/health" && break
    kill -0 "$backend_pid" 2>/dev/null || break
    sleep 0.5
  done
  if ! curl -s -o /dev/null "$base/auth/v1/health"; then
    echo "not ok - the test backend did not start (see $out/backend.log)"
    exit 1
  fi
  service_key=$(cat "$TARMELO_DATA_DIR/secrets/service-key")
}

app_window_cleanup() {
  local pid
  for pid in "${program_pids[@]}"; do
    kill "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
  done
  if [ -n "$backend_pid" ]; then
    kill -TERM "$backend_pid" 2>/dev/null
    wait "$backend_pid" 2>/dev/null
  fi
  rm -rf "$work"
}

# sign_in_link <email>: a sign-in link returning to the program's own scheme, as the outbox holds it.
sign_in_link() {
  curl -fsS -o /dev/null -X POST "$base/auth/v1/otp?redirect_to=tarmelo%3A%2F%2Fauth%2Fconfirm" \
    -H "apikey: $publishable" -H 'Content-Type: application/json' \
    -d "{\"email\":\"$1\",\"create_user\":false}"
  curl -fsS "$base/__local/mail/messages?to=$(node -p 'encodeURIComponent(process.argv[1])' "$1")" |
    node -e 'const m = JSON.parse(require("fs").readFileSync(0, "utf8")).find((x) => x.kind === "magiclink"); console.log(m ? m.actionUrl : "")'
}

# service_rest <path>: a REST read past the row rules.
service_rest() {
  curl -fsS "$base/rest/v1/$1" -H "apikey: $service_key" -H "Authorization: Bearer $service_key"
}

# wait_until <seconds> <command...>: true once the command succeeds within the time.
wait_until() {
  local limit=$(($1 * 2))
  shift
  for _ in $(seq 1 "$limit"); do
    "$@" && return 0
    sleep 0.5
  done
  return 1
}

failed=0
check() { # check <what> <command...>
  local what=$1
  shift
  if "$@"; then echo "ok - $what"; else
    echo "not ok - $what"
    failed=1
  fi
}

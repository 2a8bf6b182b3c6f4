#!/usr/bin/env bash
# The update road in the real window, as the README's recipe goes: the program was built with the
# public key file `minisign -G` wrote into <key folder>; a backend of the test's own gets a release
# published with that secret key, and the page checks, downloads with progress and installs, so the
# program file (a copy, so the build stays intact) must be replaced. Then an older signed release
# offered again as a newer version, and a release whose file does not match its signature, must be
# refused with the file left alone.
# usage: update_window_test.sh <tarmelo_update_e2e binary> <key folder> <backend port> <version>
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../../wait_for_page.sh"
repo=$(cd "$here/../../../.." && pwd)
if [ -z "${DISPLAY:-}" ]; then
  exec env GDK_BACKEND=x11 WEBKIT_DISABLE_DMABUF_RENDERER=1 \
    dbus-run-session --config-file="$here/../../session-bus.conf" -- xvfb-run -a -s "-screen 0 1920x1080x24" "$0" "$@"
fi
export GDK_BACKEND=x11 WEBKIT_DISABLE_DMABUF_RENDERER=1
program=$1
keys=$2
port=$3
version=$4
out="${TEST_OUTPUT_DIR:-$repo/build/test-output}/desktop-update-window"
rm -rf "$out"
mkdir -p "$out"
work=$(mktemp -d)
# The backend's database runs as the postgres user, which must pass through to its folder.
chmod o+x "$work"
backend_pid=
cleanup() {
  if [ -n "$backend_pid" ]; then
    kill -TERM "$backend_pid" 2>/dev/null
    wait "$backend_pid" 2>/dev/null
  fi
  rm -rf "$work"
}
trap cleanup EXIT
export HOME=$work/home XDG_CACHE_HOME=$work/home/cache XDG_CONFIG_HOME=$work/home/config
export XDG_DATA_HOME=$work/home/data
mkdir -p "$HOME"

base="http://127.0.0.1:$port"
# The port is this build tree's (see tests/CMakeLists.txt): whatever answers there is not ours.
if curl -s -o /dev/null --max-time 5 "$base/"; then
  echo "not ok - port $port is in use: another run of this build tree's update test, or another program"
  exit 1
fi
export TARMELO_DATA_DIR=$work/backend PORT=$port TARMELO_PG_PORT=$((port + 1))
(cd "$repo/backend" && exec node --import tsx src/main.ts) >"$out/backend.log" 2>&1 &
backend_pid=$!
for _ in $(seq 1 120); do
  curl -s -o /dev/null "$base/storage/v1/object/public/kb_releases/latest.json" && break
  kill -0 "$backend_pid" 2>/dev/null || break
  sleep 0.5
done
if ! curl -s -o /dev/null "$base/storage/v1/object/public/kb_releases/latest.json"; then
  echo "not ok - the test backend did not start (see $out/backend.log)"
  exit 1
fi

publish() { # publish <version> <file> (--secret-key <key> | --signature <signature file>)
  (cd "$repo" && npm run -s -w backend release:publish -- --version "$1" --notes "Test release" \
    --file "$2" "$3" "$4" --platform linux-x86_64 --url "$base") >>"$out/publish.log" 2>&1
}

# offer <version> <file> <signature file>: writes the manifest by hand, as someone who controls the
# release bucket could, offering <file> as <version>.
offer() {
  local key address
  key=$(cat "$TARMELO_DATA_DIR/secrets/service-key")
  address="$base/storage/v1/object/public/kb_releases/$1/$(basename "$2")"
  upload() { # upload <object> <content type> <file>
    curl -fsS -o /dev/null -X POST "$base/storage/v1/object/kb_releases/$1" -H "apikey: $key" \
      -H "Authorization: Bearer $key" -H "x-upsert: true" -H "Content-Type: $2" --data-binary "@$3"
  }
  upload "$1/$(basename "$2")" application/octet-stream "$2"
  node -e '
    const [version, url, signature] = process.argv.slice(1)
    const platforms = { "linux-x86_64": { url, signature: require("fs").readFileSync(signature).toString("base64") } }
    console.log(JSON.stringify({ version, notes: "", pub_date: new Date().toISOString(), platforms }))' \
    "$1" "$address" "$3" >"$work/manifest.json"
  upload latest.json application/json "$work/manifest.json"
}

# run <name>: starts a fresh copy of the program and waits for its page to finish.
run() {
  local name=$1
  cp "$program" "$work/$name-tarmelo"
  cp "$program" "$work/original"
  "$work/$name-tarmelo" >"$out/$name.log" 2>&1 &
  local pid=$!
  wait_for_page "$out/$name.log" $pid
  kill $pid 2>/dev/null
  wait $pid 2>/dev/null
}

# The releases are numbered above the program's own version.
IFS=. read -r major minor _ <<<"${version%%[-+]*}"
next() { echo "$major.$((minor + 1)).$1"; }

head -c 2000000 /dev/urandom >"$work/release.bin"
publish "$(next 0)" "$work/release.bin" --secret-key "$keys/update.key"
run good
cmp -s "$work/good-tarmelo" "$work/release.bin" && echo replaced >"$out/good.file"

minisign -S -s "$keys/update.key" -m "$work/release.bin" -x "$work/release.bin.minisig" \
  -t "version:$(next 0) platform:linux-x86_64" >/dev/null
offer "$(next 1)" "$work/release.bin" "$work/release.bin.minisig" >>"$out/publish.log" 2>&1
run replayed
cmp -s "$work/replayed-tarmelo" "$work/original" && echo unchanged >"$out/replayed.file"

cp "$work/release.bin" "$work/tampered.bin"
printf 'x' | dd of="$work/tampered.bin" bs=1 seek=1000 conv=notrunc 2>/dev/null
minisign -S -s "$keys/update.key" -m "$work/release.bin" -x "$work/tampered.bin.minisig" \
  -t "version:$(next 2) platform:linux-x86_64" >/dev/null
publish "$(next 2)" "$work/tampered.bin" --signature "$work/tampered.bin.minisig"
run tampered
cmp -s "$work/tampered-tarmelo" "$work/original" && echo unchanged >"$out/tampered.file"

node "$here/update_window_checks.mjs" "$out" "$(stat -c %s "$work/release.bin")" "$version" \
  "$(next 0)" "$(next 1)" "$(next 2)"

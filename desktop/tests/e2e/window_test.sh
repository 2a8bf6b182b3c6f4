#!/usr/bin/env bash
# The real window under X: starts the test build three times in one fresh home folder (with a
# sign-in link, without one, with the link and a second argument), reads the checks its page
# reports and the window's geometry from the X server, and saves screenshots under
# $TEST_OUTPUT_DIR/desktop-window/.
# usage: window_test.sh <tarmelo_e2e binary> <screenshot tool> <the build's version>
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../wait_for_page.sh"
# A screen of our own, of known size, with nothing else on it, and a session bus of its own on
# which nothing is started on demand (a notification daemon would wait for a display it lacks).
if [ -z "${TARMELO_WINDOW_TEST_SCREEN:-}" ]; then
  exec env TARMELO_WINDOW_TEST_SCREEN=1 GDK_BACKEND=x11 WEBKIT_DISABLE_DMABUF_RENDERER=1 \
    dbus-run-session --config-file="$here/../session-bus.conf" -- xvfb-run -a -s "-screen 0 1920x1080x24" "$0" "$@"
fi
export GDK_BACKEND=x11 WEBKIT_DISABLE_DMABUF_RENDERER=1
program=$1
screenshot=$2
version=$3
out="${TEST_OUTPUT_DIR:-$here/../../../build/test-output}/desktop-window"
mkdir -p "$out"
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
export HOME=$home XDG_DATA_HOME=$home/data XDG_CACHE_HOME=$home/cache XDG_CONFIG_HOME=$home/config

# run <name> [argument...]: starts the program, waits for the page's last check, then records
# the window geometry and a screenshot and closes the program.
run() {
  local name=$1
  shift
  # The page's console lines come on standard error, among the toolkit's own messages.
  "$program" "$@" >"$out/$name.log" 2>&1 &
  local pid=$!
  wait_for_page "$out/$name.log" $pid
  xwininfo -root -tree >"$out/$name.windows" 2>&1
  xprop -name Tarmelo WM_NORMAL_HINTS _NET_WM_ICON >"$out/$name.props" 2>&1
  "$screenshot" "$out/$name.png"
  kill $pid 2>/dev/null
  wait $pid 2>/dev/null
}

run with-link "tarmelo://auth/confirm?token_hash=x&type=magiclink"
run without-link
run two-arguments "tarmelo://auth/confirm?token_hash=x&type=magiclink" second
node "$here/window_checks.mjs" "$out" "$version"

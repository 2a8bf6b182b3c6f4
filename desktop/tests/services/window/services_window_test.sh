#!/usr/bin/env bash
# The services from a real page in the real window: starts the test build on a session bus
# without a notification service and with a stand-in handler for web addresses, then checks
# what the page reports.
# usage: services_window_test.sh <tarmelo_services_e2e binary> <session bus config>
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../../wait_for_page.sh"
if [ -z "${TARMELO_SERVICES_BUS:-}" ]; then
  export TARMELO_SERVICES_BUS=1
  exec dbus-run-session --config-file="$2" -- "$0" "$@"
fi
if [ -z "${DISPLAY:-}" ]; then
  exec env GDK_BACKEND=x11 WEBKIT_DISABLE_DMABUF_RENDERER=1 \
    xvfb-run -a -s "-screen 0 1920x1080x24" "$0" "$@"
fi
export GDK_BACKEND=x11 WEBKIT_DISABLE_DMABUF_RENDERER=1
program=$1
out="${TEST_OUTPUT_DIR:-$here/../../../../build/test-output}/desktop-services-window"
mkdir -p "$out"
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
export HOME=$home XDG_CACHE_HOME=$home/cache XDG_CONFIG_HOME=$home/config
export XDG_DATA_HOME=$home/data XDG_DATA_DIRS=$home/data XDG_CONFIG_DIRS=$home/config
mkdir -p "$XDG_DATA_HOME/applications" "$XDG_CONFIG_HOME"

# The system's handler for web addresses: records the address it is given.
cat >"$home/record-address" <<SCRIPT
#!/bin/sh
printf '%s\n' "\$1" >>"$out/opened"
SCRIPT
chmod +x "$home/record-address"
printf '[Desktop Entry]\nType=Application\nName=Recorder\nExec=%s %%u\nMimeType=x-scheme-handler/https;\n' \
  "$home/record-address" >"$XDG_DATA_HOME/applications/recorder.desktop"
printf '[Default Applications]\nx-scheme-handler/https=recorder.desktop\n' >"$XDG_CONFIG_HOME/mimeapps.list"
rm -f "$out/opened"

"$program" >"$out/page.log" 2>&1 &
pid=$!
wait_for_page "$out/page.log" $pid
sleep 0.5
kill $pid 2>/dev/null
wait $pid 2>/dev/null
node "$here/services_window_checks.mjs" "$out"

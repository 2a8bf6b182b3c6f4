#!/usr/bin/env bash
# The first frame in the real window, under the window's content policy: the script the build
# inlines at the top of the page runs (its hash is in the policy), so a signed-out start shows the
# sign-in screen the page carries, with the stored marks on the document, before the entry script
# takes it over; and the policy blocks nothing on the way. Needs no backend: nobody signs in.
# usage: first_paint_window_test.sh <tarmelo_app_e2e binary> <screenshot tool>
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/app_window_support.sh"
app_window_reexec "$0" "$@"
export GDK_BACKEND=x11 WEBKIT_DISABLE_DMABUF_RENDERER=1
program=$1
repo=$(cd "$here/../../.." && pwd)
out="${TEST_OUTPUT_DIR:-$repo/build/test-output}/desktop-first-paint-window"
rm -rf "$out"
mkdir -p "$out"
work=$(mktemp -d)
program_pids=()
backend_pid=
trap app_window_cleanup EXIT
export HOME=$work/home XDG_CACHE_HOME=$work/home/cache XDG_CONFIG_HOME=$work/home/config
export XDG_DATA_HOME=$work/home/data
mkdir -p "$HOME"

"$program" >"$out/start.log" 2>&1 &
program_pids+=($!)
reported() { grep -qF -- "$1" "$out/start.log"; }
# report <name>: the value the page reported under that name, as JSON.
report() { grep -o "E2E {\"name\":\"$1\",\"value\":.*}" "$out/start.log" | head -1 | sed 's/^E2E //'; }
check 'the live sign-in form takes the screen over' wait_until 60 reported '"name":"taken-over"'
"$2" "$out/sign-in.png"
check "the page's inline script showed the sign-in screen, in the stored marks, before the entry script" \
  node -e 'const { value } = JSON.parse(process.argv[1]); process.exit(value.staticSignIn && /^(light|dark)$/.test(value.className) && value.lang === "en" && value.dir === "ltr" ? 0 : 1)' \
  "$(report static-sign-in)"
check 'the live form replaced that screen' \
  node -e 'process.exit(JSON.parse(process.argv[1]).value.afterStaticScreen ? 0 : 1)' "$(report taken-over)"
check 'the content policy blocked nothing' \
  node -e 'process.exit(JSON.parse(process.argv[1]).value.blocked.length === 0 ? 0 : 1)' "$(report taken-over)"
# There is no backend to offer a release, which the update check reports; nothing else may fail.
check 'the page met no error on the way' \
  test "$(grep 'CONSOLE ERROR' "$out/start.log" | grep -vc 'Failed to check for updates')" = 0
echo "# first frame: $(report first-frame)"
exit $failed

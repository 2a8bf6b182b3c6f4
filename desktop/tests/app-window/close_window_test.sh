#!/usr/bin/env bash
# Closing the real window marks the person offline at once: signed in inside the window (by a
# sign-in link as the start-up address), the person closes it as with the title bar's button; the
# program ends only after the page's offline write has reached the backend.
# usage: close_window_test.sh <tarmelo_app_e2e binary> <backend port> <close tool>
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/app_window_support.sh"
app_window_reexec "$0" "$@"
program=$1
app_window_setup desktop-close-window "$2"

presence() { service_rest 'kb_user_presence?select=is_online'; }
online() { presence | grep -q true; }
offline() { presence | grep -q false; }
ended() { ! kill -0 "${program_pids[-1]}" 2>/dev/null; }

"$program" "$(sign_in_link ada@tarmelo.local)" >"$out/program.log" 2>&1 &
program_pids+=($!)
check 'signed in inside the window, the person is online' wait_until 120 online
"$3"
check 'the window closes within moments' wait_until 5 ended
# The heartbeat's 45 s have not passed: only the page's own write says offline this soon.
check 'and the person is offline as it ends' offline
exit $failed

#!/usr/bin/env bash
# Sign-in links in the real window: a sign-in link from the local backend's outbox, given as the
# start-up address, signs the person in inside the window; a second start with a link while the
# program runs hands the link to the running program and ends without a window of its own.
# usage: deep_link_window_test.sh <tarmelo_app_e2e binary> <backend port> <screenshot tool>
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/app_window_support.sh"
app_window_reexec "$0" "$@"
program=$1
app_window_setup desktop-deep-link-window "$2"

link=$(sign_in_link ada@tarmelo.local)
token=$(node -p 'new URL(process.argv[1].replace(/^tarmelo:/, "http:")).searchParams.get("token_hash") ?? ""' "$link")
echo "# link: ${link%%\?*}"

"$program" "$link" >"$out/first.log" 2>&1 &
first=$!
program_pids+=("$first")
# Signed in, the workspace frame reports the person online.
online() { service_rest 'kb_user_presence?select=is_online&is_online=is.true' | grep -q true; }
check 'the start-up sign-in link signs in inside the window' wait_until 120 online
"$3" "$out/signed-in.png"
check 'the link reached the confirmation page' grep -q 'Processing deep link: /auth/confirm' "$out/first.log"
check 'no token value reaches the log' test -n "$token" -a "$(grep -c -F -- "$token" "$out/first.log")" = 0
# The backend offers no release, which the update check reports; nothing else may fail.
check 'the page met no error on the way' \
  test "$(grep 'CONSOLE ERROR' "$out/first.log" | grep -vc 'Failed to check for updates')" = 0

second_link='tarmelo://auth/callback?error=access_denied&error_description=second+start'
start=$(date +%s)
"$program" "$second_link" >"$out/second.log" 2>&1
second_status=$?
check 'the second start ends at once with success' test "$second_status" = 0 -a $(($(date +%s) - start)) -lt 30
received() { grep -q 'Received deep links: 1' "$out/first.log" && grep -q 'Processing deep link: /auth/callback' "$out/first.log"; }
check 'the running program receives the second link' wait_until 30 received
check 'the second start opened no page of its own' test "$(grep -c 'Processing deep link' "$out/second.log")" = 0
check 'the first program still runs' kill -0 "$first"
exit $failed

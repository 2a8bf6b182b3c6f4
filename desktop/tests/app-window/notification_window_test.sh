#!/usr/bin/env bash
# Desktop notices and the badge in the real window: Debian's notification daemon (dunst) runs on the
# test's private session bus, and dbus-monitor records what reaches it. Ada signs in inside the
# window; Ben mentions her with markup in his words, and the daemon is shown his notice with the
# title as the backend wrote it and the body escaped, while the window's badge signal counts 1.
# usage: notification_window_test.sh <tarmelo_app_e2e binary> <backend port> <screenshot tool>
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/app_window_support.sh"
app_window_reexec "$0" "$@"
program=$1
app_window_setup desktop-notification-window "$2"

dbus-monitor --session "interface='org.freedesktop.Notifications',member='Notify'" \
  "interface='com.canonical.Unity.LauncherEntry',member='Update'" >"$out/bus.log" 2>&1 &
program_pids+=($!)
dunst >"$out/dunst.log" 2>&1 &
program_pids+=($!)
daemon_up() { dbus-send --session --print-reply --dest=org.freedesktop.Notifications \
  /org/freedesktop/Notifications org.freedesktop.Notifications.GetServerInformation >/dev/null 2>&1; }
check 'the notification daemon answers on the private bus' wait_until 30 daemon_up

"$program" "$(sign_in_link ada@tarmelo.local)" >"$out/window.log" 2>&1 &
program_pids+=($!)
online() { service_rest 'kb_user_presence?select=is_online&is_online=is.true' | grep -q true; }
check 'Ada is signed in inside the window' wait_until 120 online
# The workspace frame clears the badge as it mounts: its notification feed is starting too.
badge_cleared() { grep -q 'boolean false' "$out/bus.log"; }
check 'the frame set the badge as it started' wait_until 60 badge_cleared

ben_token=$(curl -fsS -X POST "$base/auth/v1/token?grant_type=password" -H "apikey: $publishable" \
  -H 'Content-Type: application/json' -d '{"email":"ben@tarmelo.local","password":"tarmelo-demo-ben"}' |
  node -e 'console.log(JSON.parse(require("fs").readFileSync(0, "utf8")).access_token)')
ben_id=$(service_rest 'kb_profiles?select=id&username=eq.ben' | node -p 'JSON.parse(require("fs").readFileSync(0, "utf8"))[0].id')
general=$(service_rest 'kb_channels?select=id,kb_workspaces!inner(name)&name=eq.general&kb_workspaces.name=eq.Demo%20Team' |
  node -p 'JSON.parse(require("fs").readFileSync(0, "utf8"))[0].id')
mention() { # mention <words>: Ben writes in the team's general channel
  curl -fsS -o /dev/null -X POST "$base/rest/v1/kb_messages" -H "apikey: $publishable" \
    -H "Authorization: Bearer $ben_token" -H 'Content-Type: application/json' \
    -d "{\"channel_id\":\"$general\",\"user_id\":\"$ben_id\",\"content\":\"@ada $1\"}"
}
noticed() { grep -qF 'string "Ben Demo mentioned you in #general"' "$out/bus.log"; }
# The feed's subscription may still be joining: a first mention it misses is followed by another.
for attempt in 1 2 3; do
  mention "see <b>this</b> & that, try $attempt"
  wait_until 20 noticed && break
done
check 'the daemon is shown the title as the backend wrote it' noticed
check 'and the body escaped, not as markup' \
  grep -qE 'string "@ada see &lt;b&gt;this&lt;/b&gt; &amp; that, try [0-9]"' "$out/bus.log"
counted() { grep -A12 'member=Update' "$out/bus.log" | grep -q 'int64 1'; }
check 'the window badge counts the unread notification' wait_until 30 counted
"$3" "$out/notice.png"
check 'the page met no error on the way' \
  test "$(grep 'CONSOLE ERROR' "$out/window.log" | grep -vc 'Failed to check for updates')" = 0
exit $failed

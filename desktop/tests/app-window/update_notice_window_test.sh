#!/usr/bin/env bash
# The update card in the real window, over the shell's real updater: a backend of the test's own
# gets signed releases made now with the key pair the program was built with, and the test build's
# page driver (page_driver.js) presses the card's buttons as a person would. A release whose file
# does not match its signature shows the refusal and replaces nothing; a good one shows its
# progress, installs, and "Restart now" starts the new program file.
# usage: update_notice_window_test.sh <tarmelo_app_e2e binary> <backend port> <key folder> <version>
#        <screenshot tool>
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/app_window_support.sh"
app_window_reexec "$0" "$@"
program=$1
keys=$3
version=$4
screenshot=$5
app_window_setup desktop-update-notice-window "$2"

publish() { # publish <version> <file> (--secret-key <key> | --signature <signature file>)
  (cd "$repo" && npm run -s -w backend release:publish -- --version "$1" --notes "Test release" \
    --file "$2" "$3" "$4" --platform linux-x86_64 --url "$base") >>"$out/publish.log" 2>&1
}
# The releases are numbered above the program's own version.
IFS=. read -r major minor _ <<<"${version%%[-+]*}"
next() { echo "$major.$((minor + 1)).$1"; }
# start <name>: a copy of the program, with a home of its own, its output in <name>.log.
start() {
  export HOME=$work/$1-home XDG_CACHE_HOME=$work/$1-home/cache XDG_CONFIG_HOME=$work/$1-home/config
  export XDG_DATA_HOME=$work/$1-home/data
  mkdir -p "$HOME"
  cp "$program" "$work/$1-tarmelo"
  "$work/$1-tarmelo" >"$out/$1.log" 2>&1 &
  program_pids+=($!)
}
reported() { grep -qF -- "$2" "$out/$1.log"; } # reported <name> <text>
ended() { ! kill -0 "${program_pids[-1]}" 2>/dev/null; }

# The new program file: the program itself with bytes appended, so it still starts, and large
# enough that the download takes a few moments to watch.
cp "$program" "$work/release.bin"
head -c 12000000 /dev/urandom >>"$work/release.bin"

cp "$work/release.bin" "$work/tampered.bin"
printf 'x' | dd of="$work/tampered.bin" bs=1 seek=1000 conv=notrunc 2>/dev/null
minisign -S -s "$keys/update.key" -m "$work/release.bin" -x "$work/tampered.minisig" \
  -t "version:$(next 0) platform:linux-x86_64" >/dev/null
publish "$(next 0)" "$work/tampered.bin" --signature "$work/tampered.minisig"
start tampered
refusal='The update was refused: the file does not match its signature'
check 'the card offers the tampered release' \
  wait_until 90 reported tampered "Version $(next 0) is ready to install"
"$screenshot" "$out/card.png"
# The card's own text, not the console line that logs the same refusal a moment earlier.
check 'the tampered release shows the refusal' wait_until 90 reported tampered "install${refusal}"
check 'and offers Retry' wait_until 30 reported tampered "${refusal}Retry"
wait_until 30 ended
check 'the tampered release replaced nothing' cmp -s "$work/tampered-tarmelo" "$program"
check 'nor did the card call it installed' sh -c "! grep -qF 'Update installed' '$out/tampered.log'"

publish "$(next 1)" "$work/release.bin" --secret-key "$keys/update.key"
start good
check 'the card offers the signed release' \
  wait_until 90 reported good "Version $(next 1) is ready to install"
check '"Restart now" starts the new program file' wait_until 120 reported good '"restarted"'
progress() { grep -qE '"value":"[^"]*[0-9]+% - [0-9.]+ [KM]?B / [0-9.]+ MB"' "$out/good.log"; }
check 'the download showed its progress' progress
check 'the card said the update is installed' reported good 'Update installed! Restart to apply.'
check 'the program file is the signed release' cmp -s "$work/good-tarmelo" "$work/release.bin"
exit $failed

#!/usr/bin/env bash
# usage: desktop_entry_test.sh <program> <its build folder> <the build tree>
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
repo=$(cd "$here/../../.." && pwd)
program=$1
built=$2
tree=$3
entry=com.tarmelo.desktop.desktop
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# Nothing of the person's own desktop is read or changed.
export HOME=$work/home XDG_DATA_HOME=$work/home/data XDG_CONFIG_HOME=$work/home/config
export XDG_DATA_DIRS=$work/none XDG_CURRENT_DESKTOP=
mkdir -p "$HOME"

failed=0
check() { # check <what> <command...>
  local what=$1
  shift
  if "$@"; then echo "ok - $what"; else
    echo "not ok - $what"
    failed=1
  fi
}
png_size() { # the width and height a PNG file's header gives, as "WxH"
  od -An -j16 -N8 -tu1 "$1" | awk '{ print $1*16777216+$2*65536+$3*256+$4 "x" $5*16777216+$6*65536+$7*256+$8 }'
}
icons_complete() { # icons_complete <hicolor folder>
  local size
  for size in 16 24 32 48 64 128 256 512; do
    [ "$(png_size "$1/${size}x$size/apps/com.tarmelo.desktop.png")" = "${size}x$size" ] || return 1
  done
  grep -q '<svg' "$1/scalable/apps/com.tarmelo.desktop.svg"
}

check 'the built entry is valid' desktop-file-validate "$built/$entry"
check 'the entry handles tarmelo links' grep -qx 'MimeType=x-scheme-handler/tarmelo;' "$built/$entry"
check 'every icon size is rendered at its size' icons_complete "$built/icons/hicolor"

"$repo/scripts/register-desktop-entry.sh" "$program" "$built" >"$work/first.out" 2>&1
registered=$XDG_DATA_HOME/applications/$entry
check 'registering for the user says so' grep -q 'registered Tarmelo' "$work/first.out"
check 'the user entry is valid' desktop-file-validate "$registered"
check 'the user entry starts the built program with the link' \
  grep -qxF "Exec=\"$(realpath "$program")\" %u" "$registered"
check 'the icons are in the user icon theme' icons_complete "$XDG_DATA_HOME/icons/hicolor"
check 'the desktop database names the handler' \
  grep -q "x-scheme-handler/tarmelo=$entry" "$XDG_DATA_HOME/applications/mimeinfo.cache"
check 'GIO opens tarmelo links with Tarmelo' \
  sh -c "gio mime x-scheme-handler/tarmelo | grep -q 'Default application for .*: $entry'"
check 'xdg-mime names Tarmelo the default handler' \
  test "$(xdg-mime query default x-scheme-handler/tarmelo)" = "$entry"
"$repo/scripts/register-desktop-entry.sh" "$program" "$built" >"$work/second.out" 2>&1
check 'a second start changes nothing' test ! -s "$work/second.out"

cmake --install "$tree" --prefix "$work/prefix" >/dev/null
check 'the install step puts the entry beside the program' \
  test -x "$work/prefix/bin/tarmelo" -a -f "$work/prefix/share/applications/$entry"
check 'the installed entry is valid and starts the installed name' \
  sh -c "desktop-file-validate '$work/prefix/share/applications/$entry' && grep -qx 'Exec=tarmelo %u' '$work/prefix/share/applications/$entry'"
check 'the install step puts the icons into the theme' icons_complete "$work/prefix/share/icons/hicolor"
exit $failed

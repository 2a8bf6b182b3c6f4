#!/usr/bin/env bash
# Registers the built program with the desktop for the current user, without root: its desktop
# entry, which names it the handler of "tarmelo" links, and its icons under $XDG_DATA_HOME, and the
# handler as the default in $XDG_CONFIG_HOME/mimeapps.list. `make run` runs it at every start; only
# what changed is written.
# usage: register-desktop-entry.sh <program> <its build folder, holding the entry and icons/>
set -euo pipefail
program=$(realpath "$1")
built=$2
entry=com.tarmelo.desktop.desktop
data=${XDG_DATA_HOME:-$HOME/.local/share}

case "$program" in
*[\"\`\$\\]*)
  echo "register: the path $program cannot be written into a desktop entry; not registered" >&2
  exit 1
  ;;
esac

changed=
# put <source file or -> <destination>: writes the destination when its content differs.
put() {
  local next="$2.new"
  mkdir -p "$(dirname "$2")"
  if [ "$1" = - ]; then cat >"$next"; else cp "$1" "$next"; fi
  if cmp -s "$next" "$2"; then rm "$next"; else
    chmod 644 "$next"
    mv "$next" "$2"
    changed=1
  fi
}

sed "s|^Exec=tarmelo |Exec=\"$program\" |" "$built/$entry" | put - "$data/applications/$entry"
for icon in "$built"/icons/hicolor/*/apps/com.tarmelo.desktop.*; do
  put "$icon" "$data/icons/hicolor/${icon#"$built"/icons/hicolor/}"
done

if [ -n "$changed" ]; then
  command -v update-desktop-database >/dev/null && update-desktop-database -q "$data/applications"
  command -v xdg-mime >/dev/null && xdg-mime default "$entry" x-scheme-handler/tarmelo
  echo "run: registered Tarmelo with the desktop as the handler of tarmelo:// links ($data/applications/$entry)"
fi
exit 0

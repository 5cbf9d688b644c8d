#!/usr/bin/env bash
# The program's windows under a real X server and window manager (Xvfb and
# metacity): a dialog and a message box are transient for the main window
# and offer only moving and closing, never minimising, maximising or
# resizing; the main window can be minimised and maximised.
#   check_dialog_windows.sh TLVX
set -euo pipefail
work="$(mktemp -d)"
tlvx="$1"
wm=metacity
. "$(dirname "$0")/x_session.sh"
start_x "$wm"
mkdir "$work/books"
start_program "$work/books"

# The actions the window manager allows a window, once it has taken the
# window on (waiting up to 10 s for that).
actions() {
  local a
  for _ in $(seq 50); do
    a="$(xprop -id "$1" _NET_WM_ALLOWED_ACTIONS 2>/dev/null || true)"
    grep -q "_NET_WM_ACTION_" <<<"$a" && break
    sleep 0.2
  done
  echo "$a"
}

# A window of the program offers only moving and closing, and belongs to
# the main window.
check_dialog() {  # check_dialog ID WHAT
  local a
  a="$(actions "$1")"
  echo "$2: $a"
  check "$2 can be closed" grep -q _NET_WM_ACTION_CLOSE <<<"$a"
  for action in MINIMIZE MAXIMIZE_HORZ MAXIMIZE_VERT RESIZE; do
    check "$2 cannot $action" bash -c '! grep -q "_NET_WM_ACTION_$1\b" <<<"$2"' _ "$action" "$a"
  done
  check "$2 is transient for the main window" \
    grep -qi "window id # $(printf '0x%x' "$main")\$" <<<"$(xprop -id "$1" WM_TRANSIENT_FOR)"
}

main="$(window "TALLIVEX for Windows")"
a="$(actions "$main")"
echo "main window: $a"
for action in MINIMIZE MAXIMIZE_HORZ CLOSE; do
  check "the main window can $action" grep -q "_NET_WM_ACTION_$action" <<<"$a"
done

dialog="$(from_menu alt+f n "Create New Fund")"
check_dialog "$dialog" "the New Fund dialog"
xdotool windowactivate --sync "$dialog" >/dev/null 2>&1 || true
xdotool key Escape
sleep 0.5

box="$(from_menu alt+r o "Printing")" || box=""
if [ -z "$box" ]; then
  xdotool search --onlyvisible --name "" getwindowname %@ 2>/dev/null || true
  echo "FAILED: no message box"; fail=1
else
  check_dialog "$box" "the Proceed? box of Reports/Overview"
  xdotool windowactivate --sync "$box" >/dev/null 2>&1 || true
  xdotool key Escape
fi
[ "$fail" -eq 0 ] || { echo "--- program:"; cat "$work/tlvx.log"; }
exit "$fail"

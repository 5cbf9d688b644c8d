#!/usr/bin/env bash
# Under openbox, which offers to minimise any window whatever its hints
# (and minimises its owner with it): a modal dialog or message box that is
# minimised comes back at once with the main window, so that the program
# is never left hidden while it waits for an answer.
#   check_minimised_dialog.sh TLVX
set -euo pipefail
work="$(mktemp -d)"
tlvx="$1"
. "$(dirname "$0")/x_session.sh"
mkdir "$work/books"
start_x openbox
start_program "$work/books"
main="$(window "TALLIVEX for Windows")"

shown_again() {  # shown_again ID: the window and the main window are both shown within 5 s
  for _ in $(seq 25); do
    viewable "$1" && viewable "$main" && return 0
    sleep 0.2
  done
  return 1
}
minimise() {  # minimise ID WHAT
  xdotool windowminimize "$1" || true
  sleep 0.5
  check "$2 and the main window are shown again after a minimise" shown_again "$1"
}

dialog="$(from_menu alt+f n "Create New Fund")"
minimise "$dialog" "the New Fund dialog"
xdotool windowactivate --sync "$dialog" >/dev/null 2>&1 || true
xdotool key Escape
sleep 0.5
box="$(from_menu alt+r o "Printing")"
minimise "$box" "the Proceed? box of Reports/Overview"
xdotool windowactivate --sync "$box" >/dev/null 2>&1 || true
xdotool key Escape
[ "$fail" -eq 0 ] || { echo "--- program:"; cat "$work/tlvx.log"; }
exit "$fail"

#!/usr/bin/env bash
# The program's windows under a real X server and window manager (Xvfb and
# metacity): a dialog and a message box are transient for the main window
# and offer only moving and closing, never minimising, maximising or
# resizing; the main window can be minimised and maximised.
#   check_dialog_windows.sh TLVX
set -euo pipefail
# The program sees the suite's today, never the real date.
export TALLIVEX_TODAY=2026-12-22
tlvx="$1"
work="$(mktemp -d)"
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# Xvfb picks a free display and writes its number to fd 3.
exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
pids+=($!)
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(head -n1 "$work/display")"
metacity --replace >"$work/wm.log" 2>&1 &
pids+=($!)
# On a loaded machine (the whole suite at once) the window manager may take
# a while; without one every check below would fail for another reason.
wm=0
for _ in $(seq 300); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && { wm=1; break; }
  sleep 0.1
done
[ "$wm" -eq 1 ] || { echo "the window manager did not start"; cat "$work/wm.log"; exit 1; }

mkdir "$work/books"
printf '[windows]\ndevice=Journal,JOURNAL,print.journal\n' >"$work/win.ini"
(cd "$work/books" && HOME="$work" TALLIVEX_WININI="$work/win.ini" QT_QPA_PLATFORM=xcb \
  exec "$tlvx" --data-dir "$work/books") >"$work/tlvx.log" 2>&1 &
pids+=($!)

window() {  # window NAME: the id of the visible window of that name, waiting up to 10 s
  for _ in $(seq 50); do
    local id
    id="$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n1 || true)"
    if [ -n "$id" ]; then echo "$id"; return 0; fi
    sleep 0.2
  done
  echo "no window named $1" >&2
  return 1
}
# Opens a window through the main window's menu: ALT_KEY, then ITEM_KEY.
from_menu() {  # from_menu ALT_KEY ITEM_KEY NAME
  for _ in 1 2 3 4 5; do
    xdotool windowactivate --sync "$main" >/dev/null 2>&1 || true
    xdotool key "$1"
    sleep 0.5
    xdotool key "$2"
    if id="$(window "$3" 2>/dev/null)"; then echo "$id"; return 0; fi
    xdotool key Escape Escape
  done
  echo "the menu did not open $3" >&2
  return 1
}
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

fail=0
check() {  # check DESCRIPTION COMMAND...
  local what="$1"; shift
  if "$@"; then echo "ok: $what"; else echo "FAILED: $what"; fail=1; fi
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

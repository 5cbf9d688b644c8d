# The program under a real X server and window manager, for the desktop
# tests: sourced by them. Starts Xvfb and the window manager named in $wm
# (metacity or openbox), and gives helpers to find and open windows.
# Needs: $work (a scratch folder, removed by the caller), $tlvx.

# The program sees the suite's today, never the real date.
export TALLIVEX_TODAY=2026-12-22
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# The X server and the window manager keep the machine's clock when a run
# fakes it for the program (openbox under a faked clock leaves windows
# unmapped): the program's clock is what is tested, not theirs. A command,
# not a function, so that $! is the process itself (env execs it).
real_clock=(env -u LD_PRELOAD -u FAKETIME -u FAKETIME_SHARED)

start_x() {  # start_x WM
  # Xvfb picks a free display and writes its number to fd 3 once it is up.
  # Without -noreset it starts over whenever its last client leaves (the
  # first xprop below, each one waiting for the window manager): a client
  # connecting meanwhile, on a loaded machine, finds no server.
  exec 3>"$work/display"
  "${real_clock[@]}" Xvfb -displayfd 3 -noreset -screen 0 1280x1024x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
  pids+=($!)
  for _ in $(seq 300); do grep -q '^[0-9][0-9]*$' "$work/display" 2>/dev/null && break; sleep 0.1; done
  grep -q '^[0-9][0-9]*$' "$work/display" ||
    { echo "the X server did not start"; cat "$work/xvfb.log"; exit 1; }
  export DISPLAY=":$(head -n1 "$work/display")"
  xprop -root >/dev/null 2>&1 ||
    { echo "the X server on $DISPLAY does not answer"; cat "$work/xvfb.log"; exit 1; }
  case "$1" in
    openbox) "${real_clock[@]}" openbox --sm-disable >"$work/wm.log" 2>&1 & ;;
    *) "${real_clock[@]}" metacity --replace >"$work/wm.log" 2>&1 & ;;
  esac
  pids+=($!)
  # On a loaded machine (the whole suite at once) the window manager may take
  # a while; without one every check would fail for another reason.
  local up=0
  for _ in $(seq 300); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && { up=1; break; }
    sleep 0.1
  done
  [ "$up" -eq 1 ] || { echo "the window manager did not start"; cat "$work/wm.log"; exit 1; }
  wm_takes_windows
}

# A window manager announces itself before its event loop runs. Openbox
# reads the events that come in meanwhile but leaves them queued until the
# next one arrives, so a window mapped then (a program started at once, or
# on a loaded machine) stays unmapped and unmanaged. A probe window shows
# when the loop runs: while it is not taken on, a change to a root window
# property gives the window manager an event to wake up to. The program is
# started only after that, as on a desktop whose window manager is up.
wm_takes_windows() {
  "${real_clock[@]}" xev -name tlvx-wm-probe -geometry 10x10+0+0 >/dev/null 2>&1 &
  local probe=$! taken=0 i
  for i in $(seq 300); do
    xdotool search --onlyvisible --name '^tlvx-wm-probe$' >/dev/null 2>&1 && { taken=1; break; }
    xprop -root -f _TLVX_WM_WAKE 32c -set _TLVX_WM_WAKE "$i" 2>/dev/null || true
    sleep 0.1
  done
  kill "$probe" 2>/dev/null || true
  wait "$probe" 2>/dev/null || true
  [ "$taken" -eq 1 ] || { echo "the window manager does not take windows on"; cat "$work/wm.log"; exit 1; }
}

start_program() {  # start_program BOOKS [ENV=VALUE...]: the program on the books, in the background
  local books="$1"; shift
  printf '[windows]\ndevice=Journal,JOURNAL,print.journal\n' >"$work/win.ini"
  (cd "$books" && exec env HOME="$work" TALLIVEX_WININI="$work/win.ini" QT_QPA_PLATFORM=xcb "$@" \
    "$tlvx" --data-dir "$books") >"$work/tlvx.log" 2>&1 &
  pids+=($!)
}

window() {  # window NAME: the id of the visible window of that name, waiting up to 10 s
  for _ in $(seq 50); do
    local id
    id="$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n1 || true)"
    if [ -n "$id" ]; then echo "$id"; return 0; fi
    sleep 0.2
  done
  echo "no window named $1" >&2
  [ -s "$work/tlvx.log" ] && sed 's/^/  tlvx: /' "$work/tlvx.log" >&2
  for w in $(xdotool search --name . 2>/dev/null); do
    echo "  window $w: $(xdotool getwindowname "$w" 2>/dev/null) $(xwininfo -id "$w" | grep 'Map State')" >&2
  done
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
viewable() {  # viewable ID: the window is mapped and shown
  xwininfo -id "$1" 2>/dev/null | grep -q "Map State: IsViewable"
}

fail=0
check() {  # check DESCRIPTION COMMAND...
  local what="$1"; shift
  if "$@"; then echo "ok: $what"; else echo "FAILED: $what"; fail=1; fi
}

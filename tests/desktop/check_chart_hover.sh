#!/usr/bin/env bash
# The chart under a real X server and window manager: the pointer moved
# over the plot (real motion events, as a mouse makes them) brings up a
# tool tip window beside it, with the day's values.
#   check_chart_hover.sh TLVX WM      (WM: metacity or openbox)
set -euo pipefail
work="$(mktemp -d)"
tlvx="$1"
wm="$2"
. "$(dirname "$0")/x_session.sh"

# Books with a fund bought twice.
mkdir "$work/books"
cat >"$work/make.script" <<'SCRIPT'
menu 102
type 101 "abc"
click 1
menu 101
file "!abc.dbf"
click 203
set 701 "01/05/26"
type 702 "1000"
type 703 "10"
click 1
click 203
set 701 "06/02/26"
type 702 "1500"
type 703 "12"
click 1
click 2
SCRIPT
(cd "$work/books" && "$tlvx" --replay "$work/make.script") >"$work/make.log" 2>&1 ||
  { cat "$work/make.log"; exit 1; }

start_x "$wm"
start_program "$work/books"
main="$(window "TALLIVEX for Windows")"
chart="$(from_menu alt+a c "Chart")"
xdotool windowactivate --sync "$chart" >/dev/null 2>&1 || true
eval "$(xdotool getwindowgeometry --shell "$chart")"

# The tool tip windows shown now, each as "ID X Y" (read at once: a tool
# tip may go any moment).
tips() {
  xwininfo -root -children | awk '/^ +0x/ {print $1}' | while read -r id; do
    xprop -id "$id" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q _NET_WM_WINDOW_TYPE_TOOLTIP ||
      continue
    xwininfo -id "$id" 2>/dev/null | awk -v id="$id" '
      /Absolute upper-left X/ {x = $4} /Absolute upper-left Y/ {y = $4}
      /Map State: IsViewable/ {shown = 1}
      END {if (shown) print id, x, y}'
  done
}
check "no tool tip before the pointer comes" test -z "$(tips)"
# Into the main chart's plot: the chart control spans 190..926 x 10..438
# pixels of the dialog, its main chart the upper part.
px=$((X + 600)); py=$((Y + 150))
tip=""
for _ in $(seq 20); do
  xdotool mousemove "$px" "$py"
  sleep 0.2
  xdotool mousemove "$((px + 3))" "$py"
  sleep 0.3
  tip="$(tips | sed -n 1p)"
  [ -n "$tip" ] && break
done
check "a tool tip window comes up over the plot" test -n "$tip"
if [ -n "$tip" ]; then
  read -r _ tx ty <<<"$tip"
  echo "pointer at $px,$py; tool tip at $tx,$ty"
  check "the tool tip is beside the pointer" \
    test "$((tx - px))" -ge -400 -a "$((tx - px))" -le 100 -a "$((ty - py))" -ge -300 -a "$((ty - py))" -le 100
fi
# Away from the chart, it goes.
xdotool mousemove "$((X + 40))" "$((Y + 500))"
gone=1
for _ in $(seq 20); do
  [ -z "$(tips)" ] && { gone=0; break; }
  sleep 0.2
done
check "the tool tip goes when the pointer leaves" test "$gone" -eq 0
[ "$fail" -eq 0 ] || { echo "--- program:"; cat "$work/tlvx.log"; }
exit "$fail"

#!/usr/bin/env bash
# Runs a command on an X server (Xvfb, metacity) with a session bus and the
# accessibility bus, as a desktop with a screen reader has them, and Qt's
# accessibility on; TLVX_ATSPI=1 tells the tests so.
#   with_accessibility_bus.sh COMMAND [ARGUMENT...]
set -euo pipefail
if [ -z "${DBUS_SESSION_BUS_ADDRESS:-}" ] || [ -z "${TLVX_IN_BUS:-}" ]; then
  # The bus launcher puts the accessibility bus's socket at one path under
  # the user's runtime (or cache) folder, and removes it when it goes: runs
  # side by side, or one starting as the last one's launcher ends, would
  # share it and lose it. Each run has folders of its own, made before the
  # session bus starts, since the launcher it starts inherits its settings.
  work="$(mktemp -d)"
  mkdir -m 700 "$work/runtime" "$work/home"
  exec env TLVX_IN_BUS=1 TLVX_BUS_WORK="$work" HOME="$work/home" XDG_RUNTIME_DIR="$work/runtime" \
    XDG_CACHE_HOME="$work/home/.cache" XDG_CONFIG_HOME="$work/home/.config" \
    XDG_DATA_HOME="$work/home/.local/share" dbus-run-session -- "$0" "$@"
fi
work="$TLVX_BUS_WORK"
tlvx=""
. "$(dirname "$0")/x_session.sh"
start_x metacity
# The bus launcher is started by the session bus when asked; asking once
# here makes sure it runs before the program looks for it.
dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress \
  >/dev/null
export QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 TLVX_ATSPI=1
"$@"

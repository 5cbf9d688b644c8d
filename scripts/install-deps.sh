#!/usr/bin/env bash
# Installs what building and testing TALLIVEX needs, from Debian's packages.
# Only missing packages are installed; sudo is used when not root.
set -euo pipefail

packages=(
  build-essential cmake pkg-config
  qt6-base-dev qt6-qpa-plugins libgl-dev fonts-dejavu-core
  qt6-charts-dev libqt6opengl6-dev libboost-math-dev
  googletest libgtest-dev libgmock-dev libbenchmark-dev libsqlite3-dev libcsv-dev libofx-dev libzip-dev
  python3 python3-dbfread libdbd-xbase-perl faketime poppler-utils vncsnapshot
  xvfb metacity openbox xdotool x11-utils
  at-spi2-core dbus dbus-x11 python3-pyatspi gir1.2-atspi-2.0
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
echo "Installing: ${missing[*]}"
"${sudo_cmd[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"

#!/usr/bin/env bash
# The Debian package: cpack -G DEB builds it from the build tree; unpacked
# into a scratch root it holds the program, its help, desktop entry and icon,
# names its dependencies, tells its version and runs a scripted session
# that opens the help.
#   check_deb_package.sh BUILD_DIR
set -euo pipefail
# The program sees the suite's today, never the real date.
export TALLIVEX_TODAY=2026-12-22
build="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/out" >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log"; echo "cpack failed"; exit 1; }
deb="$(ls "$work"/out/tallivex_*.deb)"
dpkg -x "$deb" "$work/root"

fail=0
check() {  # check DESCRIPTION COMMAND...
  local what="$1"; shift
  if "$@"; then echo "ok: $what"; else echo "FAILED: $what"; fail=1; fi
}
depends="$(dpkg-deb -f "$deb" Depends)"
echo "Depends: $depends"
for package in libqt6widgets6 libqt6gui6 libqt6printsupport6 libqt6network6 qt6-qpa-plugins \
               fonts-dejavu-core libc6; do
  check "depends on $package" grep -q "$package" <<<"$depends"
done
description="$(dpkg-deb -f "$deb" Description)"
echo "Description: $description"
check "the description's lines are its own text" \
  bash -c '! grep -q "^ *;" <<<"$1" && [ "$(wc -l <<<"$1")" -eq 5 ]' _ "$description"
for file in usr/bin/tlvx usr/share/tallivex/tlvx.hlp usr/share/applications/tallivex.desktop \
            usr/share/icons/hicolor/scalable/apps/tallivex.svg; do
  check "holds /$file" test -f "$work/root/$file"
done
check "the desktop entry starts it in the books folder" \
  grep -qx "Exec=tlvx --books" "$work/root/usr/share/applications/tallivex.desktop"

tlvx="$work/root/usr/bin/tlvx"
version="$("$tlvx" --version)"
check "tlvx --version says TALLIVEX ($version)" grep -qx "TALLIVEX [0-9.]*" <<<"$version"

mkdir "$work/books"
transcript="$(cd "$work/books" && HOME="$work" TALLIVEX_WININI="$work/win.ini" \
  "$tlvx" --replay - <<'SCRIPT'
menu 102
type 101 "income"
click 1
menu 103
expect rows 201 1
click 2
menu 107
SCRIPT
)"
echo "$transcript"
check "the replay ends well" grep -qx "exit 0" <<<"$transcript"
check "the help is found in the package" grep -q '^help "tlvx.hlp" HELP_INDEX$' <<<"$transcript"
check "no help error" bash -c '! grep -q "^help-error" <<<"$1"' _ "$transcript"
check "the books were made" test -f "$work/books/!income.dbf"
exit "$fail"

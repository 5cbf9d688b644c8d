#!/usr/bin/env bash
# Builds TALLIVEX and starts it in the current directory (where its data
# files live). Arguments are passed on to the program.
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
"$top/scripts/build.sh" tlvx
exec "${TLVX_BUILD_DIR:-$top/build}/tlvx" "$@"

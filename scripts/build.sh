#!/usr/bin/env bash
# Configures and builds TALLIVEX in build/ (or $TLVX_BUILD_DIR). Arguments
# name the targets to build (all of them when none are given).
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
build="${TLVX_BUILD_DIR:-$top/build}"
"$top/scripts/install-deps.sh"
cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTLVX_WERROR="${TLVX_WERROR:-OFF}" >/dev/null
targets=()
for t in "$@"; do targets+=(--target "$t"); done
cmake --build "$build" -j "$(nproc)" "${targets[@]}"

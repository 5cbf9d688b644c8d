#!/usr/bin/env bash
# Builds TALLIVEX and its tests under AddressSanitizer and
# UndefinedBehaviorSanitizer as a debug build (the library's asserts on), in
# build-san/ (or $TLVX_SAN_BUILD_DIR), and runs the suite there: any finding
# fails the test that met it. Arguments go to ctest (`-LE crash`, `-R Name`).
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
build="${TLVX_SAN_BUILD_DIR:-$top/build-san}"
"$top/scripts/install-deps.sh"
cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=Debug -DTLVX_SANITIZE=ON -DTLVX_BUILD_BENCH=OFF \
  -DTLVX_WERROR="${TLVX_WERROR:-OFF}" >/dev/null
cmake --build "$build" -j "$(nproc)"

# The programs the tests start inherit these too. A leak is a finding; the
# suppressions name the system libraries' caches kept for the process's life.
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:detect_stack_use_after_return=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$top/tests/sanitizers/lsan.supp:print_suppressions=0"
cd "$build"
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$(nproc)" "$@"

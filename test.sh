#!/usr/bin/env bash
# Installs what is missing, then builds and runs every test twice, a normal
# build and an AddressSanitizer + UndefinedBehaviorSanitizer build, and the
# browser build's test in headless Chromium with real touch events.
set -uo pipefail
cd "$(dirname "$0")"
source tools/install_packages.sh
ensure_packages build test bench || exit 1

status=0
run_suite() {
  local preset="$1"
  echo "=== $preset build ==="
  if ! cmake --preset "$preset" -DBUILD_TESTING=ON >/dev/null; then
    echo "configure ($preset) failed"
    status=1
    return
  fi
  if ! cmake --build --preset "$preset"; then
    echo "build ($preset) failed"
    status=1
    return
  fi
  if ! ctest --preset "$preset"; then
    status=1
  fi
}

export ASAN_OPTIONS="abort_on_error=0:detect_leaks=1:strict_string_checks=1"
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

run_suite release
run_suite asan

echo "=== web build ==="
if ! ./web.sh --test; then
  echo "browser build or its test failed"
  status=1
fi

if [ "$status" -eq 0 ]; then
  echo "All tests passed in both builds and in the browser."
else
  echo "Some tests FAILED."
fi
exit "$status"

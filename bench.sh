#!/usr/bin/env bash
# Builds the release game and runs its benchmarks; ends with "budgets: N of M met".
# The real game is started in a private X server (Xvfb) for the start-up and
# idle figures. Extra arguments go to the benchmark binary, for example
#   ./bench.sh --benchmark_filter=BusiestFrame
set -euo pipefail
cd "$(dirname "$0")"
source tools/install_packages.sh
ensure_packages build bench
cmake --preset release >/dev/null
cmake --build --preset release --target vardelhold vardelhold-bench

work="$(mktemp -d)"
xvfb_pid=""
cleanup() {
  if [ -n "$xvfb_pid" ]; then
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT

source tools/private_xvfb.sh
if ! start_private_xvfb "$work"; then
  echo "$xvfb_error; the window figures are not taken" >&2
  unset DISPLAY
fi

# The benchmarks themselves draw off screen and play no sound.
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy build/bin/vardelhold-bench "$@"

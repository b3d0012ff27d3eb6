#!/usr/bin/env bash
# Builds the release game and runs its benchmarks; ends with "budgets: N of M met".
# The real game is started in private X servers (Xvfb) for the start-up,
# idle and tour figures: one of 1280x800 (DISPLAY) and one of 2560x1440
# (VARDELHOLD_DISPLAY_2560x1440), where the tour of every scene is taken at
# each size. Extra arguments go to the benchmark binary, for example
#   ./bench.sh --benchmark_filter=BusiestFrame
set -euo pipefail
cd "$(dirname "$0")"
source tools/install_packages.sh
ensure_packages build bench
cmake --preset release >/dev/null
cmake --build --preset release --target vardelhold vardelhold-bench vardelhold-real-tour

work="$(mktemp -d)"
xvfb_pid=""
large_pid=""
cleanup() {
  for pid in "$xvfb_pid" "$large_pid"; do
    if [ -n "$pid" ]; then
      kill "$pid" 2>/dev/null || true
      wait "$pid" 2>/dev/null || true
    fi
  done
  rm -rf "$work"
}
trap cleanup EXIT

source tools/private_xvfb.sh
mkdir "$work/large"
if start_private_xvfb "$work/large" 2560x1440; then
  large_pid="$xvfb_pid"
  export VARDELHOLD_DISPLAY_2560x1440="$DISPLAY"
else
  echo "$xvfb_error; the figures at 2560x1440 are not taken" >&2
fi
xvfb_pid=""
if ! start_private_xvfb "$work"; then
  echo "$xvfb_error; the window figures are not taken" >&2
  unset DISPLAY
fi

# The benchmarks themselves draw off screen and play no sound; the games
# they start choose their own drivers.
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy build/bin/vardelhold-bench "$@"

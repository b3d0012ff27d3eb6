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

# A display number Xvfb picks itself (-displayfd), so runs side by side never collide.
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 1 100); do
  [ -s "$work/display" ] && break
  sleep 0.1
done
if [ -s "$work/display" ]; then
  export DISPLAY=":$(head -n 1 "$work/display")"
else
  echo "Xvfb did not start; the idle figures are not taken" >&2
  unset DISPLAY
fi

# The benchmarks themselves draw off screen and play no sound.
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy build/bin/vardelhold-bench "$@"

#!/usr/bin/env bash
# Builds the release game and runs its benchmarks; ends with "budgets: N of M met".
# The real game is started in private X servers (Xvfb) for the start-up,
# idle and tour figures: one of 1280x800 (DISPLAY) and one of 2560x1440
# (VARDELHOLD_DISPLAY_2560x1440), where the tour of every scene is taken at
# each size; the browser build's figures are taken in headless Chromium.
# Extra arguments go to the benchmark binary, for example
#   ./bench.sh --benchmark_filter=BusiestFrame   (no browser benchmarks)
#   ./bench.sh --benchmark_filter=Web            (only the browser's)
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

# The browser build's benchmarks in headless Chromium (bench/web/web_bench.mjs),
# unless a filter leaves them out; their figures are judged with the rest.
# Without chromium, or when the web build fails, they count as not measured.
# VARDELHOLD_WEB_BENCH_MINUTES sets the length of its arcade memory run (10).
# Lighthouse (pinned in bench/web/package.json, kept apart from the tests'
# runner) times the first visit as its phone sees it, three runs.
figures=()
filter="$(printf '%s\n' "$@" | sed -n 's/^--benchmark_filter=//p' | tail -n 1)"
if [ -z "$filter" ] || grep -q 'Web' <<<"$filter"; then
  web_figures="$work/web_figures.json"
  figures=(--figures "$web_figures")
  if ./web.sh --build >"$work/web_build.log" 2>&1; then
    (cd tests/web && npm ci --no-audit --no-fund --ignore-scripts --silent) &&
      (cd bench/web && npm ci --no-audit --no-fund --ignore-scripts --silent) &&
      node bench/web/web_bench.mjs build-web/site "$web_figures" --minutes "${VARDELHOLD_WEB_BENCH_MINUTES:-10}" ||
      echo "the browser benchmarks did not finish; their figures count as not measured" >&2
  else
    tail -n 20 "$work/web_build.log" >&2
    echo "the browser build failed; its figures count as not measured" >&2
  fi
fi

# The benchmarks themselves draw off screen and play no sound; the games
# they start choose their own drivers.
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy build/bin/vardelhold-bench "${figures[@]}" "$@"

#!/usr/bin/env bash
# Builds the release game and runs its benchmarks; ends with "budgets: N of M met".
set -euo pipefail
cd "$(dirname "$0")"
source tools/install_packages.sh
ensure_packages build bench
cmake --preset release >/dev/null
cmake --build --preset release --target vardelhold-bench
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy build/bin/vardelhold-bench "$@"

#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it full screen.
set -euo pipefail
cd "$(dirname "$0")"
source tools/install_packages.sh
ensure_packages build
cmake --preset release -DBUILD_TESTING=OFF
cmake --build --preset release
exec build/bin/vardelhold

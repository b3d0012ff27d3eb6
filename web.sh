#!/usr/bin/env bash
# The browser build: installs what is missing, builds the game into
# build-web/site and serves it on http://localhost:8080/ (VARDELHOLD_WEB_PORT
# for another port).
#   ./web.sh           build and serve
#   ./web.sh --build   only build
#   ./web.sh --test    build and run the browser tests (tests/web/run.sh)
set -euo pipefail
cd "$(dirname "$0")"
mode="${1:-serve}"
case "$mode" in
  serve|--build|--test) ;;
  *) echo "usage: ./web.sh [--build | --test]" >&2; exit 2 ;;
esac

source tools/install_packages.sh
ensure_packages web

# SQLite is compiled into the module from its amalgamation, fetched and checked here.
sqlite_source="$(tools/web/fetch_sqlite.sh build-web/sqlite)"
# Debian's emscripten finds its node modules (acorn) only there.
export NODE_PATH=/usr/share/nodejs
cmake --preset web -DVARDELHOLD_SQLITE_SOURCE="$PWD/$sqlite_source"
cmake --build --preset web

site="build-web/site"
echo "Built $site: $(du -h "$site/index.wasm" | cut -f1) index.wasm, $(du -h "$site/index.js" | cut -f1) index.js"
case "$mode" in
  --build) exit 0 ;;
  --test) exec tests/web/run.sh "$site" ;;
esac
port="${VARDELHOLD_WEB_PORT:-8080}"
echo "Vardelhold is at http://localhost:$port/ (Ctrl-C stops it)"
exec python3 -m http.server "$port" --bind 127.0.0.1 --directory "$site"

#!/usr/bin/env bash
# The browser tests, against a built site (./web.sh --test builds it first).
#   tests/web/run.sh [SITE_FOLDER]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
site="$(cd "${1:-$here/../../build-web/site}" && pwd)"
if [ ! -f "$site/index.wasm" ]; then
  echo "No browser build in $site: run ./web.sh --build first" >&2
  exit 1
fi
cd "$here"
# Exactly the pinned test runner; it never downloads a browser (Debian's chromium is used).
npm ci --no-audit --no-fund --ignore-scripts --silent
# Every *_test.mjs, each in its own browser; all run, then the first failure decides.
status=0
for test in *_test.mjs; do
  echo "== $test"
  node "$test" "$site" || status=1
done
exit "$status"

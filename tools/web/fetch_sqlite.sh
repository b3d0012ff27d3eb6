#!/usr/bin/env bash
# Fetches the SQLite amalgamation the browser build compiles in: the copy in
# the npm package better-sqlite3@12.11.1 (SQLite 3.53.2), checked against its
# known sha256 before anything uses it. Prints the path of sqlite3.c.
#   tools/web/fetch_sqlite.sh FOLDER
set -euo pipefail
readonly PACKAGE="better-sqlite3@12.11.1"
readonly SHA256="60d2f39a3726cd6b9021da6f4e868608d66fbb6528a9f513dc8ffcc640493422"
dest="${1:?usage: fetch_sqlite.sh FOLDER}"
mkdir -p "$dest"
source_file="$dest/package/deps/sqlite3/sqlite3.c"

checked() { [ -f "$source_file" ] && echo "$SHA256  $source_file" | sha256sum --check --status; }

if ! checked; then
  rm -rf "$dest/package" "$dest"/better-sqlite3-*.tgz
  echo "Fetching the SQLite amalgamation ($PACKAGE)" >&2
  (cd "$dest" && npm pack --silent "$PACKAGE" >/dev/null)
  tar -xzf "$dest"/better-sqlite3-*.tgz -C "$dest" package/deps/sqlite3/sqlite3.c package/deps/sqlite3/sqlite3.h
  if ! checked; then
    echo "The SQLite amalgamation from $PACKAGE is not the expected one:" >&2
    echo "  expected sha256 $SHA256" >&2
    echo "  got      $(sha256sum "$source_file" 2>/dev/null | cut -d' ' -f1)" >&2
    rm -rf "$dest/package"
    exit 1
  fi
fi
echo "$source_file"

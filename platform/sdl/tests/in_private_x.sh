#!/usr/bin/env bash
# Runs a test program in an X server of its own (Xvfb, with Mesa's OpenGL),
# so tests of the window's renderers need no display of the machine's.
# Usage: in_private_x.sh PROGRAM [ARGS...]
set -u
work=$(mktemp -d "${TMPDIR:-/tmp}/vardelhold-x.XXXXXX") || { echo "cannot make a temporary folder" >&2; exit 1; }
xvfb_pid=""
cleanup() {
  if [ -n "$xvfb_pid" ]; then
    kill "$xvfb_pid" 2>/dev/null
    wait "$xvfb_pid" 2>/dev/null
  fi
  rm -rf "$work"
}
trap cleanup EXIT
source "$(dirname "$0")/../../../tools/private_xvfb.sh"
start_private_xvfb "$work" || { echo "$xvfb_error" >&2; exit 1; }
# X11's and Mesa's own leftovers at exit are not the game's (as in the smoke tests).
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy "$@"

#!/usr/bin/env bash
# Runs a test program in an X server of its own (Xvfb, with Mesa's OpenGL),
# so tests of the window's renderers need no display of the machine's.
# Usage: in_private_x.sh PROGRAM [ARGS...]
set -u
source "$(dirname "$0")/../../../tools/private_xvfb.sh"
private_xvfb_for_this_script vardelhold-x || {
  echo "$xvfb_error" >&2
  exit 1
}
# X11's and Mesa's own leftovers at exit are not the game's (as in the smoke tests).
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy "$@"

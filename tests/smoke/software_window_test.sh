#!/usr/bin/env bash
# Drawn in software, the game shows its picture in the window itself: no
# OpenGL driver is loaded behind it (SDL would otherwise show the software
# picture through an OpenGL renderer of its own, on a software GL a copy and
# a texture of the whole screen besides).
#
# Usage: software_window_test.sh GAME_BINARY
set -u

game=${1:-}
fail() {
  echo "software window test FAILED: $*" >&2
  [ -n "${work:-}" ] && [ -s "$work/game.log" ] && tail -n 20 "$work/game.log" >&2
  exit 1
}
[ -x "$game" ] || fail "usage: $0 GAME_BINARY"
command -v Xvfb >/dev/null || fail "Xvfb not found (Debian package xvfb)"

game_pid=""
source "$(dirname "$0")/../../tools/private_xvfb.sh"
private_xvfb_for_this_script vardelhold-software || fail "$xvfb_error"
stop_game() {
  [ -n "$game_pid" ] && kill -9 "$game_pid" 2>/dev/null && wait "$game_pid" 2>/dev/null
}
trap 'stop_game; end_private_xvfb' EXIT
export HOME="$work/home" XDG_DATA_HOME="$work/data"
mkdir -p "$HOME" "$XDG_DATA_HOME"
export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=x11 SDL_RENDER_DRIVER=software
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"  # X11's own leftovers, as in smoke_test.sh

"$game" >"$work/game.log" 2>&1 &
game_pid=$!
# Until the game says it draws (its debug log), and a moment for the first pictures.
for _ in $(seq 1 300); do
  grep -q "drawing with" "$work/game.log" 2>/dev/null && break
  kill -0 "$game_pid" 2>/dev/null || fail "the game exited during start-up"
  sleep 0.1
done
grep -q "drawing with software" "$work/game.log" || fail "the game did not say it draws in software"
sleep 2
kill -0 "$game_pid" 2>/dev/null || fail "the game exited after its first pictures"
loaded=$(grep -oE '[^/ ]*(libGLX_mesa|libGL\.so|_dri\.so|libLLVM)[^ ]*' "/proc/$game_pid/maps" | sort -u | tr '\n' ' ')
[ -z "$loaded" ] || fail "an OpenGL driver is loaded behind the software picture: $loaded"
echo "software window test passed"

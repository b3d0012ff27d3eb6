#!/usr/bin/env bash
# Starts the real game in a private X server, checks that it runs and has made
# its data file, optionally takes a screenshot, then closes the window the way
# a window manager would and expects a clean exit.
#
# Usage: smoke_test.sh GAME_BINARY [SCREENSHOT.png]
# Needs: Xvfb (xvfb), python3 (wm_close.py), import (imagemagick) for the screenshot.
set -u

game=${1:-}
shot=${2:-}
here=$(cd "$(dirname "$0")" && pwd)
startup_seconds=4
exit_seconds=15

fail() {
  echo "smoke test FAILED: $*" >&2
  if [ -n "${work:-}" ] && [ -s "$work/game.log" ]; then
    echo "--- game output ---" >&2
    tail -n 40 "$work/game.log" >&2
  fi
  exit 1
}

[ -n "$game" ] || fail "usage: $0 GAME_BINARY [SCREENSHOT.png]"
[ -x "$game" ] || fail "$game is not an executable"
command -v Xvfb >/dev/null || fail "Xvfb not found (Debian package xvfb)"
command -v python3 >/dev/null || fail "python3 not found"
if [ -n "$shot" ]; then
  command -v import >/dev/null || fail "import not found (Debian package imagemagick)"
fi

game_pid=""
source "$(dirname "$0")/../../tools/private_xvfb.sh"
private_xvfb_for_this_script vardelhold-smoke || fail "$xvfb_error"
stop_game() {
  if [ -n "$game_pid" ] && kill -0 "$game_pid" 2>/dev/null; then kill -9 "$game_pid" 2>/dev/null; fi
}
trap 'stop_game; end_private_xvfb' EXIT

# A fresh home, so the game's data goes where this test can see it and
# nothing of the user's is touched.
export HOME="$work/home"
export XDG_DATA_HOME="$work/data"
mkdir -p "$HOME" "$XDG_DATA_HOME"
export SDL_AUDIODRIVER=dummy
export SDL_VIDEODRIVER=x11
# For a sanitizer build: SDL's X11 backend, Mesa and libdbus leave a few
# hundred bytes behind at exit (a bare SDL window program does the same), in
# libraries unloaded before the leak report can name them. Memory errors are
# still caught here; the game's own leaks are the unit tests' business.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

"$game" >"$work/game.log" 2>&1 &
game_pid=$!

sleep "$startup_seconds"
if ! kill -0 "$game_pid" 2>/dev/null; then
  wait "$game_pid"
  fail "the game exited during start-up with status $?"
fi

db="$XDG_DATA_HOME/Vardelhold/Vardelhold/Vardelhold.db"
# A sanitizer build on a busy machine starts slowly: give the file time to come.
for _ in $(seq 1 200); do
  [ -f "$db" ] && break
  kill -0 "$game_pid" 2>/dev/null || break
  sleep 0.1
done
[ -f "$db" ] || fail "no data file at $db"

if [ -n "$shot" ]; then
  import -display "$DISPLAY" -window root "$shot" || fail "cannot take a screenshot into $shot"
fi

# F11 twice: to a window and back to full screen, covering the display again.
if command -v xdotool >/dev/null; then
  win="$(xdotool search --name '^Vardelhold$' | head -1)"
  if [ -n "$win" ]; then
    geometry() { xdotool getwindowgeometry "$win" | awk '/Geometry/ {print $2}'; }
    # A sanitizer build may take a moment to get to the key: wait for it.
    xdotool key --window "$win" F11
    for _ in $(seq 1 50); do windowed="$(geometry)"; [ "$windowed" = "1024x600" ] && break; sleep 0.1; done
    xdotool key --window "$win" F11
    for _ in $(seq 1 50); do full="$(geometry)"; [ "$full" != "1024x600" ] && break; sleep 0.1; done
    [ "$windowed" = "1024x600" ] || fail "F11 gave a window of $windowed, not 1024x600"
    [ "$full" != "1024x600" ] || fail "F11 did not go back to full screen"
    kill -0 "$game_pid" 2>/dev/null || fail "the game died on F11"
  fi
fi

python3 "$here/wm_close.py" Vardelhold || fail "could not ask the game's window to close"

status=""
for _ in $(seq 1 $((exit_seconds * 10))); do
  if ! kill -0 "$game_pid" 2>/dev/null; then
    wait "$game_pid"
    status=$?
    break
  fi
  sleep 0.1
done
if [ -z "$status" ]; then
  fail "the game was still running ${exit_seconds}s after its window was asked to close"
fi
game_pid=""
[ "$status" -eq 0 ] || fail "the game exited with status $status after closing its window"

echo "smoke test passed: ran ${startup_seconds}s, made $db, closed cleanly${shot:+, screenshot $shot}"
exit 0

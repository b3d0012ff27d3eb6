#!/usr/bin/env bash
# Starts the real game on a copy of its files with one of them damaged, on
# SDL's dummy screen (no display, so no message box waits), and expects it to
# end at once with a non-zero status and the damaged file named on stderr;
# a damaged copy of the game's own font must not stop it, only be logged.
#
# The game finds its files beside its binary (../share/vardelhold/assets), so
# the binary is copied next to the copied assets.
#
# Usage: damaged_install_test.sh GAME_BINARY ASSET_DIR
set -u

game=${1:-}
assets=${2:-}
[ -x "$game" ] || { echo "usage: $0 GAME_BINARY ASSET_DIR" >&2; exit 2; }
[ -f "$assets/classes.json" ] || { echo "no assets at $assets" >&2; exit 2; }

work=$(mktemp -d "${TMPDIR:-/tmp}/vardelhold-damaged.XXXXXX") || exit 1
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/bin" "$work/home"
cp "$game" "$work/bin/vardelhold"

# No display to show a box on, and none of the user's data touched.
unset DISPLAY WAYLAND_DISPLAY
export HOME="$work/home" XDG_DATA_HOME="$work/data"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy

failed=0
# damage: a shell command run in the assets copy; then the status wanted
# ("fails" or "runs") and a text stderr must show.
check() {
  local name=$1 damage=$2 want=$3 shows=$4
  rm -rf "$work/share"
  mkdir -p "$work/share/vardelhold"
  cp -r "$assets" "$work/share/vardelhold/assets"
  (cd "$work/share/vardelhold/assets" && eval "$damage")
  timeout 120 "$work/bin/vardelhold" --quit-after-first-frame >"$work/out.log" 2>&1
  local status=$?
  local why=""
  if [ "$status" -eq 124 ]; then
    why="still running after 120 s"
  elif [ "$want" = fails ] && [ "$status" -eq 0 ]; then
    why="exited with status 0"
  elif [ "$want" = runs ] && [ "$status" -ne 0 ]; then
    why="exited with status $status"
  elif ! grep -qF -- "$shows" "$work/out.log"; then
    why="stderr does not show \"$shows\""
  fi
  if [ -n "$why" ]; then
    echo "FAILED: $name: $why" >&2
    sed 's/^/  | /' "$work/out.log" >&2
    failed=1
  else
    echo "ok: $name"
  fi
}

junk='head -c 400 /dev/urandom >'
check "random bytes in a layout" "$junk layouts/arcade.json" fails "layouts/arcade.json"
check "a class without art" "rm art/title_left.svg" fails "title_left"
check "random bytes in the catalogue" "$junk classes.json" fails "classes.json"
# Files still valid JSON, yet the game could not go on.
check "a scene's layout deleted" "rm layouts/select_game.json" fails 'no layout for scene "Select Game"'
check "two layouts for one scene" "sed -i 's/\"scene\": \"Credits\"/\"scene\": \"Main Menu\"/' layouts/credits.json" \
  fails 'lays out scene "Main Menu"'
check "a button the main menu needs" "sed -i 's/\"btn_story\"/\"btn_gone\"/' layouts/main_menu.json" fails \
  'places no object "btn_story"'
check "a text size out of range" "sed -i '0,/\"size\": 28/s//\"size\": 1e10/' layouts/tutorial_1.json" fails \
  "layouts/tutorial_1.json"
check "a damaged copy of the game's font" "mkdir -p fonts && $junk fonts/DejaVuSans.ttf" runs \
  "font passed over: $work/share/vardelhold/assets/fonts/DejaVuSans.ttf"
exit $failed

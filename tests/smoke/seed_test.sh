#!/usr/bin/env bash
# Two launches of the real game play different runs, each logging its seed;
# --seed N plays the run of N. Off screen: SDL's dummy video and audio.
# Usage: seed_test.sh GAME_BINARY
set -u
game=${1:?usage: $0 GAME_BINARY}
work=$(mktemp -d "${TMPDIR:-/tmp}/vardelhold-seed.XXXXXX") || exit 1
trap 'rm -rf "$work"' EXIT
export HOME="$work/home" XDG_DATA_HOME="$work/data" SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
mkdir -p "$HOME" "$XDG_DATA_HOME"

seed_of() {
  "$game" --quit-after-first-frame "$@" >"$work/out" 2>&1 || { cat "$work/out"; echo "the game failed" >&2; exit 1; }
  sed -n 's/^Random seed: \([0-9][0-9]*\)$/\1/p' "$work/out"
}

first=$(seed_of)
second=$(seed_of)
[ -n "$first" ] && [ -n "$second" ] || { echo "no 'Random seed: N' line in the log" >&2; exit 1; }
[ "$first" != "$second" ] || { echo "two launches used the same seed $first" >&2; exit 1; }
replay=$(seed_of --seed "$first")
[ "$replay" = "$first" ] || { echo "--seed $first logged '$replay'" >&2; exit 1; }
"$game" --seed nonsense >/dev/null 2>&1 && { echo "--seed nonsense was accepted" >&2; exit 1; }
echo "seeds $first and $second; --seed replays"

#!/usr/bin/env bash
# Two launches of the real game play different runs, each logging its seed;
# --seed N plays the run of N. Given the benchmarks' tour too: it starts as
# the game starts, taking --seed N and --reduce-motion, and plays the same
# seed, 20, when asked for none, so its runs compare. Off screen: SDL's dummy
# video and audio.
# Usage: seed_test.sh GAME_BINARY | seed_test.sh --tour TOUR_BINARY
set -u
tour=""
if [ "${1:-}" = --tour ]; then
  tour=${2:?usage: $0 --tour TOUR_BINARY}
fi
game=${1:?usage: $0 GAME_BINARY | $0 --tour TOUR_BINARY}
work=$(mktemp -d "${TMPDIR:-/tmp}/vardelhold-seed.XXXXXX") || exit 1
trap 'rm -rf "$work"' EXIT
export HOME="$work/home" XDG_DATA_HOME="$work/data" SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
mkdir -p "$HOME" "$XDG_DATA_HOME"

# The seed a launch of the program logs.
seed_of() {
  local program=$1
  shift
  "$program" --quit-after-first-frame "$@" >"$work/out" 2>&1 || { cat "$work/out"; echo "$program failed" >&2; exit 1; }
  sed -n 's/^Random seed: \([0-9][0-9]*\)$/\1/p' "$work/out"
}

if [ -n "$tour" ]; then
  unasked=$(seed_of "$tour" --quick)
  [ "$unasked" = 20 ] || { echo "a tour asked for no seed logged '$unasked', not 20" >&2; exit 1; }
  asked=$(seed_of "$tour" --seed 7 --reduce-motion --quick)
  [ "$asked" = 7 ] || { echo "--seed 7 --reduce-motion logged '$asked'" >&2; exit 1; }
  "$tour" --seed nonsense >/dev/null 2>&1 && { echo "the tour took --seed nonsense" >&2; exit 1; }
  echo "the tour plays seed 20 unasked and takes --seed and --reduce-motion"
  exit 0
fi

first=$(seed_of "$game")
second=$(seed_of "$game")
[ -n "$first" ] && [ -n "$second" ] || { echo "no 'Random seed: N' line in the log" >&2; exit 1; }
[ "$first" != "$second" ] || { echo "two launches used the same seed $first" >&2; exit 1; }
replay=$(seed_of "$game" --seed "$first")
[ "$replay" = "$first" ] || { echo "--seed $first logged '$replay'" >&2; exit 1; }
"$game" --seed nonsense >/dev/null 2>&1 && { echo "--seed nonsense was accepted" >&2; exit 1; }
echo "seeds $first and $second; --seed replays"

#!/usr/bin/env bash
# The benchmarks' tour starts as the game starts: it takes --seed N and
# --reduce-motion, and plays the same seed, 20, when asked for none, so its
# runs compare. Off screen: SDL's dummy video and audio.
# Usage: tour_seed_test.sh TOUR_BINARY
set -u
tour=${1:?usage: $0 TOUR_BINARY}
work=$(mktemp -d "${TMPDIR:-/tmp}/vardelhold-tour-seed.XXXXXX") || exit 1
trap 'rm -rf "$work"' EXIT
export HOME="$work/home" XDG_DATA_HOME="$work/data" SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
mkdir -p "$HOME" "$XDG_DATA_HOME"

seed_of() {
  "$tour" --quit-after-first-frame "$@" >"$work/out" 2>&1 || { cat "$work/out"; echo "the tour failed" >&2; exit 1; }
  sed -n 's/^Random seed: \([0-9][0-9]*\)$/\1/p' "$work/out"
}

unasked=$(seed_of --quick)
[ "$unasked" = 20 ] || { echo "a tour asked for no seed logged '$unasked', not 20" >&2; exit 1; }
asked=$(seed_of --seed 7 --reduce-motion --quick)
[ "$asked" = 7 ] || { echo "--seed 7 --reduce-motion logged '$asked'" >&2; exit 1; }
"$tour" --seed nonsense >/dev/null 2>&1 && { echo "--seed nonsense was accepted" >&2; exit 1; }
echo "the tour plays seed 20 unasked and takes --seed and --reduce-motion"

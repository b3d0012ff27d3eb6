#!/usr/bin/env bash
# The benchmark binary runs a quick selection and ends with its budget line.
# Whether budgets are met is not checked here: figures belong to ./bench.sh.
set -uo pipefail
bench="$1"
out="$(SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$bench" \
  --benchmark_filter='BusiestFrame/China_Walkthrough|SteadyFrameAllocations/Boss/|SceneChange/Main Menu|Statement/best_five|DrawFrame/1024x600/Boss2|StartUp/offscreen|LoadGame/open/100/' \
  --benchmark_min_time=0.01 2>&1)"
echo "$out" | tail -12
last="$(echo "$out" | tail -n 1)"
if [[ ! "$last" =~ ^budgets:\ [0-9]+\ of\ [0-9]+\ met$ ]]; then
  echo "FAIL: the last line is not the budget line: $last"
  exit 1
fi
for family in "busiest game logic" "drawing a frame" "scene change" "start-up" "database statement" "heap allocations" "opening Load Game"; do
  if ! grep -q "$family" <<<"$out"; then
    echo "FAIL: no budget line about $family"
    exit 1
  fi
done
echo "PASS"

#!/usr/bin/env bash
# The benchmark binary runs a quick selection and ends with its budget line,
# every budget counted: those the selection left out are named as having no
# figure. The tour of the real game runs in a private X server, a few frames
# a scene, and reports. Whether budgets are met is not checked here: figures
# belong to ./bench.sh.
set -uo pipefail
bench="$1"
here="$(cd "$(dirname "$0")" && pwd)"
fail() {
  echo "FAIL: $*"
  exit 1
}

source "$here/../tools/private_xvfb.sh"
private_xvfb_for_this_script vardelhold-bench-runs || fail "$xvfb_error"
run() {
  SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy VARDELHOLD_QUICK_TOUR=1 "$bench" --benchmark_filter="$1" \
    --benchmark_min_time=0.01 2>&1
}
# Ends with the budget line, every budget counted, one line each.
check_budget_lines() {
  local out="$1" last total lines
  last="$(echo "$out" | tail -n 1)"
  [[ "$last" =~ ^budgets:\ ([0-9]+)\ of\ ([0-9]+)\ met$ ]] || fail "the last line is not the budget line: $last"
  total="${BASH_REMATCH[2]}"
  lines="$(grep -cE '^(met    |MISSED )' <<<"$out")"
  [ "$total" = "$lines" ] || fail "$lines budget lines but the count is of $total"
}
has_figure() {
  grep -qE "^(met    |MISSED )[^:]*$2[^:]*: [0-9]" <<<"$1" || fail "no figure for $2"
}

out="$(run 'BusiestFrame/China_Walkthrough|SteadyFrameAllocations/Boss/|SceneChange/Main Menu|Statement/best_five$|DrawFrame/1024x600/Boss2|StartUp/offscreen|LoadGame/open/100/')"
echo "$out" | tail -24
check_budget_lines "$out"
for family in "busiest game logic" "drawing a frame" "scene change" "start-up" "database statement" \
  "heap allocations" "opening Load Game"; do
  has_figure "$out" "$family"
done
# Left out by the selection: missed for want of a figure, and named.
grep -q "^MISSED idle title screen: not measured" <<<"$out" || fail "a budget left out was not missed"
grep -q "^no figure for .*own memory after every scene, real game at 2560x1440" <<<"$out" ||
  fail "the budgets without a figure are not named"

# The tour of the real game, a few frames a scene. For a sanitizer build:
# SDL's X11 backend and Mesa leave a few bytes behind at exit, in libraries
# unloaded before the leak report can name them; memory errors are still
# caught, and the leaks of the game's own code are the unit tests' business.
out="$(ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" run 'RealTour/1280x800/software')"
echo "$out" | tail -8
check_budget_lines "$out"
has_figure "$out" "frames over 33 ms after the first, real game visiting every scene at 1280x800"
has_figure "$out" "own memory after every scene, real game at 1280x800"
grep -q "BM_RealTour/1280x800/software.*over 33 ms in:" <<<"$out" || fail "the tour did not report its scenes"
echo "PASS"

// vardelhold: the game, full screen, with SDL.
//   --seed N                  play the run of that seed again (each launch
//                             logs its own as "Random seed: N")
//   --reduce-motion           no shakes or flashes, points without rising
//   --quit-after-first-frame  start, show the first picture and end (the
//                             benchmarks time start-up with it)
#include <string>
#include <vector>

#include "app/desktop_start.hpp"

int main(int argc, char** argv) {
  vh::DesktopGame g = vh::startDesktopGame(std::vector<std::string>(argv + 1, argv + argc));
  if (!g.game) return g.status;
  return g.runtime->run(*g.platform, [&g] { g.game->frame(); });
}

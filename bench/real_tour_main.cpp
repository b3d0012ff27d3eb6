// vardelhold-real-tour: the real game in its window, started as app/main.cpp
// starts it (app/desktop_start.hpp), visiting every scene on a script
// (bench/real_tour.hpp) while the runtime's loop is watched. The benchmarks
// run it as a child and read the figures it prints at the end.
//   --quick          a few frames a scene: only that the tour runs and reports
//   --seed N         the run of that seed (else always the same one, 20, so
//                    tours compare)
//   --reduce-motion  as the game takes it
#include <algorithm>
#include <cstdint>
#include <iostream>
#include <string>
#include <vector>

#include "app/desktop_start.hpp"
#include "bench/real_tour.hpp"

namespace {
constexpr const char* kUsage = "usage: vardelhold-real-tour [--quick] [--seed N] [--reduce-motion]\n";
constexpr std::uint64_t kTourSeed = 20;
}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  const bool quick = std::erase(args, std::string("--quick")) > 0;
  vh::DesktopGame g = vh::startDesktopGame(args, kUsage, kTourSeed);
  if (!g.game) return g.status;
  vh::RealTour tour(*g.game, quick, std::cout);
  g.runtime->watchLoop(&tour);
  const int status = g.runtime->run(*g.platform, [&] {
    tour.beforeFrame();
    g.game->frame();
  });
  tour.write(std::cout);
  const std::optional<std::int64_t> saved = g.game->database().countSavedGames();
  std::cout << "saved_games " << saved.value_or(-1) << std::endl;
  return status;
}

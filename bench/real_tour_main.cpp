// vardelhold-real-tour: the real game in its window, as app/main.cpp starts
// it, visiting every scene on a script (bench/real_tour.hpp) while the
// runtime's loop is watched. The benchmarks run it as a child and read the
// figures it prints at the end.
//   --quick   a few frames a scene: only that the tour runs and reports
#include <iostream>
#include <string>

#include "app/game.hpp"
#include "app/scene_table.hpp"
#include "bench/real_tour.hpp"
#include "platform/sdl/sdl_runtime.hpp"

int main(int argc, char** argv) {
  const bool quick = argc > 1 && std::string(argv[1]) == "--quick";
  std::string error;
  auto runtime = vh::SdlRuntime::create(&error);
  if (!runtime) {
    std::cerr << "Vardelhold cannot start: " << error << '\n';
    return 1;
  }
  if (!runtime->checkInstall(vh::sceneNeeds())) return 1;
  vh::Platform platform(runtime->sound(), runtime->device(), &runtime->log(), runtime->storageDir());
  platform.random.seed(20);
  vh::Game game(platform, runtime->assetDir());
  game.start();
  vh::RealTour tour(game, quick, std::cout);
  runtime->watchLoop(&tour);
  const int status = runtime->run(platform, [&] {
    tour.beforeFrame();
    game.frame();
  });
  tour.write(std::cout);
  const std::optional<std::int64_t> saved = game.database().countSavedGames();
  std::cout << "saved_games " << saved.value_or(-1) << std::endl;
  return status;
}

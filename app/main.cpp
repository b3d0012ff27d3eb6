// vardelhold: the game, full screen, with SDL.
//   --seed N                  play the run of that seed again (each launch
//                             logs its own as "Random seed: N")
//   --quit-after-first-frame  start, show the first picture and end (the
//                             benchmarks time start-up with it)
#include <iostream>
#include <random>
#include <string>
#include <vector>

#include "app/game.hpp"
#include "app/launch_options.hpp"
#include "app/scene_table.hpp"
#include "platform/sdl/sdl_runtime.hpp"

int main(int argc, char** argv) {
  const auto options = vh::parseLaunchOptions(std::vector<std::string>(argv + 1, argv + argc));
  if (!options) {
    std::cerr << vh::kLaunchUsage;
    return 2;
  }
  std::string error;
  auto runtime = vh::SdlRuntime::create(&error);
  if (!runtime) {
    std::cerr << "Vardelhold cannot start: " << error << '\n';
    return 1;
  }
  if (!runtime->checkInstall(vh::sceneNeeds())) return 1;
  if (options->quitAfterFirstFrame) runtime->quitAfterFirstFrame();
  runtime->setReduceMotion(options->reduceMotion);
  vh::Platform platform(runtime->sound(), runtime->device(), &runtime->log(), runtime->storageDir());
  platform.savesKept.set(runtime->savesKept());
  std::random_device entropy;
  const std::uint64_t seed = vh::launchSeed(*options, entropy);
  platform.random.seed(seed);
  platform.log.write("Random seed: " + std::to_string(seed));
  vh::Game game(platform, runtime->assetDir());
  game.start();
  return runtime->run(platform, [&game] { game.frame(); });
}

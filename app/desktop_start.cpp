/*
 * Builds the desktop game in a fixed order; a step that fails returns early with `game` still null
 * and a status of 2 for a bad command line or 1 for a failed start.
 */
#include "app/desktop_start.hpp"

#include <iostream>
#include <random>

#include "app/scene_table.hpp"

namespace vh {

DesktopGame startDesktopGame(const std::vector<std::string>& args, std::string_view usage,
                             std::optional<std::uint64_t> seedUnasked) {
  DesktopGame g;
  std::optional<LaunchOptions> options = parseLaunchOptions(args);
  if (!options) {
    std::cerr << usage;
    g.status = 2;
    return g;
  }
  if (!options->seed) options->seed = seedUnasked;
  std::string error;
  g.runtime = SdlRuntime::create(&error);
  if (!g.runtime) {
    std::cerr << "Vardelhold cannot start: " << error << '\n';
    g.status = 1;
    return g;
  }
  if (!g.runtime->checkInstall(sceneNeeds())) {
    g.status = 1;
    return g;
  }
  if (options->quitAfterFirstFrame) g.runtime->quitAfterFirstFrame();
  g.runtime->setReduceMotion(options->reduceMotion);
  // Platform is built from parts of the runtime and Game keeps a reference to Platform.
  // DesktopGame declares its members in that order, so they are destroyed game first, runtime
  // last.
  g.platform = std::make_unique<Platform>(g.runtime->sound(), g.runtime->device(), &g.runtime->log(),
                                          g.runtime->storageDir());
  g.platform->savesKept.set(g.runtime->savesKept());
  std::random_device entropy;
  const std::uint64_t seed = launchSeed(*options, entropy);
  // Seeded before start(), which sets up the first scene at once, so that set-up already draws
  // from the logged seed.
  g.platform->random.seed(seed);
  g.platform->log.write("Random seed: " + std::to_string(seed));
  g.game = std::make_unique<Game>(*g.platform, g.runtime->assetDir());
  g.game->start();
  return g;
}

}  // namespace vh

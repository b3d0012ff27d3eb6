// The game in a browser page (platform/web). The page's address may ask for
// a seed as the desktop's command line does: index.html?seed=N plays the run
// of that seed again (each start logs its own as "Random seed: N").
#include <emscripten.h>

#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "app/game.hpp"
#include "app/launch_options.hpp"
#include "app/scene_table.hpp"
#include "data/game_database.hpp"
#include "platform/web/web_runtime.hpp"

namespace {

// The query of the page's address as launch arguments: ?seed=N is --seed N.
EM_JS(int, vh_js_launch_arguments, (char* out, int room), {
  const params = new URLSearchParams(window.location.search);
  const args = [];
  params.forEach(function(value, key) {
    args.push("--" + key);
    if (value !== "") args.push(value);
  });
  const text = args.join(String.fromCharCode(10));
  stringToUTF8(text, out, room);
  return lengthBytesUTF8(text);
});

std::vector<std::string> launchArguments() {
  std::string joined(256, '\0');
  const int length = vh_js_launch_arguments(joined.data(), static_cast<int>(joined.size()));
  if (length >= static_cast<int>(joined.size())) return {"--address-too-long"};  // not understood: a fresh run
  joined.resize(static_cast<std::size_t>(length));
  std::vector<std::string> args;
  std::istringstream lines(joined);
  for (std::string line; std::getline(lines, line);) args.push_back(line);
  return args;
}

}  // namespace

int main() {
  // The browser calls back after main() returns: everything lives on.
  auto* runtime = new vh::WebRuntime(vh::GameDatabase::kFileName);
  if (!runtime->checkInstall(vh::sceneNeeds())) return 1;
  auto* platform = new vh::Platform(runtime->sound(), runtime->device(), &runtime->log(), runtime->storageDir());
  auto options = vh::parseLaunchOptions(launchArguments());
  if (!options) {
    platform->log.write(std::string("address not understood, playing a fresh run: ") + vh::kLaunchUsage);
    options = vh::LaunchOptions{};
  }
  std::random_device entropy;  // the browser's crypto.getRandomValues
  const std::uint64_t seed = vh::launchSeed(*options, entropy);
  platform->random.seed(seed);
  platform->log.write("Random seed: " + std::to_string(seed));
  auto* game = new vh::Game(*platform, runtime->assetDir());
  game->start();
  runtime->run(
      *platform, [game] { game->frame(); }, [game] { return game->sceneName(); },
      [game, platform](std::string_view name) -> std::optional<std::string> {
        if (auto v = game->state().field(name)) return v;
        // Beside the GameState: the player's pause, the game's clock, and
        // the running stage's or fight's values (its clock: "stageClock").
        if (name == "paused") return platform->pause.paused() ? "true" : "false";
        if (name == "clockMs") return std::to_string(platform->nowMs());
        return game->scene() != nullptr ? game->scene()->field(name) : std::nullopt;
      });
  return 0;
}

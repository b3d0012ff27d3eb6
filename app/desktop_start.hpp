#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/game.hpp"
#include "app/launch_options.hpp"
#include "platform/core/platform.hpp"
#include "platform/sdl/sdl_runtime.hpp"

namespace vh {

// The game on the desktop, as vardelhold starts it; its benchmark tour
// starts the same way, so it measures the game a player gets.
struct DesktopGame {
  std::unique_ptr<SdlRuntime> runtime;
  std::unique_ptr<Platform> platform;
  std::unique_ptr<Game> game;  // at its first scene; nullptr when it could not start
  int status = 0;              // then the exit status, the reason told on stderr
};

// Reads the command line (LaunchOptions; `usage` on stderr when it makes no
// sense), opens the window, checks the install, seeds the random source and
// logs the seed, and starts the game. A run asked for no seed plays
// `seedUnasked`'s if there is one, else a fresh one.
DesktopGame startDesktopGame(const std::vector<std::string>& args, std::string_view usage = kLaunchUsage,
                             std::optional<std::uint64_t> seedUnasked = std::nullopt);

}  // namespace vh

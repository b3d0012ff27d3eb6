#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace vh {

struct MonkeyResult {
  std::int64_t events = 0;            // events run
  std::optional<std::string> failure;  // the first broken rule, with the event number
  std::int64_t scenesVisited = 0;      // distinct scenes reached
};

// Drives the headless game with a seeded stream of random input (taps,
// clicks, presses, drags, typing, wheel turns) mixed with frames, and checks
// the game's invariants after every event. The same seed replays exactly.
MonkeyResult runMonkey(std::uint64_t seed, std::int64_t events, const std::filesystem::path& dataDir);

}  // namespace vh

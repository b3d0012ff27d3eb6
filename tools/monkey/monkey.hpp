#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "tools/monkey/save_ledger.hpp"

namespace vh {

struct MonkeyResult {
  std::int64_t events = 0;            // events run
  std::optional<std::string> failure;  // the first broken rule, with the event number
  std::int64_t scenesVisited = 0;      // distinct scenes reached
  SaveLedger::Tally saves;             // what the monkey saw the game save
  std::int64_t soundsRecorded = 0;     // sound starts and stops the game made
  std::int64_t soundsKept = 0;         // the most of them held in memory at once
  std::int64_t logLinesKept = 0;       // the most debug-log lines held at once
};

// The monkey checks no sounds: it keeps only the newest of them, so that a
// long run's memory stays flat.
inline constexpr std::size_t kMonkeyKeepsSounds = 256;

// Drives the headless game with a seeded stream of random input (taps,
// clicks, presses, drags, typing, wheel turns) mixed with frames, and checks
// the game's invariants after every event. The same seed replays exactly.
MonkeyResult runMonkey(std::uint64_t seed, std::int64_t events, const std::filesystem::path& dataDir);

}  // namespace vh

#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "tools/replay/recorded_run.hpp"
#include "tools/headless/headless_game.hpp"

namespace vh {

// Gives the input of one frame, having seen the game as it stands before it.
using InputSource = std::function<std::vector<InputRecord>(const HeadlessGame&, std::int64_t frame)>;

// Plays a run on a fresh game in dataDir and tells what it showed and said:
// every debug-log line with the frame it came in, a fingerprint of the whole
// screen once a second, and at the end the scene, the game state and the
// arcade high scores. With a source, its records are played (and kept in the
// run) instead of the run's own.
std::string playRun(RecordedRun& run, const std::filesystem::path& dataDir, const InputSource& source = {});

// The first line where two transcripts differ, for a readable failure.
std::string firstDifference(const std::string& expected, const std::string& actual);

}  // namespace vh

#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/input.hpp"

namespace vh {

// A run of the game as a player gave it: the seed of its random source and
// every input record with the frame it came in. Played again on the same
// game it gives the same run, frame for frame.
struct RecordedRun {
  struct Timed {
    std::int64_t frame = 0;  // delivered at the start of this frame (from 1)
    InputRecord record;
  };
  std::uint64_t seed = 1;
  std::int64_t frames = 0;  // how long the run lasts
  std::vector<Timed> inputs;
};

std::string toJson(const RecordedRun& run);
// Nothing, with the reason, for a file that is not such a run.
std::optional<RecordedRun> runFromJson(const std::string& text, std::string* error);

std::optional<std::string> readTextFile(const std::filesystem::path& file);
bool writeTextFile(const std::filesystem::path& file, const std::string& text);

}  // namespace vh

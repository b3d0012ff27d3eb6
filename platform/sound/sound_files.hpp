#pragma once

#include <filesystem>
#include <vector>

namespace vh::synth {

// Renders every sound to dir/<name>.wav (made if need be), one play from the
// start; returns the files written. Throws std::runtime_error when a file
// cannot be written.
std::vector<std::filesystem::path> writeSoundFiles(const std::filesystem::path& dir);

}  // namespace vh::synth

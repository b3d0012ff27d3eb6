#pragma once

#include <filesystem>
#include <optional>
#include <vector>

#include "platform/core/debug_log.hpp"

namespace vh {

// Where the game keeps its data file: the first of the folders, best first,
// that is there or can be made and takes a new file. The log names the
// folder used and each one passed over, and says so when none will do: then
// nothing is returned, and no other folder (least of all the current one,
// which changes with where the game is started from) is used in its place.
std::optional<std::filesystem::path> chooseStorageDir(const std::vector<std::filesystem::path>& candidates,
                                                      DebugLog log);

}  // namespace vh

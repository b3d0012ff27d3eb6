#pragma once

#include <filesystem>
#include <string_view>

namespace vh {

// A new, empty folder under the system's temporary folder, named
// <prefix>-XXXXXX; for tools and tests that need a data folder of their own.
// Throws std::runtime_error when none can be made.
std::filesystem::path makeTempFolder(std::string_view prefix);

}  // namespace vh

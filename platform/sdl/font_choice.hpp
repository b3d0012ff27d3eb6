#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/debug_log.hpp"
#include "platform/core/install_problem.hpp"

namespace vh {

// Why the file cannot draw text (it does not open as a font, or a sample
// renders nothing); nothing when it can.
std::optional<std::string> fontFault(const std::filesystem::path& file);

// The font picked from a list of candidates, and those passed over.
struct FontChoice {
  std::string file;                    // empty: none will do
  std::vector<InstallProblem> faults;  // every candidate there that could not draw text
};

// The first candidate that is there and draws text. One that is there but
// cannot is passed over with a log line, so a damaged copy never hides a
// good one further down the list.
FontChoice chooseFont(const std::vector<std::filesystem::path>& candidates, DebugLog log);

// Where the game's own text font is looked for, best first: the game's own
// fonts folder, then the system's.
std::vector<std::filesystem::path> textFontCandidates(const std::filesystem::path& assetDir, std::string_view file);

// For the start-up check: nothing when the choice found a font; else every
// candidate's fault, or where none was found at all.
std::vector<InstallProblem> textFontProblems(const FontChoice& choice, const std::filesystem::path& assetDir);

}  // namespace vh

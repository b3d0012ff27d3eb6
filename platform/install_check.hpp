#pragma once

#include <filesystem>
#include <vector>

#include "platform/install_problem.hpp"

namespace vh {

// Checks the files the game ships under assetDir before it starts: the asset
// catalogue (classes.json) reads, every layout (layouts/*.json) parses, and
// every class a layout names is catalogued and has its art (art/<class>.svg
// or .png). Returns every problem found, each naming its file; none when the
// install is sound. Fonts are the backend's to check.
std::vector<InstallProblem> checkInstall(const std::filesystem::path& assetDir);

}  // namespace vh

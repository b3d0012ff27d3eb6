#pragma once

#include <filesystem>
#include <span>
#include <string_view>
#include <vector>

#include "platform/core/install_problem.hpp"

namespace vh {

// What the game's code asks of one scene's layout: that there is one, and
// that it places every object the code finds there by name. The game hands
// these down; this layer knows no scene of its own.
struct SceneNeeds {
  std::string_view scene;
  std::span<const std::string_view> objects;
};

// Checks the files the game ships under assetDir before it starts: the asset
// catalogue (classes.json) reads, every layout (layouts/*.json) parses and
// lays out a scene no other layout does, every class a layout names is
// catalogued and has its art (art/<class>.svg or .png), and every scene
// given has its layout with the objects it needs. Returns every problem
// found, each naming its file; none when the install is sound. Fonts are the
// backend's to check.
std::vector<InstallProblem> checkInstall(const std::filesystem::path& assetDir, std::span<const SceneNeeds> scenes);

}  // namespace vh

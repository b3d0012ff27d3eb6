#pragma once

#include <filesystem>
#include <string>

#include "platform/core/display_list.hpp"
#include "platform/core/layout.hpp"
#include "platform/core/screen_fit.hpp"
#include "platform/sdl/stage_renderer.hpp"

namespace vh {

// Draws the paint list as the game window would show it, on a screen of
// this size (the stage's own unless told), into a PNG file. Needs no
// display: it draws into memory.
bool writeShot(const PaintList& picture, const std::filesystem::path& assetDir, const std::filesystem::path& pngFile,
               std::string* error, ScreenSize screen = {});
// The display list painted at once and drawn so.
bool writeShot(const DisplayList& display, const AssetCatalogue& catalogue, const std::filesystem::path& assetDir,
               const std::filesystem::path& pngFile, std::string* error, const DrawState& state = {});

}  // namespace vh

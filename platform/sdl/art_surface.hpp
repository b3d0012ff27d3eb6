#pragma once

#include <SDL.h>

#include <filesystem>

namespace vh {

// Rasterises an SVG file at exactly w x h pixels (or as near as its aspect
// allows), or loads a PNG at its own size. Null, with SDL_GetError set, when
// the file is missing or cannot be drawn.
SDL_Surface* loadArtSurface(const std::filesystem::path& file, int w, int h);

}  // namespace vh

#pragma once

#include <SDL.h>

#include <filesystem>

namespace vh {

// The part of a picture of fullW x fullH pixels that is made: w x h pixels
// from (x, y). A backdrop's bleed is made only as far as the screen shows it.
// fullW 0: the whole picture.
struct ArtPart {
  int fullW = 0, fullH = 0, x = 0, y = 0, w = 0, h = 0;
  bool whole() const { return fullW == 0; }
  auto operator<=>(const ArtPart&) const = default;
};

// Rasterises an SVG file at exactly w x h pixels (or as near as its aspect
// allows), or only the part asked for of it at that size; or loads a PNG at
// its own size. Null, with SDL_GetError set, when the file is missing or
// cannot be drawn.
SDL_Surface* loadArtSurface(const std::filesystem::path& file, int w, int h, const ArtPart& part = {});

}  // namespace vh

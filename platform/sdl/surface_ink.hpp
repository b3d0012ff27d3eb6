#pragma once

#include <SDL.h>

#include <cstdint>

namespace vh {

// Whether a surface has any ink in its alpha: a font may open and still draw
// blanks, an SVG may load and draw nothing. A surface without alpha counts
// as inked.
inline bool hasInk(const SDL_Surface* s) {
  if (s->format->BytesPerPixel != 4 || s->format->Amask == 0) return true;
  for (int y = 0; y < s->h; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < s->w; ++x) {
      if ((row[x] & s->format->Amask) != 0) return true;
    }
  }
  return false;
}

}  // namespace vh

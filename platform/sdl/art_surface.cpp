#include "platform/sdl/art_surface.hpp"

#include <SDL_image.h>

#include <algorithm>

#include "platform/sdl/surface_ink.hpp"

namespace vh {

SDL_Surface* loadArtSurface(const std::filesystem::path& file, int w, int h) {
  SDL_RWops* rw = SDL_RWFromFile(file.string().c_str(), "rb");
  if (rw == nullptr) return nullptr;
  SDL_Surface* surface = nullptr;
  if (file.extension() == ".svg") {
    surface = IMG_LoadSizedSVG_RW(rw, std::max(1, w), std::max(1, h));
    // nanosvg reads a file that is not SVG at all as an empty picture; that
    // must count as broken so the placeholder shows instead of nothing.
    if (surface != nullptr && !hasInk(surface)) {
      SDL_FreeSurface(surface);
      SDL_SetError("%s draws nothing", file.string().c_str());
      surface = nullptr;
    }
  } else {
    surface = IMG_Load_RW(rw, 0);
  }
  SDL_RWclose(rw);
  return surface;
}

}  // namespace vh

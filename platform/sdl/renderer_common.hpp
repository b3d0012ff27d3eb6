#pragma once
// What the stage renderer's source files (its art shelf's too) share; not for use outside them.

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <string>

#include "platform/core/display_list.hpp"
#include "platform/look/placeholder_look.hpp"

namespace vh::renderer {

// Text unused for this many draws is let go; a scene change frees the old
// scene's text within a couple of seconds.
inline constexpr std::uint64_t kTextIdleDraws = 90;
inline constexpr std::size_t kMaxCachedTexts = 256;
// Art drawn at a size no longer used (a finished tween, an old window size)
// is let go the same way; a scene rarely shows more than ~60 pictures.
inline constexpr std::uint64_t kArtIdleDraws = 90;
inline constexpr std::size_t kMaxCachedArt = 192;

// A window's pixels: a picture without see-through parts kept this way is a
// plain copy for a software renderer, four times quicker than converting.
inline constexpr Uint32 kSolidFormat = SDL_PIXELFORMAT_RGB888;
inline constexpr Uint32 kSeeThroughFormat = SDL_PIXELFORMAT_ARGB8888;

// Lets go of the textures not drawn for this many draws.
template <typename Cache>
void dropUnused(Cache& cache, std::uint64_t idleDraws, std::uint64_t drawCount) {
  for (auto it = cache.begin(); it != cache.end();) {
    if (it->second.lastUsed + idleDraws < drawCount) {
      if (it->second.texture != nullptr) SDL_DestroyTexture(it->second.texture);
      it = cache.erase(it);
    } else {
      ++it;
    }
  }
}

// Exactly the box's pixels: a texture the size of its box is copied, not
// resampled, which is sharper and far quicker for a software renderer.
inline int pixelsFor(float stagePixels, float scale) {
  return std::max(1, static_cast<int>(std::lround(stagePixels * scale)));
}

inline std::uint8_t channel(std::uint32_t rgba, int shift) {
  return static_cast<std::uint8_t>((rgba >> shift) & 0xffu);
}

// The colours the placeholders, fields and cues are drawn in.
inline constexpr std::uint32_t kNavy = 0x1f2a44ff;
inline constexpr std::uint32_t kWhite = 0xffffffff;

// A static texture in ARGB order, or the window's own order for a solid
// picture, so a copy needs no per-pixel swizzle. Made and filled by hand: the
// software renderer blends a texture from SDL_CreateTextureFromSurface
// several times slower.
inline SDL_Texture* textureOf(SDL_Renderer* renderer, SDL_Surface* surface, bool solid = false) {
  const Uint32 format = solid ? kSolidFormat : kSeeThroughFormat;
  SDL_Surface* argb =
      surface->format->format == format ? surface : SDL_ConvertSurfaceFormat(surface, format, 0);
  if (argb == nullptr) return nullptr;
  SDL_Texture* t = SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_STATIC, argb->w, argb->h);
  const bool locked = SDL_MUSTLOCK(argb) && SDL_LockSurface(argb) == 0;
  if (t != nullptr && SDL_UpdateTexture(t, nullptr, argb->pixels, argb->pitch) != 0) {
    SDL_DestroyTexture(t);
    t = nullptr;
  }
  if (locked) SDL_UnlockSurface(argb);
  if (argb != surface) SDL_FreeSurface(argb);
  return t;
}

inline std::uint8_t scaledAlpha(std::uint32_t rgba, float alpha) {
  const float a = static_cast<float>(channel(rgba, 0)) * std::clamp(alpha, 0.0f, 1.0f);
  return static_cast<std::uint8_t>(std::lround(a));
}

inline SDL_Color sdlColour(std::uint32_t rgba, float alpha) {
  return SDL_Color{channel(rgba, 24), channel(rgba, 16), channel(rgba, 8), scaledAlpha(rgba, alpha)};
}

// Light fills get dark writing and dark fills light writing.
inline std::uint32_t writingOn(std::uint32_t fill) { return inkOn(fill); }

}  // namespace vh::renderer

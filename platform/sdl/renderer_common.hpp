#pragma once
// What the stage renderer's source files share; not for use outside them.

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <string>

#include "platform/display_list.hpp"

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

// What the animations single out, as the game's draw hint says.
inline bool isBomb(const DisplayObject& o) { return o.hint.role == DrawHint::Role::Bomb; }
inline bool isRune(const DisplayObject& o) { return o.hint.role == DrawHint::Role::Rune; }
inline bool isBoss(const DisplayObject& o) { return o.hint.role == DrawHint::Role::Boss; }
inline bool isWalking(const DisplayObject& o) { return o.hint.role == DrawHint::Role::Walker && o.hint.walking; }

}  // namespace vh::renderer

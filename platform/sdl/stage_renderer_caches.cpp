// What the stage renderer keeps, counted and let go together: the art on
// its shelf, text, the still layer, turned pictures and discs.
#include "platform/sdl/stage_renderer.hpp"

namespace vh {

void StageRenderer::clearTextureCache(bool keepArtMadeAhead) {
  dropStillLayer();
  dropDiscs();
  dropTurned();
  art_.clear(keepArtMadeAhead);
  for (auto& [key, t] : textCache_) {
    if (t.texture != nullptr) SDL_DestroyTexture(t.texture);
  }
  textCache_.clear();
}

std::size_t StageRenderer::cachedTextureBytes() const {
  std::size_t bytes = art_.textureBytes();
  for (const auto& [key, t] : textCache_) bytes += static_cast<std::size_t>(t.w) * static_cast<std::size_t>(t.h) * 4;
  bytes += static_cast<std::size_t>(still_.texW) * static_cast<std::size_t>(still_.texH) * 4;
  for (const auto& [key, t] : turned_) bytes += static_cast<std::size_t>(t.w) * static_cast<std::size_t>(t.h) * 4;
  for (const auto& [key, t] : discs_) {
    bytes += static_cast<std::size_t>(key.first) * static_cast<std::size_t>(key.first) * 4;
  }
  return bytes;
}

void StageRenderer::dropWhatTheSceneLeft() {
  art_.dropWhatTheSceneLeft();
  for (auto it = turned_.begin(); it != turned_.end();) {
    if (it->second.lastUsed < drawCount_) {
      SDL_DestroyTexture(it->second.texture);
      it = turned_.erase(it);
    } else {
      ++it;
    }
  }
  // A scene's glows and bursts: at a large output size a few dozen of them are megabytes.
  std::erase_if(discs_, [this](const auto& entry) {
    if (entry.second.lastUsed >= drawCount_) return false;
    if (entry.second.texture != nullptr) SDL_DestroyTexture(entry.second.texture);
    return true;
  });
}

}  // namespace vh

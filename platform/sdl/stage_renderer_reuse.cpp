// What the stage renderer draws once and reuses: the still layer under the
// moving part of the picture, pictures turned or mirrored, and art drawn in
// pieces. All of it is for speed; the picture is the same without it.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>

#include "platform/sdl/renderer_common.hpp"
#include "platform/sdl/stage_renderer.hpp"
#include "platform/core/stage.hpp"

namespace vh {

using namespace renderer;

void StageRenderer::drawPieces(const ArtTexture& a, const SDL_FRect& dst, bool blendAll) {
  // Each piece lands on whole output pixels next to its neighbours, as the
  // picture would drawn whole: no seam, no overlap, no stretching. What lies
  // off the top or left edge is cut off here, so every piece starts on the
  // screen, where SDL's rounding down is plain.
  const float s = pixelScale_;
  const int left = static_cast<int>(std::floor(dst.x * s + 1e-3f));
  const int top = static_cast<int>(std::floor(dst.y * s + 1e-3f));
  constexpr float kInto = 0.01f;  // just inside the pixel, so SDL's rounding down lands on it
  // Pieces never overlap, so the solid ones go first and the blended after:
  // each change of blend mode costs the software renderer a new blitter.
  for (const bool solidPass : {true, false}) {
    if (solidPass && blendAll) continue;
    SDL_SetTextureBlendMode(a.texture, solidPass ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    for (const ArtPiece& p : a.pieces) {
      if ((p.opaque && !blendAll) != solidPass) continue;
      const int x = left + p.x, y = top + p.y;
      const int cutX = std::max(0, -x), cutY = std::max(0, -y);
      if (cutX >= p.w || cutY >= p.h) continue;
      const SDL_Rect src{p.x + cutX, p.y + cutY, p.w - cutX, p.h - cutY};
      const SDL_FRect to{(static_cast<float>(x + cutX) + kInto) / s, (static_cast<float>(y + cutY) + kInto) / s,
                         (static_cast<float>(src.w) + kInto) / s, (static_cast<float>(src.h) + kInto) / s};
      SDL_RenderCopyF(renderer_, a.texture, &src, &to);
    }
  }
}

bool StageRenderer::drawTurned(const std::string& assetClass, const ArtTexture& a, const SDL_FRect& dst,
                               double angle, SDL_RendererFlip flip, SDL_BlendMode blend) {
  // A software renderer turns a picture pixel by pixel each time it is drawn;
  // turned once into a texture of its own, it is a plain copy after. Angles
  // are kept to tenths of a degree, so a swaying walker needs few of them.
  const int tenths = static_cast<int>(std::lround(angle * 10));
  // At the box's real pixel size: art whose shape differs from its box is stretched to it.
  const int boxW = pixelsFor(dst.w, pixelScale_), boxH = pixelsFor(dst.h, pixelScale_);
  const TurnedKey key{assetClass, boxW, boxH, tenths, flip};
  auto it = turned_.find(key);
  if (it == turned_.end()) {
    const double rad = tenths / 10.0 * 3.14159265358979 / 180.0;
    const double c = std::abs(std::cos(rad)), sn = std::abs(std::sin(rad));
    const int w = static_cast<int>(std::ceil(boxW * c + boxH * sn)) + 2;
    const int h = static_cast<int>(std::ceil(boxW * sn + boxH * c)) + 2;
    SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (t == nullptr) return false;
    SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
    float sx = 1, sy = 1;
    SDL_RenderGetScale(renderer_, &sx, &sy);
    if (SDL_SetRenderTarget(renderer_, t) != 0) {
      SDL_DestroyTexture(t);
      return false;
    }
    SDL_RenderSetScale(renderer_, 1, 1);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_RenderClear(renderer_);
    SDL_SetTextureAlphaMod(a.texture, 255);
    SDL_SetTextureBlendMode(a.texture, SDL_BLENDMODE_NONE);  // its own alpha, kept as it is
    const SDL_Rect centred{(w - boxW) / 2, (h - boxH) / 2, boxW, boxH};
    SDL_RenderCopyEx(renderer_, a.texture, nullptr, &centred, tenths / 10.0, nullptr, flip);
    SDL_SetRenderTarget(renderer_, previous);
    if (previous != nullptr) SDL_RenderSetScale(renderer_, sx, sy);
    clip_ = Clip::Unknown;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    const float centreX = static_cast<float>(centred.x) + static_cast<float>(boxW) / 2;
    const float centreY = static_cast<float>(centred.y) + static_cast<float>(boxH) / 2;
    it = turned_.emplace(key, Turned{t, w, h, centreX, centreY, 0}).first;
  }
  it->second.lastUsed = drawCount_;
  // Turned about the foot of the box: where its centre goes, the copy's centre goes.
  const double rad = tenths / 10.0 * 3.14159265358979 / 180.0;
  const double footX = dst.x + dst.w / 2.0, footY = dst.y + dst.h;
  const double cx = dst.x + dst.w / 2.0 - footX, cy = dst.y + dst.h / 2.0 - footY;
  const double tx = footX + cx * std::cos(rad) - cy * std::sin(rad);
  const double ty = footY + cx * std::sin(rad) + cy * std::cos(rad);
  // The copy is one texture pixel per output pixel, as the picture is.
  const float w = static_cast<float>(it->second.w) / pixelScale_, h = static_cast<float>(it->second.h) / pixelScale_;
  std::uint8_t alphaMod = 255;
  SDL_GetTextureAlphaMod(a.texture, &alphaMod);
  SDL_SetTextureAlphaMod(it->second.texture, alphaMod);
  SDL_SetTextureBlendMode(it->second.texture, blend);
  const SDL_FRect to{static_cast<float>(tx) - it->second.centreX / pixelScale_,
                     static_cast<float>(ty) - it->second.centreY / pixelScale_, w + 0.01f / pixelScale_,
                     h + 0.01f / pixelScale_};
  SDL_RenderCopyF(renderer_, it->second.texture, nullptr, &to);
  return true;
}

void StageRenderer::evictTurned() { dropUnused(turned_, kArtIdleDraws, drawCount_); }

void StageRenderer::dropTurned() {
  for (auto& [key, t] : turned_) SDL_DestroyTexture(t.texture);
  turned_.clear();
}

void StageRenderer::fillScreen(std::uint32_t bg) {
  // Opaque, so drawn without blending, which a software renderer does far faster.
  keepToStage(false);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, channel(bg, 24), channel(bg, 16), channel(bg, 8), 255);
  SDL_RenderClear(renderer_);
}

bool StageRenderer::stillLayerHolds(std::uint32_t background) const {
  if (still_.texture == nullptr || !still_.painted || still_.scale != pixelScale_ || still_.w != fit_.w ||
      still_.h != fit_.h || still_.background != background) {
    return false;
  }
  if (still_.hashes.size() > hashes_.size()) return false;
  return std::equal(still_.hashes.begin(), still_.hashes.end(), hashes_.begin());
}

namespace {

// The still layer's texture comes in a few sizes, a quarter octave apart
// each way, and serves every window size up to its own. SDL's OpenGL renderer
// keeps a framebuffer for each size of target it has drawn into, holding the
// last texture of that size even after it is destroyed, until the renderer
// goes: a layer made at each new window size kept a stage picture per size.
// The first size is the output's own: a window that keeps its size (the
// game's, full screen) has no spare pixels, 5 MB of them at 2560 x 1440.
int roomy(int pixels) {
  return static_cast<int>(std::ceil(std::exp2(std::ceil(std::log2(static_cast<float>(pixels)) * 4.0f) / 4.0f)));
}

}  // namespace

bool StageRenderer::openStillLayer(std::uint32_t background) {
  if (!targetsSupported_) return false;
  // The whole output: the stage and the backdrops' bleed round it.
  const int w = fit_.w, h = fit_.h;
  if (firstLayerSize_ == std::pair{0, 0}) firstLayerSize_ = {w, h};
  const bool resized = firstLayerSize_ != std::pair{w, h};
  const int texW = resized ? roomy(w) : w;
  const int texH = resized ? roomy(h) : h;
  if (still_.texture == nullptr || still_.texW != texW || still_.texH != texH) {
    dropStillLayer();
    still_.texture = SDL_CreateTexture(renderer_, kSolidFormat, SDL_TEXTUREACCESS_TARGET, texW, texH);
    if (still_.texture == nullptr) return false;
    still_.texW = texW, still_.texH = texH;
    stillSizes_.emplace(texW, texH);
  }
  still_.w = w, still_.h = h;
  still_.painted = false;
  still_.hashes.clear();
  clip_ = Clip::Unknown;
  if (SDL_SetRenderTarget(renderer_, still_.texture) != 0) {
    dropStillLayer();
    return false;
  }
  // The whole texture in the background colour, so the edge of the stage
  // never blends with what lies past it.
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, channel(background, 24), channel(background, 16), channel(background, 8), 255);
  SDL_RenderClear(renderer_);
  // Stage coordinates drawn at the real pixel size, as on the screen.
  SDL_RenderSetScale(renderer_, pixelScale_, pixelScale_);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  still_.scale = pixelScale_;
  still_.background = background;
  still_.painted = true;
  return true;
}

void StageRenderer::closeStillLayer() {
  SDL_SetRenderTarget(renderer_, nullptr);
  clip_ = Clip::Unknown;
  SDL_SetTextureBlendMode(still_.texture, SDL_BLENDMODE_NONE);  // opaque: a plain copy
}

bool StageRenderer::buildStillLayer(const PaintList& list, std::size_t count) {
  if (!openStillLayer(list.background)) return false;
  // A sky is drawn over the layer it lies in, never into it.
  replayObjects(list, 0, count, *this, false);
  closeStillLayer();
  still_.hashes.assign(hashes_.begin(), hashes_.begin() + static_cast<std::ptrdiff_t>(count));
  return true;
}

bool StageRenderer::growStillLayer(const DisplayList& display, std::uint64_t until, std::size_t mostObjects) {
  if (!stillAside_ || !targetsSupported_) return false;
  // lastHashes_ are the last draw's: only what it showed, unchanged since, is drawn.
  std::size_t wanted = std::min({stillWanted_, lastHashes_.size(), shown_.objectCount()});
  const bool fresh = still_.texture == nullptr || !still_.painted || still_.scale != pixelScale_ ||
                     still_.w != fit_.w || still_.h != fit_.h || still_.background != shown_.background ||
                     !std::equal(still_.hashes.begin(), still_.hashes.end(), lastHashes_.begin(),
                                 lastHashes_.begin() + static_cast<std::ptrdiff_t>(
                                                           std::min(still_.hashes.size(), lastHashes_.size())));
  const std::size_t from = fresh ? 0 : still_.hashes.size();
  if (from >= wanted || mostObjects == 0 || SDL_GetPerformanceCounter() >= until) return from < wanted;
  const std::vector<const DisplayObject*> objects = display.objects();
  // Up to the first object changed since (the next draw sees it) or left out for its art.
  std::size_t same = from;
  while (same < std::min(wanted, objects.size()) && !art_.leftOut(same) &&
         objectLook(*objects[same]) == shown_.objectLooks[same]) {
    ++same;
  }
  wanted = same;
  if (from >= wanted) return false;
  if (fresh) {
    if (!openStillLayer(shown_.background)) return false;
  } else {
    clip_ = Clip::Unknown;
    if (SDL_SetRenderTarget(renderer_, still_.texture) != 0) {
      dropStillLayer();
      return false;
    }
    SDL_RenderSetScale(renderer_, pixelScale_, pixelScale_);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  }
  // Object by object onto what is there already, in the order a whole build
  // draws them: the same picture, however many passes it takes.
  const std::size_t to = wanted - from > mostObjects ? from + mostObjects : wanted;
  stateOp_ = nullptr;
  for (std::size_t i = from; i < to; ++i) {
    replayObjects(shown_, i, i + 1, *this, false);
    still_.hashes.push_back(lastHashes_[i]);
    if (SDL_GetPerformanceCounter() >= until) break;
  }
  stateOp_ = nullptr;
  closeStillLayer();
  return still_.hashes.size() < wanted;
}

void StageRenderer::dropStillLayer() {
  if (still_.texture != nullptr) SDL_DestroyTexture(still_.texture);
  still_ = StillLayer{};
}

}  // namespace vh

// The stage renderer itself: made and ended, and a frame drawn object by
// object, with a placeholder where a class has no art.
#include "platform/sdl/stage_renderer.hpp"

#include <algorithm>
#include <cmath>
#include <thread>
#include <utility>
#include <vector>

#include "platform/placeholder_look.hpp"
#include "platform/sdl/art_ahead.hpp"
#include "platform/sdl/renderer_common.hpp"
#include "platform/stage.hpp"

namespace vh {

using namespace renderer;

namespace {

constexpr std::uint32_t kSky = 0x4fa3e0ff;
constexpr float kOutline = 3.0f;

}  // namespace

StageRenderer::StageRenderer(SDL_Renderer* renderer, std::filesystem::path assetDir, const AssetCatalogue* catalogue,
                             LogSink* log)
    : renderer_(renderer), assetDir_(std::move(assetDir)), catalogue_(catalogue), log_(log) {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer_, &info) == 0) {
    maxTexture_ = std::min(info.max_texture_width, info.max_texture_height);  // 0: no limit
  }
  targetsSupported_ = SDL_RenderTargetSupported(renderer_) == SDL_TRUE;
  software_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  // Pictures are made beside the game's thread, on up to three cores of the rest.
  const unsigned cores = std::thread::hardware_concurrency();
  maker_ = std::make_unique<ArtMaker>(std::clamp(cores > 1 ? cores - 1 : 1u, 1u, 3u));
  ttfReady_ = TTF_Init() == 0;  // counted: every renderer pairs it with its own TTF_Quit
  if (ttfReady_) {
    textFont_ = chooseFont(textFontCandidates(assetDir_, "DejaVuSans.ttf"), DebugLog(log_));
    boldFont_ = chooseFont(textFontCandidates(assetDir_, "DejaVuSans-Bold.ttf"), DebugLog(log_)).file;
    if (textFont_.file.empty()) textFont_.file = boldFont_;
  }
}

StageRenderer::~StageRenderer() {
  maker_.reset();
  dropArtAside();
  dropStillLayer();
  dropDiscs();
  dropTurned();
  for (auto& [key, t] : textCache_) {
    if (t.texture != nullptr) SDL_DestroyTexture(t.texture);
  }
  for (auto& [key, a] : artCache_) {
    if (a.texture != nullptr) SDL_DestroyTexture(a.texture);
  }
  for (auto& [key, f] : fonts_) {
    if (f != nullptr) TTF_CloseFont(f);
  }
  if (ttfReady_) TTF_Quit();
}

void StageRenderer::draw(const DisplayList& display, const DrawState& state) {
  ++drawCount_;
  updatePixelScale();
  nowMs_ = state.animMs.value_or(SDL_GetTicks64());
  motion_.notice(display, nowMs_);
  const std::vector<const DisplayObject*> objects = display.objects();
  const std::uint32_t bg = display.background();
  askMissingArt(objects);
  const bool newScene = !objects.empty() && objects.front()->owner != sceneOwner_;
  if (!objects.empty()) sceneOwner_ = objects.front()->owner;
  artPending_ = false;

  // How far up the unchanged bottom of the picture reaches. An object left
  // out for art not made yet never counts as drawn.
  constexpr std::uint64_t kLeftOut = 0x9e3779b97f4a7c15ull;
  hashes_.clear();
  for (std::size_t i = 0; i < objects.size(); ++i) {
    hashes_.push_back(drawnHash(*objects[i], state) ^ (i < missing_.size() && missing_[i] ? kLeftOut : 0));
  }
  std::size_t still = 0;
  while (still < hashes_.size() && still < lastHashes_.size() && hashes_[still] == lastHashes_[still]) ++still;
  constexpr std::size_t kWorthGrowing = 3;
  if (stillAside_) {
    // Grown in the spare time after this draw; what no longer holds goes now.
    if (!stillLayerHolds(bg)) still_.painted = false, still_.hashes.clear();
    stillWanted_ = still;
    lastState_ = state;
  } else if (!stillLayerHolds(bg) || still >= still_.hashes.size() + kWorthGrowing) {
    if (still == 0 || !buildStillLayer(objects, still, state, bg)) dropStillLayer();
  }

  // Letterbox bars black. Without bars the stage covers every pixel, so there
  // is nothing to clear.
  int outW = 0, outH = 0;
  SDL_GetRendererOutputSize(renderer_, &outW, &outH);
  const bool bars = static_cast<float>(kStageWidth) * pixelScale_ < static_cast<float>(outW) - 0.5f ||
                    static_cast<float>(kStageHeight) * pixelScale_ < static_cast<float>(outH) - 0.5f;
  // A shaken picture is drawn off its place: the stage's colour fills the strip it leaves.
  const motion::Offset shake = motion_.shake(nowMs_);
  const bool shaken = shake.dx != 0 || shake.dy != 0;
  if (bars || outW == 0) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
  }
  std::size_t first = 0;
  if (stillLayerHolds(bg) && !still_.hashes.empty()) {
    // Pixel for pixel, as it was drawn: scaled, a layer a pixel off the
    // stage's size would be squeezed and lose a column at its edge.
    float sx = 1, sy = 1;
    SDL_RenderGetScale(renderer_, &sx, &sy);
    if (shaken) fillStage(bg);
    SDL_RenderSetScale(renderer_, 1, 1);
    const SDL_Rect drawn{0, 0, still_.w, still_.h};
    const SDL_Rect at{static_cast<int>(std::lround(shake.dx * pixelScale_)),
                      static_cast<int>(std::lround(shake.dy * pixelScale_)), still_.w, still_.h};
    SDL_RenderCopy(renderer_, still_.texture, &drawn, &at);
    SDL_RenderSetScale(renderer_, sx, sy);
    first = still_.hashes.size();
  } else {
    fillStage(bg);
  }
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  drawSkiesOver(objects, first);
  offset_ = shake;
  for (std::size_t i = first; i < objects.size(); ++i) drawObject(*objects[i], state);
  offset_ = {};
  motion_.track(display, nowMs_);
  if (log_ != nullptr && motion_.skyAtRest(nowMs_) && motion_.skyId() != restingSky_) {
    restingSky_ = motion_.skyId();
    log_->write("the sky has crossed: the menu stands still");
  }
  drawEffects();
  drawPause(state.pause);
  evictText();
  std::erase_if(fieldTails_, [this](const auto& field) { return field.second.lastUsed + kTextIdleDraws < drawCount_; });
  if (newScene) {
    dropWhatTheSceneLeft();
    ++sceneChanges_;
  }
  evictArt();
  evictTurned();
  lastHashes_.swap(hashes_);
}

void StageRenderer::drawObject(const DisplayObject& o, const DrawState& state) {
  if (!o.visible) return;
  const float alpha = static_cast<float>(std::clamp(o.alpha, 0.0, 1.0));
  if (alpha <= 0.0f) return;
  const Box box{static_cast<float>(o.left()) + offset_.dx, static_cast<float>(o.top()) + offset_.dy,
                static_cast<float>(o.width * std::abs(o.scaleX)), static_cast<float>(o.height)};
  const bool hasBox = box.w > 0 && box.h > 0;

  switch (o.kind) {
    case ObjectKind::Picture:
    case ObjectKind::Button: {
      const bool isButton = o.kind == ObjectKind::Button;
      if (hasBox) {
        if (isButton && o.assetClass.empty()) {
          const auto r = static_cast<float>(buttonCornerRadius(box.w, box.h));
          outlinedRounded(box, r, kOutline, kNavy, kSky, alpha);
        } else if (const ArtTexture* a = art(o.assetClass, box.w, box.h); a == nullptr && artLeftOut_) {
          artPending_ = true;  // drawn once made, whole
          return;
        } else if (a != nullptr) {
          drawUnderArt(o, box, alpha);
          SDL_Texture* tex = a->texture;
          const auto alphaMod = static_cast<std::uint8_t>(std::lround(alpha * 255.0f));
          SDL_SetTextureAlphaMod(tex, alphaMod);
          SDL_SetTextureBlendMode(tex, a->opaque && alphaMod == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
          const motion::Pose pose = motion_.poseOf(o, nowMs_);
          const SDL_FRect dst{box.x + pose.dx, box.y + pose.dy, box.w, box.h};
          if (o.scaleX < 0 || pose.angle != 0.0) {
            const SDL_FPoint foot{box.w / 2, box.h};
            const SDL_RendererFlip flip = o.scaleX < 0 ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE;
            if (!software_ || !drawTurned(o.assetClass, *a, dst, pose.angle, flip)) {
              SDL_RenderCopyExF(renderer_, tex, nullptr, &dst, pose.angle, &foot, flip);
            }
          } else if (!a->pieces.empty()) {
            drawPieces(*a, dst, alphaMod != 255);
          } else {
            SDL_RenderCopyF(renderer_, tex, nullptr, &dst);
          }
          if (pose.flash > 0) drawFlash(o, *a, dst, pose, alpha);
          drawOverArt(o, box, alpha);
        } else {
          // A captioned button says its caption, not its class.
          drawPlaceholder(o, box, alpha, !(isButton && !o.text.empty()));
        }
      }
      if (!o.text.empty()) drawText(o.text, o.style, o.style.color, box, alpha, true);
      if (hasBox && !o.hint.caption.empty()) drawCaption(o, box, alpha);
      break;
    }
    case ObjectKind::Label:
      drawText(o.text, o.style, o.style.color, box, alpha, true);
      break;
    case ObjectKind::TextField:
      if (hasBox) drawTextField(o, box, alpha, state.caretOn && state.focusedField == o.id);
      break;
    case ObjectKind::Panel:
      // A panel's text is data (a grid row's cells), never drawn.
      if (hasBox && scaledAlpha(o.fill, alpha) > 0) {
        const SDL_Color c = sdlColour(o.fill, alpha);
        SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
        const SDL_FRect rect{box.x, box.y, box.w, box.h};
        SDL_RenderFillRectF(renderer_, &rect);
      }
      break;
  }
}

void StageRenderer::drawPlaceholder(const DisplayObject& o, const Box& box, float alpha, bool withCaption) {
  const std::uint32_t fill = o.fill != 0 ? o.fill : placeholderColour(o.assetClass);
  const float r = std::min(16.0f, std::min(box.w, box.h) * 0.2f);
  outlinedRounded(box, r, kOutline, fill, kNavy, alpha);
  if (!withCaption) return;
  std::string caption = o.assetClass;
  if (catalogue_ != nullptr && catalogue_->has(o.assetClass)) {
    caption = catalogue_->info(o.assetClass).caption;  // decoration has none
  }
  if (caption.empty()) return;
  TextStyle small;
  small.size = static_cast<int>(std::clamp(std::lround(box.h * 0.22f), 10L, 16L));
  small.align = TextAlign::Center;
  const Box inner{box.x + 6, box.y, std::max(1.0f, box.w - 12), box.h};
  drawText(caption, small, writingOn(fill), inner, alpha, true);
}

int StageRenderer::outputWidth() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  return w;
}

int StageRenderer::outputHeight() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  return h;
}

void StageRenderer::updatePixelScale() {
  // With a logical size set, SDL scales stage pixels to the window; art is
  // rasterised at that real size rather than stretched from stage size.
  float sx = 1.0f, sy = 1.0f;
  SDL_RenderGetScale(renderer_, &sx, &sy);
  float scale = std::max(sx, sy);
  if (!(scale > 0.0f) || !std::isfinite(scale)) scale = 1.0f;
  if (std::abs(scale - pixelScale_) > 1e-4f) {
    // A new window size: every SVG texture is the wrong size now, those made
    // ahead too.
    preparedBytes_ = 0;
    preparedCount_ = 0;
    dropArtAside();
    for (auto it = artCache_.begin(); it != artCache_.end();) {
      if (std::get<1>(it->first) != 0) {
        if (it->second.texture != nullptr) SDL_DestroyTexture(it->second.texture);
        it = artCache_.erase(it);
      } else {
        ++it;
      }
    }
    pixelScale_ = scale;
  }
  maker_->setRoom(artInFlightBytes(outputWidth(), outputHeight()));
}

}  // namespace vh

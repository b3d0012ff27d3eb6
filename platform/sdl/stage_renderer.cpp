// The stage renderer itself: made and ended, and a paint list replayed op by
// op over the still layer.
#include "platform/sdl/stage_renderer.hpp"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "platform/look/placeholder_look.hpp"
#include "platform/sdl/renderer_common.hpp"
#include "platform/core/stage.hpp"

namespace vh {

using namespace renderer;

namespace {

// The largest texture side the renderer takes; 0 for any.
int largestTexture(SDL_Renderer* renderer) {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer, &info) != 0) return 0;
  return std::min(info.max_texture_width, info.max_texture_height);  // 0: no limit
}

bool softwareRenderer(SDL_Renderer* renderer) {
  SDL_RendererInfo info;
  return SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

}  // namespace

StageRenderer::StageRenderer(SDL_Renderer* renderer, std::filesystem::path assetDir, const AssetCatalogue* catalogue,
                             LogSink* log)
    : renderer_(renderer),
      assetDir_(std::move(assetDir)),
      log_(log),
      software_(softwareRenderer(renderer)),
      art_(renderer, assetDir_, software_, largestTexture(renderer)) {
  setCatalogue(catalogue);
  targetsSupported_ = SDL_RenderTargetSupported(renderer_) == SDL_TRUE;
  ttfReady_ = TTF_Init() == 0;  // counted: every renderer pairs it with its own TTF_Quit
  if (ttfReady_) {
    textFont_ = chooseFont(textFontCandidates(assetDir_, "DejaVuSans.ttf"), DebugLog(log_));
    boldFont_ = chooseFont(textFontCandidates(assetDir_, "DejaVuSans-Bold.ttf"), DebugLog(log_)).file;
    if (textFont_.file.empty()) textFont_.file = boldFont_;
  }
}

StageRenderer::~StageRenderer() {
  dropStillLayer();
  dropDiscs();
  dropTurned();
  for (auto& [key, t] : textCache_) {
    if (t.texture != nullptr) SDL_DestroyTexture(t.texture);
  }
  for (auto& [key, f] : fonts_) {
    if (f != nullptr) TTF_CloseFont(f);
  }
  if (ttfReady_) TTF_Quit();
}

void StageRenderer::draw(const DisplayList& display, const DrawState& state) {
  const PaintState paintState{state.focusedField, state.caretOn, state.animMs.value_or(SDL_GetTicks64()), state.pause};
  replay(painter_.paint(display, paintState));
}

void StageRenderer::replay(const PaintList& list) {
  ++drawCount_;
  art_.setDrawCount(drawCount_);
  updatePixelScale();
  art_.askMissing(list);
  const bool newScene = list.objectCount() > 0 && list.scene != sceneOwner_;
  if (list.objectCount() > 0) sceneOwner_ = list.scene;
  artPending_ = false;
  stateOp_ = nullptr;
  keepStillLayer(list);
  const std::size_t first = drawStill(list);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  // A sky's clouds and plane lie where nothing covers it, so over the whole
  // still picture they look as they would drawn between its objects.
  replaySkies(list, first, *this);
  if (replayObjects(list, first, list.objectCount(), *this)) artPending_ = true;
  replayOverlay(list, *this);
  stateOp_ = nullptr;
  evictText();
  std::erase_if(fieldTails_, [this](const auto& field) { return field.second.lastUsed + kTextIdleDraws < drawCount_; });
  if (newScene) {
    dropWhatTheSceneLeft();
    ++sceneChanges_;
  }
  art_.evict();
  evictTurned();
  lastHashes_.swap(hashes_);
}

void StageRenderer::keepStillLayer(const PaintList& list) {
  // How far up the unchanged bottom of the picture reaches. An object left
  // out for art not made yet never counts as drawn.
  constexpr std::uint64_t kLeftOut = 0x9e3779b97f4a7c15ull;
  hashes_.clear();
  for (std::size_t i = 0; i < list.objectCount(); ++i) {
    std::uint64_t h = paintHash(list, i) ^ (art_.leftOut(i) ? kLeftOut : 0);
    if (list.objectLively[i]) h += drawCount_ * kLeftOut;  // never still
    hashes_.push_back(h);
  }
  std::size_t still = 0;
  while (still < hashes_.size() && still < lastHashes_.size() && hashes_[still] == lastHashes_[still]) ++still;
  constexpr std::size_t kWorthGrowing = 3;
  if (stillAside_) {
    // Grown in the spare time after this draw; what no longer holds goes now.
    if (!stillLayerHolds(list.background)) still_.painted = false, still_.hashes.clear();
    stillWanted_ = still;
    shown_ = list;
  } else if (!stillLayerHolds(list.background) || still >= still_.hashes.size() + kWorthGrowing) {
    if (still == 0 || !buildStillLayer(list, still)) dropStillLayer();
  }
}

std::size_t StageRenderer::drawStill(const PaintList& list) {
  keepToStage(false);
  if (!stillLayerHolds(list.background) || still_.hashes.empty()) {
    fillScreen(list.background);
    return 0;
  }
  // A shaken picture is drawn off its place: the background fills the strip it leaves.
  const motion::Offset shake = list.shake;
  if (shake.dx != 0 || shake.dy != 0) fillScreen(list.background);
  // Pixel for pixel, as it was drawn: scaled, a layer a pixel off the
  // output's size would be squeezed and lose a column at its edge.
  SDL_RenderSetScale(renderer_, 1, 1);
  const SDL_Rect drawn{0, 0, still_.w, still_.h};
  const SDL_Rect at{static_cast<int>(std::lround(shake.dx * pixelScale_)),
                    static_cast<int>(std::lround(shake.dy * pixelScale_)), still_.w, still_.h};
  SDL_RenderCopy(renderer_, still_.texture, &drawn, &at);
  SDL_RenderSetScale(renderer_, pixelScale_, pixelScale_);
  return still_.hashes.size();
}

void StageRenderer::keepToStage(bool on) {
  const Clip want = on ? Clip::Stage : Clip::Screen;
  if (clip_ == want) return;
  // In output pixels: SDL takes a clip rectangle in scaled units, whole ones.
  SDL_RenderSetScale(renderer_, 1, 1);
  if (on) {
    const SDL_Rect stage{fit_.x, fit_.y, pixelsFor(static_cast<float>(kStageWidth), pixelScale_),
                         pixelsFor(static_cast<float>(kStageHeight), pixelScale_)};
    SDL_RenderSetClipRect(renderer_, &stage);
  } else {
    SDL_RenderSetClipRect(renderer_, nullptr);
  }
  SDL_RenderSetScale(renderer_, pixelScale_, pixelScale_);
  clip_ = want;
}

PaintTarget::ArtState StageRenderer::artState(const PaintOp& op, const PaintList& list) {
  if (art_.leftOut(op.object)) return ArtState::Coming;
  const std::string assetClass(list.text(op));
  const ArtTexture* a = art_.art(assetClass, op.w, op.h, art_.partFor(op, assetClass));
  if (a == nullptr && art_.lastLeftOut()) return ArtState::Coming;  // drawn once made, whole
  stateOp_ = &op;
  stateArt_ = a;
  return a != nullptr ? ArtState::Ready : ArtState::Missing;
}

void StageRenderer::paint(const PaintOp& op, const PaintList& list, float dx, float dy) {
  keepToStage(!op.bleeds);
  dx += originX_, dy += originY_;
  const Box box{op.x + dx, op.y + dy, op.w, op.h};
  switch (op.kind) {
    case PaintOp::Kind::Rect: {
      const SDL_Color c = sdlColour(op.fill, op.alpha);
      SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
      SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
      const SDL_FRect rect{box.x, box.y, box.w, box.h};
      SDL_RenderFillRectF(renderer_, &rect);
      break;
    }
    case PaintOp::Kind::Rounded:
      if (op.thickness > 0) outlinedRounded(box, op.radius, op.thickness, op.fill, op.line, op.alpha);
      else fillRounded(box, op.radius, op.fill, op.alpha);
      break;
    case PaintOp::Kind::Art:
      paintArt(op, list, box);
      break;
    case PaintOp::Kind::Text:
      drawText(std::string(list.text(op)), op.style, op.fill, box, op.alpha, op.wrap);
      break;
    case PaintOp::Kind::Field:
      drawTextField(op, std::string(list.text(op)), box);
      break;
    case PaintOp::Kind::Disc:
      fillCircle(box.x, box.y, op.w, op.fill, op.alpha);
      break;
    case PaintOp::Kind::Stroke:
      thickLine(box.x, box.y, op.x2 + dx, op.y2 + dy, op.thickness, op.fill, op.alpha);
      break;
  }
}

void StageRenderer::paintArt(const PaintOp& op, const PaintList& list, const Box& box) {
  const std::string assetClass(list.text(op));
  const ArtPart part = art_.partFor(op, assetClass);
  const ArtTexture* a = stateOp_ == &op ? stateArt_ : art_.art(assetClass, op.w, op.h, part);
  if (a == nullptr) return;
  SDL_Texture* tex = a->texture;
  const auto alphaMod = static_cast<std::uint8_t>(std::lround(op.alpha * 255.0f));
  SDL_SetTextureAlphaMod(tex, alphaMod);
  SDL_SetTextureBlendMode(tex, a->opaque && alphaMod == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  const motion::Pose& pose = op.pose;
  SDL_FRect dst{box.x + pose.dx, box.y + pose.dy, box.w, box.h};
  if (!part.whole()) {
    // Only what the screen shows of a backdrop's bleed was made: it goes where that part lies.
    dst = SDL_FRect{dst.x + static_cast<float>(part.x) / pixelScale_, dst.y + static_cast<float>(part.y) / pixelScale_,
                    static_cast<float>(part.w) / pixelScale_, static_cast<float>(part.h) / pixelScale_};
  }
  if (op.mirrored || pose.angle != 0.0) {
    const SDL_FPoint foot{box.w / 2, box.h};
    const SDL_RendererFlip flip = op.mirrored ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE;
    if (!software_ || !drawTurned(assetClass, *a, dst, pose.angle, flip)) {
      SDL_RenderCopyExF(renderer_, tex, nullptr, &dst, pose.angle, &foot, flip);
    }
  } else if (!a->pieces.empty()) {
    drawPieces(*a, dst, alphaMod != 255);
  } else {
    SDL_RenderCopyF(renderer_, tex, nullptr, &dst);
  }
  if (pose.flash > 0) drawFlash(assetClass, op.mirrored, *a, dst, pose, op.alpha);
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
  // The stage is fitted by hand, not by SDL's logical size, whose viewport
  // would keep every drawing off the bars. Art is rasterised at the real
  // size rather than stretched from stage size.
  int outW = 0, outH = 0;
  SDL_GetRendererOutputSize(renderer_, &outW, &outH);
  int logicalW = 0, logicalH = 0;
  SDL_RenderGetLogicalSize(renderer_, &logicalW, &logicalH);
  if (logicalW != 0 || logicalH != 0) SDL_RenderSetLogicalSize(renderer_, 0, 0);
  float rendererScale = 1, unused = 1;
  SDL_RenderGetScale(renderer_, &rendererScale, &unused);
  if (followScale_ && rendererScale > 0.0f) {
    fit_ = ScreenFit{rendererScale, 0, 0, std::max(1, outW), std::max(1, outH)};
  } else {
    fit_ = fitStage(outW, outH);
  }
  auto scale = static_cast<float>(fit_.scale);
  if (!(scale > 0.0f) || !std::isfinite(scale)) scale = 1.0f;
  if (std::abs(scale - pixelScale_) > 1e-4f) pixelScale_ = scale;
  originX_ = static_cast<float>(fit_.x) / pixelScale_, originY_ = static_cast<float>(fit_.y) / pixelScale_;
  SDL_RenderSetScale(renderer_, 1, 1);
  SDL_RenderSetViewport(renderer_, nullptr);
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_RenderSetScale(renderer_, pixelScale_, pixelScale_);
  clip_ = Clip::Screen;
  // A new scale lets go of the art drawn at the old one; the art maker's room follows the output.
  art_.setPixelScale(pixelScale_);
  art_.setScreen(fit_);
}

bool StageRenderer::readyToDraw(const DisplayList& display, std::uint64_t until) {
  if (!art_.waitless()) return true;
  const std::vector<const DisplayObject*> objects = display.objects();
  const bool newScene = !objects.empty() && objects.front()->owner != sceneOwner_;
  if (!newScene) return true;
  updatePixelScale();
  return art_.readyFor(objects, until);
}

}  // namespace vh

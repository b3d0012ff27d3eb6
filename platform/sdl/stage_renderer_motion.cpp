// The stage renderer's animations: drawing only, on the renderer's own time.
// The rules (platform/motion.hpp) say what to draw; this draws their shapes.
#include "platform/sdl/stage_renderer.hpp"

#include <algorithm>
#include <cmath>

#include "platform/sdl/renderer_common.hpp"

namespace vh {

void StageRenderer::drawShapes(const motion::Shapes& shapes) {
  for (const motion::Shape& s : shapes) {
    switch (s.kind) {
      case motion::Shape::Kind::Disc:
        fillCircle(s.x, s.y, s.size, s.rgba, s.alpha);
        break;
      case motion::Shape::Kind::Stroke:
        thickLine(s.x, s.y, s.x2, s.y2, s.size, s.rgba, s.alpha);
        break;
      case motion::Shape::Kind::Rect: {
        const SDL_Color c = renderer::sdlColour(s.rgba, s.alpha);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
        const SDL_FRect r{s.x, s.y, s.x2 - s.x, s.y2 - s.y};
        SDL_RenderFillRectF(renderer_, &r);
        break;
      }
      case motion::Shape::Kind::Text: {
        const motion::ShapeText t = motion::textOf(s);
        drawText(s.text, t.style, s.rgba, Box{t.box.x, t.box.y, t.box.w, t.box.h}, s.alpha, false);
        break;
      }
    }
  }
}

void StageRenderer::drawFlash(const DisplayObject& o, const ArtTexture& a, const SDL_FRect& dst,
                              const motion::Pose& pose, float alpha) {
  // Each coat adds the art's colour again: seven take all but the darkest
  // inks to white. Drawn the way the art itself was, as a software renderer
  // turns a picture slowly each time it is asked to.
  constexpr int kCoats = 7;
  SDL_Texture* tex = a.texture;
  SDL_SetTextureAlphaMod(tex, static_cast<std::uint8_t>(std::lround(255.0f * alpha * pose.flash)));
  const SDL_FPoint foot{dst.w / 2, dst.h};
  const SDL_RendererFlip flip = o.scaleX < 0 ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE;
  const bool turned = flip != SDL_FLIP_NONE || pose.angle != 0.0;
  for (int i = 0; i < kCoats; ++i) {
    if (turned && software_ && drawTurned(o.assetClass, a, dst, pose.angle, flip, SDL_BLENDMODE_ADD)) continue;
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_ADD);
    if (turned) SDL_RenderCopyExF(renderer_, tex, nullptr, &dst, pose.angle, &foot, flip);
    else SDL_RenderCopyF(renderer_, tex, nullptr, &dst);
  }
  SDL_SetTextureAlphaMod(tex, 255);
}

void StageRenderer::drawUnderArt(const DisplayObject& o, const Box& box, float alpha) {
  shapes_.clear();
  motion::underArt(o, {box.x, box.y, box.w, box.h}, alpha, nowMs_, shapes_);
  drawShapes(shapes_);
}

void StageRenderer::drawOverArt(const DisplayObject& o, const Box& box, float alpha) {
  // A sky is drawn over the still layer it lies in, never into it.
  if (buildingStill_ && motion::skyStep(o, motion_.skySince(nowMs_))) return;
  shapes_.clear();
  motion_.overArt(o, {box.x, box.y, box.w, box.h}, alpha, nowMs_, shapes_);
  drawShapes(shapes_);
}

void StageRenderer::drawSkiesOver(const std::vector<const DisplayObject*>& objects, std::size_t still) {
  // Its clouds and plane lie where nothing covers it, so over the whole
  // still picture they look as they would drawn between its objects.
  for (std::size_t i = 0; i < still; ++i) {
    const DisplayObject* o = objects[i];
    if (!motion::skyStep(*o, motion_.skySince(nowMs_)) || !o->visible || !(o->alpha > 0)) continue;
    const Box box{static_cast<float>(o->left()), static_cast<float>(o->top()),
                  static_cast<float>(o->width * std::abs(o->scaleX)), static_cast<float>(o->height)};
    drawOverArt(*o, box, static_cast<float>(std::min(o->alpha, 1.0)));
  }
}

void StageRenderer::drawEffects() {
  shapes_.clear();
  motion_.effectShapes(nowMs_, shapes_);
  drawShapes(shapes_);
}

}  // namespace vh

// The stage renderer's animations: drawing only, on the renderer's own time.
// The rules (platform/motion.hpp) say what to draw; this draws their shapes.
#include "platform/sdl/stage_renderer.hpp"

#include <algorithm>
#include <cmath>

#include "platform/sdl/renderer_common.hpp"

namespace vh {

void StageRenderer::drawShapes(const motion::Shapes& shapes) {
  for (const motion::Shape& s : shapes) {
    if (s.kind == motion::Shape::Kind::Disc) {
      fillCircle(s.x, s.y, s.size, s.rgba, s.alpha);
    } else if (s.kind == motion::Shape::Kind::Box) {
      const SDL_Color c = renderer::sdlColour(s.rgba, s.alpha);
      SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
      const SDL_FRect rect{s.x, s.y, s.x2 - s.x, s.y2 - s.y};
      SDL_RenderFillRectF(renderer_, &rect);
    } else {
      thickLine(s.x, s.y, s.x2, s.y2, s.size, s.rgba, s.alpha);
    }
  }
}

void StageRenderer::drawUnderArt(const DisplayObject& o, const Box& box, float alpha) {
  shapes_.clear();
  motion::underArt(o, {box.x, box.y, box.w, box.h}, alpha, nowMs_, shapes_);
  drawShapes(shapes_);
}

void StageRenderer::drawOverArt(const DisplayObject& o, const Box& box, float alpha) {
  // A sky is drawn over the still layer it lies in, never into it.
  if (buildingStill_ && motion::skyStep(o, nowMs_)) return;
  shapes_.clear();
  motion::overArt(o, {box.x, box.y, box.w, box.h}, alpha, nowMs_, shapes_);
  drawShapes(shapes_);
}

void StageRenderer::drawSkiesOver(const std::vector<const DisplayObject*>& objects, std::size_t still) {
  // Its clouds and plane lie where nothing covers it, so over the whole
  // still picture they look as they would drawn between its objects.
  for (std::size_t i = 0; i < still; ++i) {
    const DisplayObject* o = objects[i];
    if (!motion::skyStep(*o, nowMs_) || !o->visible || !(o->alpha > 0)) continue;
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

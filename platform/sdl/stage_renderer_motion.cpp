// The stage renderer's animations: drawing only, on the renderer's own time.
// The rules (platform/motion.hpp) say what to draw; this draws their shapes.
#include "platform/sdl/stage_renderer.hpp"

namespace vh {

void StageRenderer::drawShapes(const motion::Shapes& shapes) {
  for (const motion::Shape& s : shapes) {
    if (s.kind == motion::Shape::Kind::Disc) {
      fillCircle(s.x, s.y, s.size, s.rgba, s.alpha);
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
  shapes_.clear();
  motion::overArt(o, {box.x, box.y, box.w, box.h}, alpha, nowMs_, shapes_);
  drawShapes(shapes_);
}

void StageRenderer::drawEffects() {
  shapes_.clear();
  motion_.effectShapes(nowMs_, shapes_);
  drawShapes(shapes_);
}

}  // namespace vh

// What the stage renderer draws over the game's own picture: a results
// stamp's caption, and the pause button or the paused overlay with Resume.
// Neither is a display object; their looks are platform/caption_look.hpp's
// and platform/pause_control.hpp's, as in the browser.
#include "platform/caption_look.hpp"
#include "platform/pause_control.hpp"
#include "platform/sdl/renderer_common.hpp"
#include "platform/sdl/stage_renderer.hpp"
#include "platform/stage.hpp"

namespace vh {

using namespace renderer;

// Panel and text take the same alpha, so the caption fades as one with the object it belongs to.
// The panel goes first because the text is laid out in the same box and drawn over it.
void StageRenderer::drawCaption(const DisplayObject& o, const Box& box, float alpha) {
  using L = CaptionLook;
  const L::Box c = L::under(box.x, box.y, box.w, box.h);
  const Box panel{static_cast<float>(c.x), static_cast<float>(c.y), static_cast<float>(c.w), static_cast<float>(c.h)};
  fillRounded(panel, static_cast<float>(L::kCorner), L::kPanel, alpha);
  TextStyle style;
  style.size = L::kTextSize;
  style.bold = true;
  style.font = L::kFont;
  style.align = TextAlign::Center;
  drawText(o.hint.caption, style, L::kText, panel, alpha, true);
}

// The button and the paused overlay are chosen by separate flags. If both are set, the button is
// drawn first and the dimming falls over it too.
void StageRenderer::drawPause(const PauseControl::View& view) {
  using L = PauseLook;
  // The dimming fill and the untextured shapes use this mode; left at none, as fillStage sets it,
  // the dim colour would replace the picture instead of darkening it.
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  if (view.button) {
    const PauseControl::Rect& r = PauseControl::kButton;
    const Box b{static_cast<float>(r.x), static_cast<float>(r.y), static_cast<float>(r.w), static_cast<float>(r.h)};
    // The line is laid inwards from the box's edge, so the button never spills outside its
    // rectangle.
    outlinedRounded(b, static_cast<float>(L::kCorner), static_cast<float>(L::kLine), L::kButtonFill, L::kButtonLine, 1);
    const auto cx = static_cast<float>(r.x + r.w / 2), cy = static_cast<float>(r.y + r.h / 2);
    // Each bar's middle lies kBarGap from the centre, so the two middles are twice that apart.
    for (const double side : {-1.0, 1.0}) {
      const auto x = cx + static_cast<float>(side * L::kBarGap);
      // thickLine adds round ends of half the width: a half height of 10 and a width of 4 would
      // make a bar 24 tall, not 20.
      thickLine(x, cy - static_cast<float>(L::kBarHalfHeight), x, cy + static_cast<float>(L::kBarHalfHeight),
                static_cast<float>(L::kBarWidth), L::kBars, 1);
    }
  }
  if (!view.paused) return;
  const SDL_Color dim = sdlColour(L::kDim, 1);
  SDL_SetRenderDrawColor(renderer_, dim.r, dim.g, dim.b, dim.a);
  const SDL_FRect stage{0, 0, static_cast<float>(kStageWidth), static_cast<float>(kStageHeight)};
  SDL_RenderFillRectF(renderer_, &stage);
  const PauseControl::Rect& r = PauseControl::kResume;
  const Box b{static_cast<float>(r.x), static_cast<float>(r.y), static_cast<float>(r.w), static_cast<float>(r.h)};
  // Drawn after the dimming, so Resume keeps its full colours.
  outlinedRounded(b, static_cast<float>(buttonCornerRadius(r.w, r.h)), static_cast<float>(L::kLine), L::kResumeFill,
                  L::kResumeLine, 1);
  TextStyle style;
  style.size = L::kResumeTextSize;
  style.bold = true;
  style.font = L::kFont;
  style.align = TextAlign::Center;
  drawText(L::kResumeCaption, style, L::kResumeText, b, 1, false);
}

}  // namespace vh

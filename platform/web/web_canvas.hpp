#pragma once

#include <cstdint>
#include <optional>

#include "platform/display_list.hpp"
#include "platform/layout.hpp"
#include "platform/motion.hpp"
#include "platform/pause_control.hpp"

namespace vh {

// Draws the display list on the page's canvas (Canvas 2D, in web_page.js):
// objects bottom first with their anchors, alpha and horizontal scale; art
// as the browser renders the SVG at the screen's pixel size, placeholders
// for art that is missing, labels, panels and text fields with their caret
// in canvas text. What a sprite is comes from its draw hint, never its name:
// the drawing-time animations are platform/motion.hpp's, as on the desktop.
class WebCanvas {
 public:
  void setCatalogue(const AssetCatalogue* catalogue) { catalogue_ = catalogue; }
  // nowMs is the drawing time the animations follow; the pause button or the
  // paused overlay goes over everything.
  void draw(const DisplayList& display, std::optional<ObjectId> focusedField, bool caretOn, std::uint64_t nowMs,
            PauseControl::View pause = {});
  // Whether the last picture had something moving on the drawing time alone
  // (a glow, a flash, a fading cue), so it is worth drawing again.
  bool animating() const { return motion_.animating(); }
  // Whether drawing at this time would change the last picture though the
  // display list stands still (a glow, a sky come to its next step).
  bool changesBy(std::uint64_t nowMs) const { return motion_.changesBy(nowMs); }
  // Shakes and flashes off, points without rising (the browser's prefers-reduced-motion).
  void setReduceMotion(bool on) { motion_.setReduceMotion(on); }

 private:
  void drawObject(const DisplayObject& o, bool caret);
  void drawPlaceholder(const DisplayObject& o, double alpha, bool withCaption);
  void drawShapes();
  // Over the game's picture: a results stamp's caption, the pause.
  void drawCaption(const DisplayObject& o, double alpha);
  void drawPause(PauseControl::View pause);

  const AssetCatalogue* catalogue_ = nullptr;
  std::uint64_t nowMs_ = 0;
  motion::Tracker motion_;
  motion::Shapes shapes_;  // reused from draw to draw
};

}  // namespace vh

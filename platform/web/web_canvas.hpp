#pragma once

#include <cstdint>
#include <optional>

#include "platform/display_list.hpp"
#include "platform/layout.hpp"
#include "platform/motion.hpp"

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
  // nowMs is the drawing time the animations follow.
  void draw(const DisplayList& display, std::optional<ObjectId> focusedField, bool caretOn, std::uint64_t nowMs);
  // Whether the last picture had something moving on the drawing time alone
  // (a glow, a flash, a fading cue), so it is worth drawing again.
  bool animating() const { return motion_.animating(); }
  // Shakes and flashes off, points without rising (the browser's prefers-reduced-motion).
  void setReduceMotion(bool on) { motion_.setReduceMotion(on); }

 private:
  void drawObject(const DisplayObject& o, bool caret);
  void drawPlaceholder(const DisplayObject& o, double alpha, bool withCaption);
  void drawShapes();

  const AssetCatalogue* catalogue_ = nullptr;
  std::uint64_t nowMs_ = 0;
  motion::Tracker motion_;
  motion::Shapes shapes_;  // reused from draw to draw
};

}  // namespace vh

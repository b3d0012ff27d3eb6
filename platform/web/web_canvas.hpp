#pragma once

#include "platform/look/paint_list.hpp"

namespace vh {

// Replays the game's paint list (platform/look/painter.hpp) on the page's canvas
// (Canvas 2D, in web_page.js): art as the browser renders the SVG at the
// screen's pixel size, text in canvas text, shapes as paths.
class WebCanvas : private PaintTarget {
 public:
  void replay(const PaintList& list);

 private:
  ArtState artState(const PaintOp& art, const PaintList& list) override;
  void paint(const PaintOp& op, const PaintList& list, float dx, float dy) override;

  bool bleeding_ = false;  // whether the canvas draws past the stage now
};

}  // namespace vh

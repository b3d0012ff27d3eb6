#pragma once

#include <cstdint>
#include <optional>

#include "platform/display_list.hpp"
#include "platform/layout.hpp"

namespace vh {

// Draws the display list on the page's canvas (Canvas 2D, in web_page.js):
// objects bottom first with their anchors, alpha and horizontal scale; art
// as the browser renders the SVG at the screen's pixel size, placeholders
// for art that is missing, labels, panels and text fields with their caret
// in canvas text. What a sprite is comes from its draw hint, never its name.
class WebCanvas {
 public:
  void setCatalogue(const AssetCatalogue* catalogue) { catalogue_ = catalogue; }
  void draw(const DisplayList& display, std::optional<ObjectId> focusedField, bool caretOn);

 private:
  void drawObject(const DisplayObject& o, bool caret);
  void drawPlaceholder(const DisplayObject& o, double alpha, bool withCaption);

  const AssetCatalogue* catalogue_ = nullptr;
};

}  // namespace vh

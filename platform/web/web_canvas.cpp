/*
 * Draws a finished paint list on the page's canvas by turning each paint op into one call into the
 * page's JavaScript. A replay opens the picture, walks the objects and then the overlay, and
 * closes it; the walkers get the canvas itself as their target, so they come back through its
 * art-state and paint methods. Strings cross as NUL-terminated UTF-8 and flags as 0 or 1. Text
 * marked for wrapping first goes through a cache of broken lines, which measures with the page's
 * own font metrics.
 */
#include "platform/web/web_canvas.hpp"

#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <unordered_map>

#include "platform/core/text_fit.hpp"

namespace vh {

namespace {

// The page's drawing calls (web_page.js); colours are 0xRRGGBBAA.
EM_JS(void, vh_js_begin, (std::uint32_t background), { Module.vh.draw.begin(background >>> 0); });
EM_JS(void, vh_js_drawn, (), { Module.vh.drawn(); });
EM_JS(void, vh_js_keep_to_stage, (int on), { Module.vh.draw.keepToStage(on !== 0); });
EM_JS(int, vh_js_art_state, (const char* assetClass), { return Module.vh.draw.artState(UTF8ToString(assetClass)); });
EM_JS(void, vh_js_art,
      (const char* assetClass, double x, double y, double w, double h, double alpha, int mirrored, double dx,
       double dy, double angle, double flash),
      { Module.vh.draw.art(UTF8ToString(assetClass), x, y, w, h, alpha, mirrored !== 0, dx, dy, angle, flash); });
// Wasm hands JavaScript its 32-bit integers signed, so 0xFF0000FF would arrive as -16776961; `>>>
// 0` turns it back into the unsigned colour.
EM_JS(void, vh_js_disc, (double x, double y, double r, std::uint32_t fill, double alpha),
      { Module.vh.draw.disc(x, y, r, fill >>> 0, alpha); });
EM_JS(void, vh_js_stroke,
      (double x1, double y1, double x2, double y2, double width, std::uint32_t colour, double alpha),
      { Module.vh.draw.stroke(x1, y1, x2, y2, width, colour >>> 0, alpha); });
EM_JS(void, vh_js_rounded,
      (double x, double y, double w, double h, double radius, double thickness, std::uint32_t fill,
       std::uint32_t line, double alpha),
      { Module.vh.draw.rounded(x, y, w, h, radius, thickness, fill >>> 0, line >>> 0, alpha); });
EM_JS(void, vh_js_rect, (double x, double y, double w, double h, std::uint32_t fill, double alpha),
      { Module.vh.draw.rect(x, y, w, h, fill >>> 0, alpha); });
EM_JS(void, vh_js_text,
      (const char* text, double x, double y, double w, double h, int size, int bold, const char* font, int align,
       std::uint32_t colour, double alpha),
      {
        Module.vh.draw.text(UTF8ToString(text), x, y, w, h, size, bold !== 0, UTF8ToString(font), align,
                            colour >>> 0, alpha);
      });
EM_JS(void, vh_js_field,
      (const char* text, double x, double y, double w, double h, int size, int bold, const char* font,
       std::uint32_t colour, double alpha, int caret),
      {
        Module.vh.draw.field(UTF8ToString(text), x, y, w, h, size, bold !== 0, UTF8ToString(font), colour >>> 0,
                             alpha, caret !== 0);
      });

EM_JS(double, vh_js_measure, (const char* text, int size, int bold, const char* font),
      { return Module.vh.draw.measure(UTF8ToString(text), size, bold !== 0, UTF8ToString(font)); });
EM_JS(double, vh_js_line_height, (int size), { return Module.vh.draw.lineHeight(size); });

int alignCode(TextAlign a) { return a == TextAlign::Left ? 0 : a == TextAlign::Center ? 1 : 2; }

// The text broken into the lines its box shows, worked out once for each
// text, style and box: a label stands still far more often than it changes.
const std::string& fitted(const std::string& s, const TextStyle& style, double w, double h) {
  // The returned reference points into this map and lasts until a later call clears it, so use it
  // before fitting another text.
  static std::unordered_map<std::string, std::string> kept;
  constexpr std::size_t kMostKept = 512;  // a running clock's texts would pile up
  // Everything the line breaking depends on must be in the key, or one label would get another's
  // lines. Size 20, bold, wrapping, in a 120 by 40 box starts "20bw|120.000000|40.000000|".
  // Alignment and colour are left out because they do not change the breaks.
  std::string key = std::to_string(style.size) + (style.bold ? "b" : "r") + (style.wrap ? "w" : "l") + "|" +
                    std::to_string(w) + "|" + std::to_string(h) + "|" + style.font + "|" + s;
  if (auto it = kept.find(key); it != kept.end()) return it->second;
  // Emptied before the new entry goes in, so the reference returned below is never to a cleared
  // one.
  if (kept.size() >= kMostKept) kept.clear();
  const int bold = style.bold ? 1 : 0;
  const std::size_t lines = linesThatFit(h, vh_js_line_height(style.size));
  std::string shown = joinLines(fitText(s, w, lines, style.wrap, [&](std::string_view line) {
    // A string_view need not end in NUL, and UTF8ToString reads up to one, so the line is copied
    // before it is measured.
    const std::string one(line);
    return vh_js_measure(one.c_str(), style.size, bold, style.font.c_str());
  }));
  return kept.emplace(std::move(key), std::move(shown)).first->second;
}

// Wrapped text is fitted into its box, cut with an ellipsis where it does
// not fit, as on the desktop.
void text(const std::string& s, const TextStyle& style, std::uint32_t colour, double x, double y, double w, double h,
          double alpha, bool wrap) {
  // Nothing to draw; leaving here also keeps such texts out of the cache.
  if (s.empty() || style.size <= 0) return;
  const std::string& shown = wrap ? fitted(s, style, w, h) : s;
  vh_js_text(shown.c_str(), x, y, w, h, style.size, style.bold ? 1 : 0, style.font.c_str(), alignCode(style.align),
             colour, alpha);
}

}  // namespace

void WebCanvas::replay(const PaintList& list) {
  vh_js_begin(list.background);  // kept to the stage
  // The flag outlives a replay. If the last list ended on a bleeding op and this were left true,
  // the next list's first bleeding op would look like no change and stay clipped to the stage.
  bleeding_ = false;
  replayObjects(list, 0, list.objectCount(), *this);
  replayOverlay(list, *this);
  vh_js_drawn();
}

PaintTarget::ArtState WebCanvas::artState(const PaintOp& art, const PaintList& list) {
  // 1: ready; 0: still loading (drawn once it is there); -1: no art.
  const std::string assetClass(list.text(art));
  const int state = vh_js_art_state(assetClass.c_str());
  return state > 0 ? ArtState::Ready : state == 0 ? ArtState::Coming : ArtState::Missing;
}

void WebCanvas::paint(const PaintOp& op, const PaintList& list, float dx, float dy) {
  // Only a backdrop's bleed and the pause's dimming reach past the stage.
  if (op.bleeds != bleeding_) {
    // The page is told only when the flag flips, so a run of ops with the same setting costs one
    // call.
    bleeding_ = op.bleeds;
    vh_js_keep_to_stage(bleeding_ ? 0 : 1);
  }
  const double x = op.x + dx, y = op.y + dy;
  switch (op.kind) {
    case PaintOp::Kind::Rect:
      vh_js_rect(x, y, op.w, op.h, op.fill, op.alpha);
      break;
    case PaintOp::Kind::Rounded:
      // Without an outline the fill colour stands in for the line colour, so op.line counts only
      // when thickness is above 0.
      vh_js_rounded(x, y, op.w, op.h, op.radius, op.thickness, op.fill, op.thickness > 0 ? op.line : op.fill, op.alpha);
      break;
    case PaintOp::Kind::Art: {
      const std::string assetClass(list.text(op));
      vh_js_art(assetClass.c_str(), x, y, op.w, op.h, op.alpha, op.mirrored ? 1 : 0, op.pose.dx, op.pose.dy,
                op.pose.angle, op.pose.flash);
      break;
    }
    case PaintOp::Kind::Text:
      // op.wrap decides whether the text is fitted at all; style.wrap is what the fitting itself
      // is given.
      text(std::string(list.text(op)), op.style, op.fill, x, y, op.w, op.h, op.alpha, op.wrap);
      break;
    case PaintOp::Kind::Field: {
      const std::string entry(list.text(op));
      // An entry field's text goes over whole, without the fitting that wrapped text gets.
      vh_js_field(entry.c_str(), x, y, op.w, op.h, op.style.size, op.style.bold ? 1 : 0, op.style.font.c_str(), op.fill,
                  op.alpha, op.caret ? 1 : 0);
      break;
    }
    case PaintOp::Kind::Disc:
      // A disc carries its radius in w; h is not used.
      vh_js_disc(x, y, op.w, op.fill, op.alpha);
      break;
    case PaintOp::Kind::Stroke:
      // The far end is a position, not a length, so it needs the same offset: x 10 to 50 with dx 5
      // becomes 15 to 55. Moving only the start would change the stroke's length and slope.
      vh_js_stroke(x, y, op.x2 + dx, op.y2 + dy, op.thickness, op.fill, op.alpha);
      break;
  }
}

}  // namespace vh

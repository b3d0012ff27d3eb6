#include "platform/web/web_canvas.hpp"

#include <emscripten.h>

#include <algorithm>
#include <cmath>

#include "platform/placeholder_look.hpp"

namespace vh {

namespace {

constexpr std::uint32_t kSky = 0x4fa3e0ff;
constexpr double kOutline = 3.0;

// The page's drawing calls (web_page.js); colours are 0xRRGGBBAA.
EM_JS(void, vh_js_begin, (std::uint32_t background), { Module.vh.draw.begin(background >>> 0); });
EM_JS(int, vh_js_art,
      (const char* assetClass, double x, double y, double w, double h, double alpha, int mirrored, int role), {
        return Module.vh.draw.art(UTF8ToString(assetClass), x, y, w, h, alpha, mirrored !== 0, role);
      });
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

int alignCode(TextAlign a) { return a == TextAlign::Left ? 0 : a == TextAlign::Center ? 1 : 2; }

void text(const std::string& s, const TextStyle& style, std::uint32_t colour, double x, double y, double w, double h,
          double alpha) {
  if (s.empty()) return;
  vh_js_text(s.c_str(), x, y, w, h, style.size, style.bold ? 1 : 0, style.font.c_str(), alignCode(style.align),
             colour, alpha);
}

}  // namespace

void WebCanvas::draw(const DisplayList& display, std::optional<ObjectId> focusedField, bool caretOn) {
  vh_js_begin(display.background());
  for (const DisplayObject* o : display.objects()) drawObject(*o, caretOn && focusedField == o->id);
}

void WebCanvas::drawObject(const DisplayObject& o, bool caret) {
  if (!o.visible) return;
  const double alpha = std::clamp(o.alpha, 0.0, 1.0);
  if (alpha <= 0) return;
  const double x = o.left(), y = o.top(), w = o.width * std::abs(o.scaleX), h = o.height;
  const bool hasBox = w > 0 && h > 0;
  switch (o.kind) {
    case ObjectKind::Picture:
    case ObjectKind::Button: {
      const bool isButton = o.kind == ObjectKind::Button;
      if (hasBox) {
        if (isButton && o.assetClass.empty()) {
          vh_js_rounded(x, y, w, h, std::min(14.0, std::min(w, h) * 0.25), kOutline, kInkNavy, kSky, alpha);
        } else {
          // 1: drawn; 0: still loading (drawn once it is there); -1: no art.
          const int drawn = vh_js_art(o.assetClass.c_str(), x, y, w, h, alpha, o.scaleX < 0 ? 1 : 0,
                                      static_cast<int>(o.hint.role));
          if (drawn < 0) drawPlaceholder(o, alpha, !(isButton && !o.text.empty()));
        }
      }
      text(o.text, o.style, o.style.color, x, y, w, h, alpha);
      break;
    }
    case ObjectKind::Label:
      text(o.text, o.style, o.style.color, x, y, w, h, alpha);
      break;
    case ObjectKind::TextField: {
      if (!hasBox) break;
      // The field is white: a light text colour would vanish on it.
      const std::uint32_t colour = inkOn(o.style.color | 0xffu) == kInkNavy ? kInkNavy : o.style.color;
      vh_js_field(o.text.c_str(), x, y, w, h, o.style.size, o.style.bold ? 1 : 0, o.style.font.c_str(), colour, alpha,
                  caret ? 1 : 0);
      break;
    }
    case ObjectKind::Panel:
      // A panel's text is data (a grid row's cells), never drawn.
      if (hasBox && (o.fill & 0xffu) != 0) vh_js_rect(x, y, w, h, o.fill, alpha);
      break;
  }
}

void WebCanvas::drawPlaceholder(const DisplayObject& o, double alpha, bool withCaption) {
  const double x = o.left(), y = o.top(), w = o.width * std::abs(o.scaleX), h = o.height;
  const std::uint32_t fill = o.fill != 0 ? o.fill : placeholderColour(o.assetClass);
  vh_js_rounded(x, y, w, h, std::min(16.0, std::min(w, h) * 0.2), kOutline, fill, kInkNavy, alpha);
  if (!withCaption) return;
  std::string caption = o.assetClass;
  if (catalogue_ != nullptr && catalogue_->has(o.assetClass)) caption = catalogue_->info(o.assetClass).caption;
  if (caption.empty()) return;
  TextStyle small;
  small.size = static_cast<int>(std::clamp(std::lround(h * 0.22), 10L, 16L));
  small.align = TextAlign::Center;
  text(caption, small, inkOn(fill), x + 6, y, std::max(1.0, w - 12), h, alpha);
}

}  // namespace vh

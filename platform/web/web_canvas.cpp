#include "platform/web/web_canvas.hpp"

#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <unordered_map>

#include "platform/caption_look.hpp"
#include "platform/placeholder_look.hpp"
#include "platform/stage.hpp"
#include "platform/text_fit.hpp"

namespace vh {

namespace {

constexpr std::uint32_t kSky = 0x4fa3e0ff;
constexpr double kOutline = 3.0;

// The page's drawing calls (web_page.js); colours are 0xRRGGBBAA.
EM_JS(void, vh_js_begin, (std::uint32_t background), { Module.vh.draw.begin(background >>> 0); });
EM_JS(void, vh_js_drawn, (), { Module.vh.drawn(); });
EM_JS(int, vh_js_art_state, (const char* assetClass), { return Module.vh.draw.artState(UTF8ToString(assetClass)); });
EM_JS(void, vh_js_art,
      (const char* assetClass, double x, double y, double w, double h, double alpha, int mirrored, double dx,
       double dy, double angle, double flash),
      { Module.vh.draw.art(UTF8ToString(assetClass), x, y, w, h, alpha, mirrored !== 0, dx, dy, angle, flash); });
EM_JS(void, vh_js_shift, (double dx, double dy), { Module.vh.draw.shift(dx, dy); });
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
  static std::unordered_map<std::string, std::string> kept;
  constexpr std::size_t kMostKept = 512;  // a running clock's texts would pile up
  std::string key = std::to_string(style.size) + (style.bold ? "b" : "r") + (style.wrap ? "w" : "l") + "|" +
                    std::to_string(w) + "|" + std::to_string(h) + "|" + style.font + "|" + s;
  if (auto it = kept.find(key); it != kept.end()) return it->second;
  if (kept.size() >= kMostKept) kept.clear();
  const int bold = style.bold ? 1 : 0;
  const std::size_t lines = linesThatFit(h, vh_js_line_height(style.size));
  std::string shown = joinLines(fitText(s, w, lines, style.wrap, [&](std::string_view line) {
    const std::string one(line);
    return vh_js_measure(one.c_str(), style.size, bold, style.font.c_str());
  }));
  return kept.emplace(std::move(key), std::move(shown)).first->second;
}

// Wrapped text is fitted into its box, cut with an ellipsis where it does
// not fit, as on the desktop; unwrapped text (the rising points, Resume) is
// one line as it comes.
void text(const std::string& s, const TextStyle& style, std::uint32_t colour, double x, double y, double w, double h,
          double alpha, bool wrap = true) {
  if (s.empty() || style.size <= 0) return;
  const std::string& shown = wrap && w >= 1 ? fitted(s, style, w, h) : s;
  vh_js_text(shown.c_str(), x, y, w, h, style.size, style.bold ? 1 : 0, style.font.c_str(), alignCode(style.align),
             colour, alpha);
}

}  // namespace

void WebCanvas::draw(const DisplayList& display, std::optional<ObjectId> focusedField, bool caretOn,
                     std::uint64_t nowMs, PauseControl::View pause) {
  nowMs_ = nowMs;
  motion_.notice(display, nowMs_);
  vh_js_begin(display.background());
  // A shaken picture is drawn off its place; the effects over it are not.
  const motion::Offset shake = motion_.shake(nowMs_);
  const bool shaken = shake.dx != 0 || shake.dy != 0;
  if (shaken) vh_js_shift(shake.dx, shake.dy);
  for (const DisplayObject* o : display.objects()) drawObject(*o, caretOn && focusedField == o->id);
  if (shaken) vh_js_shift(-shake.dx, -shake.dy);
  motion_.track(display, nowMs_);
  shapes_.clear();
  motion_.effectShapes(nowMs_, shapes_);
  drawShapes();
  drawPause(pause);
  vh_js_drawn();
}

void WebCanvas::drawCaption(const DisplayObject& o, double alpha) {
  using L = CaptionLook;
  const L::Box c = L::under(o.left(), o.top(), o.width * std::abs(o.scaleX), o.height);
  vh_js_rounded(c.x, c.y, c.w, c.h, L::kCorner, 0, L::kPanel, L::kPanel, alpha);
  TextStyle style;
  style.size = L::kTextSize;
  style.bold = true;
  style.font = L::kFont;
  style.align = TextAlign::Center;
  text(o.hint.caption, style, L::kText, c.x, c.y, c.w, c.h, alpha);
}

void WebCanvas::drawPause(PauseControl::View pause) {
  using L = PauseLook;
  if (pause.button) {
    const PauseControl::Rect& r = PauseControl::kButton;
    vh_js_rounded(r.x, r.y, r.w, r.h, L::kCorner, L::kLine, L::kButtonFill, L::kButtonLine, 1);
    const double cx = r.x + r.w / 2, cy = r.y + r.h / 2;
    for (const double side : {-1.0, 1.0}) {
      const double x = cx + side * L::kBarGap;
      vh_js_stroke(x, cy - L::kBarHalfHeight, x, cy + L::kBarHalfHeight, L::kBarWidth, L::kBars, 1);
    }
  }
  if (!pause.paused) return;
  vh_js_rect(0, 0, kStageWidth, kStageHeight, L::kDim, 1);
  const PauseControl::Rect& r = PauseControl::kResume;
  vh_js_rounded(r.x, r.y, r.w, r.h, buttonCornerRadius(r.w, r.h), L::kLine, L::kResumeFill, L::kResumeLine, 1);
  TextStyle style;
  style.size = L::kResumeTextSize;
  style.bold = true;
  style.font = L::kFont;
  style.align = TextAlign::Center;
  text(L::kResumeCaption, style, L::kResumeText, r.x, r.y, r.w, r.h, 1, false);
}

void WebCanvas::drawShapes() {
  for (const motion::Shape& s : shapes_) {
    switch (s.kind) {
      case motion::Shape::Kind::Disc:
        vh_js_disc(s.x, s.y, s.size, s.rgba, s.alpha);
        break;
      case motion::Shape::Kind::Stroke:
        vh_js_stroke(s.x, s.y, s.x2, s.y2, s.size, s.rgba, s.alpha);
        break;
      case motion::Shape::Kind::Rect:
        vh_js_rect(s.x, s.y, s.x2 - s.x, s.y2 - s.y, s.rgba, s.alpha);
        break;
      case motion::Shape::Kind::Text: {
        const motion::ShapeText t = motion::textOf(s);
        text(s.text, t.style, s.rgba, t.box.x, t.box.y, t.box.w, t.box.h, s.alpha, false);
        break;
      }
    }
  }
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
          vh_js_rounded(x, y, w, h, buttonCornerRadius(w, h), kOutline, kInkNavy, kSky, alpha);
        } else {
          // 1: ready; 0: still loading (drawn once it is there); -1: no art.
          const int state = vh_js_art_state(o.assetClass.c_str());
          if (state > 0) {
            const motion::Box box{static_cast<float>(x), static_cast<float>(y), static_cast<float>(w),
                                  static_cast<float>(h)};
            shapes_.clear();
            motion::underArt(o, box, static_cast<float>(alpha), nowMs_, shapes_);
            drawShapes();
            const motion::Pose pose = motion_.poseOf(o, nowMs_);
            vh_js_art(o.assetClass.c_str(), x, y, w, h, alpha, o.scaleX < 0 ? 1 : 0, pose.dx, pose.dy, pose.angle,
                      pose.flash);
            shapes_.clear();
            motion_.overArt(o, box, static_cast<float>(alpha), nowMs_, shapes_);
            drawShapes();
          } else if (state < 0) {
            drawPlaceholder(o, alpha, !(isButton && !o.text.empty()));
          }
        }
      }
      text(o.text, o.style, o.style.color, x, y, w, h, alpha);
      if (hasBox && !o.hint.caption.empty()) drawCaption(o, alpha);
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

/*
 * Turns the display list into paint ops, once for each picture. paint walks the objects bottom
 * first, paintObject chooses by kind what each one adds, and the effects and the pause follow once
 * the objects are closed, which makes them overlay. nowMs_ is set before all else because
 * paintPicture reads it for the animations. shapes_ is a scratch buffer: it is cleared, filled by
 * the motion code and handed to addShapes before its next use.
 */
#include "platform/look/painter.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/look/caption_look.hpp"
#include "platform/look/placeholder_look.hpp"
#include "platform/core/stage.hpp"

namespace vh {

namespace {

constexpr std::uint32_t kSky = 0x4fa3e0ff;
constexpr float kOutline = 3.0f;
constexpr float kFieldLine = 2.0f;

// The part stays kAlways; a caller that wants another sets it before adding the op, as
// paintPlaceholder does.
PaintOp rounded(std::uint32_t place, float x, float y, float w, float h, float radius, float thickness,
                std::uint32_t fill, std::uint32_t line, float alpha) {
  PaintOp op;
  op.kind = PaintOp::Kind::Rounded;
  op.object = place;
  op.x = x, op.y = y, op.w = w, op.h = h;
  op.radius = radius, op.thickness = thickness;
  op.fill = fill, op.line = line;
  op.alpha = alpha;
  return op;
}

TextStyle boldCentred(int size, const char* font) {
  TextStyle style;
  style.size = size;
  style.bold = true;
  style.font = font;
  style.align = TextAlign::Center;
  return style;
}

}  // namespace

// The result is the painter's own list, which the next call overwrites. The shake, nudges and
// poses are read after notice has taken in the display list, and track follows once the objects
// are painted.
const PaintList& Painter::paint(const DisplayList& display, const PaintState& state) {
  nowMs_ = state.nowMs;
  motion_.notice(display, nowMs_);
  list_.clear();
  list_.background = display.background();
  // A shaken picture is drawn off its place; the effects over it are not.
  list_.shake = motion_.shake(nowMs_);
  std::uint32_t place = 0;
  for (const DisplayObject* o : display.objects()) {
    // The bottom object's owner stands for the whole scene; with no objects, scene keeps the 0
    // that clear gave it.
    if (place == 0) list_.scene = o->owner;
    // Done for hidden objects too, so that a place indexes objectStart, objectLooks and
    // objectLively alike.
    list_.beginObject();
    list_.objectLooks.push_back(objectLook(*o));
    list_.objectLively.push_back(motion::lively(*o) || motion_.nudged(o->id, nowMs_) || state.focusedField == o->id);
    paintObject(*o, state, place++);
  }
  // Closes the last object's run. It has to come before the effects, or they would count as that
  // object's ops and be shaken with it.
  list_.endObjects();
  motion_.track(display, nowMs_);
  shapes_.clear();
  motion_.effectShapes(nowMs_, shapes_);
  addShapes(PaintOp::kNoObject, PaintOp::kAlways);
  paintPause(state.pause);
  return list_;
}

// Appends the shapes in their order and leaves shapes_ as it is; clearing it is up to the caller.
void Painter::addShapes(std::uint32_t place, std::uint8_t part) {
  for (const motion::Shape& s : shapes_) {
    PaintOp op;
    op.object = place;
    op.part = part;
    op.fill = s.rgba;
    op.alpha = s.alpha;
    switch (s.kind) {
      case motion::Shape::Kind::Disc:
        op.kind = PaintOp::Kind::Disc;
        op.x = s.x, op.y = s.y, op.w = s.size;
        list_.add(op);
        break;
      case motion::Shape::Kind::Stroke:
        op.kind = PaintOp::Kind::Stroke;
        op.x = s.x, op.y = s.y, op.x2 = s.x2, op.y2 = s.y2, op.thickness = s.size;
        list_.add(op);
        break;
      case motion::Shape::Kind::Rect:
        op.kind = PaintOp::Kind::Rect;
        // The shape holds two corners, the op a corner and a size: (10, 20) to (40, 60) gives w 30
        // and h 40.
        op.x = s.x, op.y = s.y, op.w = s.x2 - s.x, op.h = s.y2 - s.y;
        list_.add(op);
        break;
      case motion::Shape::Kind::Text: {
        const motion::ShapeText t = motion::textOf(s);
        addText(place, part, s.text, t.style, s.rgba, t.box.x, t.box.y, t.box.w, t.box.h, s.alpha, false);
        break;
      }
    }
  }
}

void Painter::addText(std::uint32_t place, std::uint8_t part, const std::string& text, const TextStyle& style,
                      std::uint32_t colour, float x, float y, float w, float h, float alpha, bool wrap) {
  // Nothing is added for empty text, so callers can pass an object's text unchecked.
  if (text.empty() || style.size <= 0) return;
  PaintOp op;
  op.kind = PaintOp::Kind::Text;
  op.object = place;
  op.part = part;
  op.x = x, op.y = y, op.w = w, op.h = h;
  op.fill = colour;
  op.alpha = alpha;
  op.style = style;
  // Wrapped text is fitted into its box and cut with an ellipsis where it
  // does not fit; unwrapped text (the rising points, Resume) is one line as it comes.
  op.wrap = wrap && w >= 1;
  list_.add(op, text);
}

// A hidden or fully transparent object adds no ops and leaves its run empty.
void Painter::paintObject(const DisplayObject& o, const PaintState& state, std::uint32_t place) {
  if (!o.visible) return;
  const auto alpha = static_cast<float>(std::clamp(o.alpha, 0.0, 1.0));
  if (alpha <= 0.0f) return;
  const auto x = static_cast<float>(o.left()), y = static_cast<float>(o.top());
  // A negative scaleX mirrors, so the width takes its absolute value: 100 wide at -0.5 gives 50.
  // The height is not scaled.
  const auto w = static_cast<float>(o.width * std::abs(o.scaleX)), h = static_cast<float>(o.height);
  const bool hasBox = w > 0 && h > 0;
  switch (o.kind) {
    case ObjectKind::Picture:
    case ObjectKind::Button:
      if (hasBox) paintPicture(o, place, alpha);
      // Marked kAlways, so it is written over the art and over the placeholder alike.
      addText(place, PaintOp::kAlways, o.text, o.style, o.style.color, x, y, w, h, alpha, true);
      if (hasBox && !o.hint.caption.empty()) paintCaption(o, place, alpha);
      break;
    case ObjectKind::Label:
      addText(place, PaintOp::kAlways, o.text, o.style, o.style.color, x, y, w, h, alpha, true);
      break;
    case ObjectKind::TextField: {
      if (!hasBox) break;
      // The corner is a fifth of the shorter side, up to 6: a field 20 high gets 4, one 40 high
      // gets 6.
      list_.add(rounded(place, x, y, w, h, std::min(6.0f, std::min(w, h) * 0.2f), kFieldLine, kInkWhite, kInkNavy,
                        alpha));
      PaintOp field;
      field.kind = PaintOp::Kind::Field;
      field.object = place;
      field.x = x, field.y = y, field.w = w, field.h = h;
      field.alpha = alpha;
      field.style = o.style;
      // The field is white: a light text colour would vanish on it.
      field.fill = inkOn(o.style.color | 0xffu) == kInkNavy ? kInkNavy : o.style.color;
      field.caret = state.caretOn && state.focusedField == o.id;
      // Added even when the text is empty, since this op also carries the caret.
      list_.add(field, o.text);
      break;
    }
    // A panel whose fill has 0 in its low byte, the alpha, adds no op.
    case ObjectKind::Panel:
      // A panel's text is data (a grid row's cells), never drawn.
      if (hasBox && (o.fill & 0xffu) != 0) {
        PaintOp op;
        op.kind = PaintOp::Kind::Rect;
        op.object = place;
        op.x = x, op.y = y, op.w = w, op.h = h;
        op.fill = o.fill;
        op.alpha = alpha;
        list_.add(op);
      }
      break;
  }
}

// Needs a box with a size, which paintObject checks. Whether the art can be drawn is not known
// here, so both the art and its placeholder go into the list and the replay picks one. The order
// is what lies under the art, the art, the placeholder, then what lies over it.
void Painter::paintPicture(const DisplayObject& o, std::uint32_t place, float alpha) {
  const auto x = static_cast<float>(o.left()), y = static_cast<float>(o.top());
  const auto w = static_cast<float>(o.width * std::abs(o.scaleX)), h = static_cast<float>(o.height);
  const bool isButton = o.kind == ObjectKind::Button;
  // Without a class there is no art to ask for, so a plain box is drawn in every case.
  if (isButton && o.assetClass.empty()) {
    list_.add(rounded(place, x, y, w, h, static_cast<float>(buttonCornerRadius(w, h)), kOutline, kInkNavy, kSky, alpha));
    return;
  }
  const motion::Box box{x, y, w, h};
  shapes_.clear();
  motion::underArt(o, box, alpha, nowMs_, shapes_);
  addShapes(place, PaintOp::kWithArt);
  PaintOp art;
  art.kind = PaintOp::Kind::Art;
  art.object = place;
  art.x = x, art.y = y, art.w = w, art.h = h;
  art.alpha = alpha;
  art.mirrored = o.scaleX < 0;
  art.pose = motion_.poseOf(o, nowMs_);
  if (catalogue_ != nullptr) {
    // A backdrop's art reaches past its box, to the screen's edges.
    if (std::optional<Bleed> bleed = catalogue_->bleed(o.assetClass, w, h)) {
      Bleed& b = *bleed;
      // The bleed is looked up without regard to mirroring, so a flipped picture swaps its sides.
      if (art.mirrored) std::swap(b.left, b.right);
      // With x 100, w 200, left 30 and right 10, the art starts at 70 and is 240 wide. Only the
      // art grows; the shapes under and over it keep the object's own box.
      art.x -= static_cast<float>(b.left), art.y -= static_cast<float>(b.top);
      art.w += static_cast<float>(b.left + b.right), art.h += static_cast<float>(b.top + b.bottom);
      art.bleeds = true;
    }
  }
  list_.add(art, o.assetClass);
  // A captioned button says its caption, not its class.
  paintPlaceholder(o, place, alpha, !(isButton && !o.text.empty()));
  shapes_.clear();
  motion_.overArt(o, box, alpha, nowMs_, shapes_);
  // When the object has a sky step, all the shapes over its art are marked kSky as well. paintHash
  // then skips them, so a moving sky does not make the still picture under it count as changed.
  const bool sky = motion::skyStep(o, motion_.skySince(nowMs_)).has_value();
  addShapes(place, static_cast<std::uint8_t>(PaintOp::kWithArt | (sky ? PaintOp::kSky : 0)));
}

void Painter::paintPlaceholder(const DisplayObject& o, std::uint32_t place, float alpha, bool withCaption) {
  const auto x = static_cast<float>(o.left()), y = static_cast<float>(o.top());
  const auto w = static_cast<float>(o.width * std::abs(o.scaleX)), h = static_cast<float>(o.height);
  // A fill of 0 means none was given, so the class picks the colour.
  const std::uint32_t fill = o.fill != 0 ? o.fill : placeholderColour(o.assetClass);
  PaintOp box = rounded(place, x, y, w, h, std::min(16.0f, std::min(w, h) * 0.2f), kOutline, fill, kInkNavy, alpha);
  box.part = PaintOp::kFallback;
  list_.add(box);
  if (!withCaption) return;
  // The class name serves when the catalogue does not know the class. A known class with an empty
  // caption gets no writing, as addText drops it.
  std::string caption = o.assetClass;
  if (catalogue_ != nullptr && catalogue_->has(o.assetClass)) {
    caption = catalogue_->info(o.assetClass).caption;  // decoration has none
  }
  TextStyle small;
  // Rounded, then held to 10 to 16: a height of 60 gives 13, 30 gives 7 and so 10, 100 gives 22
  // and so 16.
  small.size = static_cast<int>(std::clamp(std::lround(h * 0.22f), 10L, 16L));
  small.align = TextAlign::Center;
  // Leaves 6 pixels at either side. The width never falls below 1, as addText would not wrap a
  // narrower text: a box 10 wide would give -2.
  addText(place, PaintOp::kFallback, caption, small, inkOn(fill), x + 6, y, std::max(1.0f, w - 12), h, alpha, true);
}

void Painter::paintCaption(const DisplayObject& o, std::uint32_t place, float alpha) {
  using L = CaptionLook;
  const L::Box c = L::under(o.left(), o.top(), o.width * std::abs(o.scaleX), o.height);
  const auto x = static_cast<float>(c.x), y = static_cast<float>(c.y);
  const auto w = static_cast<float>(c.w), h = static_cast<float>(c.h);
  // A thickness of 0 makes the whole box fill, with no edge.
  list_.add(rounded(place, x, y, w, h, static_cast<float>(L::kCorner), 0, L::kPanel, L::kPanel, alpha));
  addText(place, PaintOp::kAlways, o.hint.caption, boldCentred(L::kTextSize, L::kFont), L::kText, x, y, w, h, alpha,
          true);
}

// The button and the paused overlay are checked separately; with both set, the dimming lies over
// the button.
void Painter::paintPause(const PauseControl::View& pause) {
  using L = PauseLook;
  constexpr std::uint32_t kOver = PaintOp::kNoObject;
  if (pause.button) {
    const PauseControl::Rect& r = PauseControl::kButton;
    list_.add(rounded(kOver, static_cast<float>(r.x), static_cast<float>(r.y), static_cast<float>(r.w),
                      static_cast<float>(r.h), static_cast<float>(L::kCorner), static_cast<float>(L::kLine),
                      L::kButtonFill, L::kButtonLine, 1));
    const double cx = r.x + r.w / 2, cy = r.y + r.h / 2;
    for (const double side : {-1.0, 1.0}) {
      PaintOp bar;
      bar.kind = PaintOp::Kind::Stroke;
      // kBarGap runs from the button's middle to each bar's centre line, so the two bars stand
      // twice that apart.
      bar.x = bar.x2 = static_cast<float>(cx + side * L::kBarGap);
      bar.y = static_cast<float>(cy - L::kBarHalfHeight);
      bar.y2 = static_cast<float>(cy + L::kBarHalfHeight);
      bar.thickness = static_cast<float>(L::kBarWidth);
      bar.fill = L::kBars;
      list_.add(bar);
    }
  }
  if (!pause.paused) return;
  // The whole screen dims, however far past the stage it reaches.
  PaintOp dim;
  dim.kind = PaintOp::Kind::Rect;
  // Starts one stage up and left and spans three each way: a stage 800 wide is covered from -800
  // to 1600.
  dim.x = -static_cast<float>(kStageWidth), dim.y = -static_cast<float>(kStageHeight);
  dim.w = 3 * static_cast<float>(kStageWidth), dim.h = 3 * static_cast<float>(kStageHeight);
  dim.fill = L::kDim;
  dim.bleeds = true;
  list_.add(dim);
  const PauseControl::Rect& r = PauseControl::kResume;
  const auto x = static_cast<float>(r.x), y = static_cast<float>(r.y);
  const auto w = static_cast<float>(r.w), h = static_cast<float>(r.h);
  // Added after the dimming, so Resume stays bright on top of it.
  list_.add(rounded(kOver, x, y, w, h, static_cast<float>(buttonCornerRadius(r.w, r.h)), static_cast<float>(L::kLine),
                    L::kResumeFill, L::kResumeLine, 1));
  addText(kOver, PaintOp::kAlways, L::kResumeCaption, boldCentred(L::kResumeTextSize, L::kFont), L::kResumeText, x, y,
          w, h, 1, false);
}

}  // namespace vh

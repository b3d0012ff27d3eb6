#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/layout.hpp"
#include "platform/look/motion.hpp"

namespace vh {

// One thing to paint, in stage pixels; colours are 0xRRGGBBAA, and alpha
// scales the colour's own. Text lives in the list's own characters, so a
// list outlives the display list it was made from.
struct PaintOp {
  enum class Kind : std::uint8_t {
    Rect,     // filled (x, y, w, h)
    Rounded,  // a rounded box: `line` round its edge `thickness` wide, `fill` inside; 0 thick: all `fill`
    Art,      // the class's art (text) in its box, posed, mirrored
    Text,     // text in its box, fitted to it when `wrap` (text_fit.hpp)
    Field,    // a text field's entry: its end where it is long, the caret after it
    Disc,     // filled, centred on (x, y), radius w
    Stroke,   // from (x, y) to (x2, y2), `thickness` wide, with round ends
  };
  // Which ops of an object are drawn: all of them, only with its art, only
  // where the art is missing (a placeholder), and the sky's, which lie over
  // the still picture under it rather than in it.
  enum Part : std::uint8_t { kAlways = 0, kWithArt = 1, kFallback = 2, kSky = 4 };
  static constexpr std::uint32_t kNoObject = ~0u;

  Kind kind = Kind::Rect;
  std::uint8_t part = kAlways;
  bool wrap = false;      // Text
  bool mirrored = false;  // Art
  bool caret = false;     // Field
  // Drawn past the stage's edge where the screen has room (a backdrop's
  // bleed, the pause's dimming); every other op is kept to the stage.
  bool bleeds = false;
  std::uint32_t object = kNoObject;  // the display object's place, bottom first; kNoObject over them all
  float x = 0, y = 0, w = 0, h = 0;
  float x2 = 0, y2 = 0;               // Stroke
  float radius = 0, thickness = 0;    // Rounded; Stroke's width
  std::uint32_t fill = 0, line = 0;   // Rect, Rounded, Disc, Stroke, Text and Field use fill
  float alpha = 1;
  motion::Pose pose;                  // Art
  TextStyle style;                    // Text, Field (its font name is in the style)
  std::uint32_t textAt = 0, textSize = 0;  // Art's class, the text: in the list's characters
};

// A picture as a list of ops, bottom first: the objects' (each object's ops
// together, in its place), drawn off their place by the shake; then the
// effects and the overlays over them, never shaken. Every backend replays it
// (replayPaintList); the SDL one keeps the unchanged bottom objects as one
// still picture, compared by paintHash.
struct PaintList {
  std::uint32_t background = 0;
  motion::Offset shake;
  std::vector<PaintOp> ops;
  // Where each object's ops begin, and one past the last object's.
  std::vector<std::uint32_t> objectStart;
  // Each object as it stood when painted (objectLook), to tell it changed since.
  std::vector<std::uint64_t> objectLooks;
  // Whether each object moves on the drawing time alone (a glow, a flash, a
  // nudge, a caret): its picture is never kept as still, however alike two are.
  std::vector<bool> objectLively;
  // The scene whose objects these are (their owner); 0 with none.
  std::uint64_t scene = 0;
  std::string chars;

  void clear();
  std::size_t objectCount() const { return objectStart.empty() ? 0 : objectStart.size() - 1; }
  std::size_t objectOpsEnd() const { return objectStart.empty() ? 0 : objectStart.back(); }
  std::string_view text(const PaintOp& op) const { return std::string_view(chars).substr(op.textAt, op.textSize); }
  // Adds an op with its text, for the object now being painted.
  PaintOp& add(PaintOp op, std::string_view text = {});
  void beginObject() { objectStart.push_back(static_cast<std::uint32_t>(ops.size())); }
  void endObjects() { objectStart.push_back(static_cast<std::uint32_t>(ops.size())); }
};

// The fields of an object that its picture comes from.
std::uint64_t objectLook(const DisplayObject& o);

// What an object's ops draw, but for its sky's: two objects that hash alike
// look alike.
std::uint64_t paintHash(const PaintList& list, std::size_t object);

// What a backend does with the ops it is handed.
class PaintTarget {
 public:
  enum class ArtState { Ready, Coming, Missing };
  virtual ~PaintTarget() = default;
  // Whether the Art op can be drawn now, is still being made (its object is
  // left out of this picture, drawn whole once it is made) or has no art
  // that draws (its placeholder is drawn instead).
  virtual ArtState artState(const PaintOp& art, const PaintList& list) = 0;
  // Paints one op, moved by (dx, dy).
  virtual void paint(const PaintOp& op, const PaintList& list, float dx, float dy) = 0;
};

// Replays objects [from, to) of the list onto the target, shaken, each
// object's parts as its art allows; leaves out the sky's ops if asked.
// Returns whether an object was left out for art still coming.
bool replayObjects(const PaintList& list, std::size_t from, std::size_t to, PaintTarget& target, bool withSky = true);
// Replays the sky's ops of objects [0, to), shaken, where their art is drawn.
void replaySkies(const PaintList& list, std::size_t to, PaintTarget& target);
// Replays the ops over the objects: the effects and the overlays.
void replayOverlay(const PaintList& list, PaintTarget& target);

}  // namespace vh

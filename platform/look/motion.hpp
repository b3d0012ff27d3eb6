#pragma once
// The drawing-time animations, written once for every renderer: a walker's
// step, a rune's glow, a bomb's fuse flash, the boss's breath and lean, the
// right / wrong cues, the points rising where a call was judged, the bursts
// where bombs went off or were tapped or a rune was picked up, the pulse on
// the HUD value a rune changed, the boss's flash when hit, the shakes and the
// red edge of a lost life. Nothing here writes
// to a display object or reads a clock: each rule is worked out from what an
// object says (its draw hint), what the last draw saw of it and the drawing
// time in ms the renderer passes in. The renderer draws the shapes it is given.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/display_list.hpp"

namespace vh::motion {

// How an animation moves a picture's art, never its box or fields.
struct Pose {
  float dy = 0;      // stage px, up is negative
  double angle = 0;  // degrees, about the foot of the box
  float dx = 0;      // stage px, a knock or a shake
  float flash = 0;   // 0..1: how far the art is washed white
  bool operator==(const Pose&) const = default;
};

// How far the whole picture is shaken, in stage px.
struct Offset {
  float dx = 0, dy = 0;
  bool operator==(const Offset&) const = default;
};

// What the last draw saw of an object, to tell motion and new cues.
struct Seen {
  double x = 0, y = 0;
  std::string assetClass;
  DrawHint::Role role = DrawHint::Role::None;
  double fuse = -1;
  std::uint32_t cueCount = 0;
};

// A box on the stage, in stage pixels.
struct Box {
  float x, y, w, h;
};

// One thing to draw: a filled disc at (x, y) of radius `size`; a stroke
// with round ends from (x, y) to (x2, y2), `size` wide; a filled rectangle
// from (x, y) to (x2, y2); or bold text `size` px high, centred on (x, y)
// (or beginning there, when `fromLeft`).
struct Shape {
  enum class Kind { Disc, Stroke, Rect, Text };
  Kind kind = Kind::Disc;
  float x = 0, y = 0, x2 = 0, y2 = 0, size = 0;
  std::uint32_t rgba = 0;  // 0xRRGGBBAA
  float alpha = 1;
  std::string text;  // UTF-8
  bool fromLeft = false;
};
using Shapes = std::vector<Shape>;

// How a text shape is set: bold at its size, in a box wide enough for any
// points, centred on (x, y) or beginning there.
struct ShapeText {
  TextStyle style;
  Box box;
};
ShapeText textOf(const Shape& s);

// The rune's glow: how far it reaches and how strong it is, for a rune of
// this box size at this drawing time.
struct Glow {
  float radius = 0;  // the outer disc; the inner one is 0.8 of it
  float alpha = 0;   // the outer disc's strength at full alpha
  float innerAlpha = 0;
};

// Whether the object moves on the drawing time alone (a glow, a flash, a
// breath), so a picture showing it is never the same twice.
bool lively(const DisplayObject& o);

// The pose of a picture: a walker on its way steps (a bob and a sway), the
// boss breathes and leans the way he went since the last draw. `last` is
// what the last draw saw of this object, or nullptr where it is new.
Pose poseOf(const DisplayObject& o, const Seen* last, std::uint64_t ms);

// A rune's glow; none for anything else.
std::optional<Glow> glowOf(const DisplayObject& o, float boxW, float boxH, std::uint64_t ms);

// How long one on-and-off of a burning fuse's flash lasts, for the share of
// it burnt: about a second when lit, seven a second near the end.
float flashPeriodMs(double fuse);
// Whether a bomb's flash is showing; never for a bomb not burning.
bool flashOn(const DisplayObject& o, std::uint64_t ms);

// A sky backdrop moves in steps, a few a second, for a few seconds after it
// is first drawn, and stands still between them and after: a picture showing
// it need be drawn again only when its step changes. The sky's times
// (`since`) count from its arrival, the first draw that held it.
// The step a sky object shows; none for anything else.
std::optional<std::uint64_t> skyStep(const DisplayObject& o, std::uint64_t since);
// Where the plane's nose is on its crossing, in stage px; none while it is
// away, before it comes and once it has crossed.
std::optional<float> planeX(std::uint64_t since);
// The sky's clouds and the plane, over a backdrop of this box (stage px),
// with the window posts they are seen through drawn again over them. They
// lie only where nothing covers the main menu's backdrop once its title is
// in, so they may be drawn over a still picture of the whole menu.
void skyShapes(const Box& box, float alpha, std::uint64_t since, Shapes& out);

// What goes behind and over a picture's art (the glow, the flash, the sky), at this alpha.
void underArt(const DisplayObject& o, const Box& box, float alpha, std::uint64_t ms, Shapes& out);
void overArt(const DisplayObject& o, const Box& box, float alpha, std::uint64_t ms, std::uint64_t skySince,
             Shapes& out);

// A brief effect begun at `start`: a mark drawn over the stage by itself, or
// a nudge of one object's pose (`target`) or of the whole picture.
struct Effect {
  enum class Kind {
    Right, Wrong,  // a check or a cross over the judged thing
    Burst,         // a bomb went off
    Pieces,        // a bomb was tapped away: it flies apart
    Points,        // "+N" or "−N" (with "×2" when doubled), rising and fading
    Milestone,     // the combo reached 10, 25, 50 or 99
    Hit,           // the boss (target) flashes white and is knocked back
    Jolt,          // a heart (target) shakes
    Edge,          // the screen's edge flashes red
    Shake,         // the whole picture shakes
    Picked,        // a rune was picked up: a burst in its colours
    Pulse,         // a HUD value (target, its box x, y, w, h) a rune changed pulses
  };
  Kind kind = Kind::Right;
  float x = 0, y = 0;
  std::uint64_t start = 0;
  int points = 0;        // Points
  bool doubled = false;  // Points
  ObjectId target = 0;   // Hit, Jolt, Pulse
  float w = 0, h = 0;    // Pulse: the target's box, from (x, y) its top left
  Feedback::Rune rune = Feedback::Rune::Life;  // Picked
  bool still = false;    // drawn without moving, for a player who asked for less motion
  bool operator==(const Effect&) const = default;
};
// How long each kind of effect shows.
std::uint64_t lastsMs(Effect::Kind kind);
// The effect's shapes at this drawing time: the check or cross in a disc
// rising and fading, the points, the bursts, the red edge; none outside its
// time, and none for the nudges.
void effectShapes(const Effect& e, std::uint64_t ms, Shapes& out);
// What a nudge does to its target's pose, or to the whole picture, at this time.
void nudge(const Effect& e, std::uint64_t ms, Pose& pose);
Offset shakeOf(const Effect& e, std::uint64_t ms);
// The points as written: "+120", "−50" (a true minus sign).
std::string pointsText(int points);
// Whether a combo going from `before` to `after` reached a milestone.
bool milestone(int before, int after);
// The effects a told thing brings; with less motion, no shakes, flashes,
// pulses or moving bursts, and the points stay where they are. A pulse
// knows only its target here; the tracker puts it on the target's box.
void effectsOf(const Feedback& f, std::uint64_t ms, bool lessMotion, std::vector<Effect>& out);

// What each draw saw, kept from one draw to the next: each new cue mark
// becomes one cue, each thing the game told (display.told()) its effects.
class Tracker {
 public:
  // Shakes and flashes off, points without rising: for players who asked
  // for less motion.
  void setReduceMotion(bool on) { lessMotion_ = on; }
  bool reduceMotion() const { return lessMotion_; }
  // What the last draw saw of the object; nullptr if it did not see it.
  const Seen* seen(ObjectId id) const;
  // The object's pose, with the nudges of the effects on it.
  Pose poseOf(const DisplayObject& o, std::uint64_t ms) const;
  // Whether an effect moves the object now (it is then never still).
  bool nudged(ObjectId id, std::uint64_t ms) const;
  // How far the whole picture is shaken now.
  Offset shake(std::uint64_t ms) const;
  // Before a draw: the effects of what the game told since the last draw.
  // A tracker's first draw (a picture taken at once) shows only what the
  // last frame told, not what has long faded.
  void notice(const DisplayList& display, std::uint64_t ms);
  // Notes this draw's objects after they are drawn: motion and new cues since the last draw.
  void track(const DisplayList& display, std::uint64_t ms);
  // Lets go of the effects that are over and adds the shapes of the rest.
  void effectShapes(std::uint64_t ms, Shapes& out);
  const std::vector<Effect>& effects() const { return effects_; }
  // Whether the last draw had something moving on the drawing time alone
  // (a glow, a flash, a fading cue), so it is worth drawing again.
  bool animating() const { return animating_ || !effects_.empty(); }
  // Whether a draw at this time would differ from the last one though the
  // display list stands still: something animating, or a sky come to its next step.
  bool changesBy(std::uint64_t ms) const;
  // How long the sky on screen has been there at this drawing time: from the
  // first draw (notice or track) that held this sky object.
  std::uint64_t skySince(std::uint64_t ms) const;
  // The sky object the last draw held (0: none), and whether its one
  // crossing is over at this time, so the picture stands still from now on.
  ObjectId skyId() const { return skyId_; }
  bool skyAtRest(std::uint64_t ms) const;
  // What goes over a picture's art, its sky on the sky's own time.
  void overArt(const DisplayObject& o, const Box& box, float alpha, std::uint64_t ms, Shapes& out) const;

 private:
  std::map<ObjectId, Seen> seen_;
  std::vector<Effect> effects_;
  bool animating_ = false;
  void arrive(const DisplayList& display, std::uint64_t ms);
  std::optional<std::uint64_t> skyStep_;  // the step the last draw showed, if it had a sky
  ObjectId skyId_ = 0;                    // the sky object last seen; 0: none
  std::uint64_t skyArrivedMs_ = 0;        // when it was first seen
  bool lessMotion_ = false;
  std::uint64_t lastTold_ = 0;  // the serial of the newest told thing taken
  bool noticed_ = false;        // a draw has looked at what was told
};

}  // namespace vh::motion

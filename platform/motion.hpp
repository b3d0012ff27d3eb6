#pragma once
// The drawing-time animations, written once for every renderer: a walker's
// step, a rune's glow, a bomb's fuse flash, the boss's breath and lean, the
// right / wrong cues and the bursts where bombs went off. Nothing here writes
// to a display object or reads a clock: each rule is worked out from what an
// object says (its draw hint), what the last draw saw of it and the drawing
// time in ms the renderer passes in. The renderer draws the shapes it is given.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/display_list.hpp"

namespace vh::motion {

// How an animation moves a picture's art, never its box or fields.
struct Pose {
  float dy = 0;      // stage px, up is negative
  double angle = 0;  // degrees, about the foot of the box
  bool operator==(const Pose&) const = default;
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

// One thing to draw: a filled disc at (x, y) of radius `size`, a stroke
// with round ends from (x, y) to (x2, y2), `size` wide, or a filled box
// from (x, y) to (x2, y2).
struct Shape {
  enum class Kind { Disc, Stroke, Box };
  Kind kind = Kind::Disc;
  float x = 0, y = 0, x2 = 0, y2 = 0, size = 0;
  std::uint32_t rgba = 0;  // 0xRRGGBBAA
  float alpha = 1;
};
using Shapes = std::vector<Shape>;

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

// A sky backdrop moves in steps, a few a second, and stands still between
// them: a picture showing it need be drawn again only when its step changes.
// The step a sky object shows at this drawing time; none for anything else.
std::optional<std::uint64_t> skyStep(const DisplayObject& o, std::uint64_t ms);
// Where the plane's nose is on its crossing at this drawing time, in stage
// px; none while it is away, as it is most of the time.
std::optional<float> planeX(std::uint64_t ms);
// The sky's clouds and the plane, over a backdrop of this box (stage px),
// with the window posts they are seen through drawn again over them. They
// lie only where nothing covers the main menu's backdrop once its title is
// in, so they may be drawn over a still picture of the whole menu.
void skyShapes(const Box& box, float alpha, std::uint64_t ms, Shapes& out);

// What goes behind and over a picture's art (the glow, the flash, the sky), at this alpha.
void underArt(const DisplayObject& o, const Box& box, float alpha, std::uint64_t ms, Shapes& out);
void overArt(const DisplayObject& o, const Box& box, float alpha, std::uint64_t ms, Shapes& out);

// A brief mark drawn over the stage by itself, begun at `start`.
struct Effect {
  enum class Kind { Right, Wrong, Burst };
  Kind kind = Kind::Right;
  float x = 0, y = 0;
  std::uint64_t start = 0;
  bool operator==(const Effect&) const = default;
};
// How long each kind of effect shows.
std::uint64_t lastsMs(Effect::Kind kind);
// The effect's shapes at this drawing time: the check or cross in a disc
// rising and fading, or the burst swelling with its rays; none outside its time.
void effectShapes(const Effect& e, std::uint64_t ms, Shapes& out);

// What each draw saw, kept from one draw to the next: each new cue mark
// becomes one cue, each bomb gone with its fuse burnt through a burst.
class Tracker {
 public:
  // What the last draw saw of the object; nullptr if it did not see it.
  const Seen* seen(ObjectId id) const;
  Pose poseOf(const DisplayObject& o, std::uint64_t ms) const { return motion::poseOf(o, seen(o.id), ms); }
  // Notes this draw's objects after they are drawn: motion, new cues and bombs gone off since the last draw.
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

 private:
  std::map<ObjectId, Seen> seen_;
  std::vector<Effect> effects_;
  bool animating_ = false;
  std::optional<std::uint64_t> skyStep_;  // the step the last draw showed, if it had a sky
};

}  // namespace vh::motion

#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vh {

using ObjectId = std::uint64_t;

// A Panel is a plain filled rectangle in its fill colour; its text is data,
// never drawn.
enum class ObjectKind { Picture, Button, Label, TextField, Panel };

enum class TextAlign { Left, Center, Right };

// How a label, button caption or text field draws its text.
struct TextStyle {
  int size = 24;
  std::uint32_t color = 0xffffffff;  // 0xRRGGBBAA
  TextAlign align = TextAlign::Center;
  bool bold = false;
  std::string font;  // family, e.g. "Verdana"; empty or not installed: the game's own
  // Whether a paragraph wider than its box goes on over more lines; false:
  // each line of the text is one line on screen (a list), cut to fit.
  bool wrap = true;
};

// Input handlers of one object. Moving targets answer at the press; buttons
// at a release over the object they were pressed on.
struct InputHandlers {
  std::function<void()> tap;
  std::function<void()> click;
  std::function<void()> press;
  std::function<void()> release;
  // Each move while this object is held, with the offset from the press point.
  std::function<void(double dx, double dy)> drag;
  // A wheel turn over the object; positive steps go towards later things.
  std::function<void(int steps)> wheel;
  // Enter while this text field has the focus.
  std::function<void()> submit;
  bool answersAtPress = false;
  // Above zero: a press that travelled farther than this (stage px) was a
  // scroll, not a tap or click.
  double clickSlop = 0;
  // Hit-testing looks through the object to what lies below (text on a row).
  bool passThrough = false;
  // Game time (ms) before which a finger's press on it does not count: a
  // button that comes up unbidden, where a finger may be on its way to
  // what was there before (the results over the pause button).
  std::int64_t quietUntilMs = 0;
};

// Drawing only: lets game code ask the renderer for a livelier picture. No
// rule reads it, and the defaults draw the object exactly as its fields say.
struct DrawHint {
  // What a sprite is, for the renderer's animations: a passenger who steps
  // while walking, a bomb that flashes and bursts, a rune that glows, a boss
  // who breathes and leans, a backdrop whose windows show a sky with clouds
  // drifting and a plane crossing now and then. The game says it; the
  // renderer never guesses.
  enum class Role { None, Walker, Bomb, Rune, Boss, Sky };
  enum class Cue { None, Right, Wrong };
  Role role = Role::None;
  bool walking = false;  // a walker on its way (not standing)
  double fuse = -1;  // share of a bomb's fuse burnt, 0..1; below 0: not burning
  // A brief mark at (cueX, cueY) each time cueCount goes up; the carrier may
  // be any object that stays on screen, as the judged thing is often taken off.
  Cue cue = Cue::None;
  std::uint32_t cueCount = 0;
  double cueX = 0, cueY = 0;

  void mark(Cue c, double x, double y) {
    cue = c;
    ++cueCount;
    cueX = x, cueY = y;
  }

  // ---- Results caption: lines written under a results stamp (why the round
  // ended, the calls counted), centred below its box and fading with it.
  // Display only, as the rest of the hint; empty: none.
  std::string caption;
};

// One thing on screen: a placed picture, button, label, text field or panel from a
// scene layout, or a sprite that game code created from an asset class.
struct DisplayObject {
  ObjectId id = 0;
  std::string name;        // instance name; empty for unnamed sprites
  std::string assetClass;  // art to draw; empty for pure text objects
  ObjectKind kind = ObjectKind::Picture;
  double x = 0, y = 0;     // reference point, stage pixels
  double width = 0, height = 0;
  double anchorX = 0.5, anchorY = 0.5;  // where the reference point sits in the box
  double alpha = 1.0;
  double scaleX = 1.0;
  bool visible = true;
  std::string text;        // label text, button caption, text field contents
  TextStyle style;
  std::uint32_t fill = 0;  // placeholder colour for art not yet drawn (0 = derived from class)
  InputHandlers input;
  std::uint64_t owner = 0;  // the scene that put it on screen
  DrawHint hint;

  // The box on screen, after horizontal scale (which mirrors about x when negative).
  double left() const;
  double right() const;
  double top() const { return y - anchorY * height; }
  double bottom() const { return top() + height; }
  bool contains(double px, double py) const;
};

// Drawing only: something a judgement or a hit did, told to the renderers'
// effects (points rising where you tapped, a flash, a shake). No rule reads
// it; the game tells it where it already scores or takes a life.
struct Feedback {
  enum class Kind {
    Judged,        // a right or wrong call: its points rise from (x, y)
    BossHit,       // the boss (targets) was hit
    BombTapped,    // a bomb at (x, y) was tapped away
    BombExploded,  // a bomb at (x, y) went off
    LifeLost,      // a life went: the heart row (targets) shakes
    RunePicked,    // a rune (rune) was picked up at (x, y): the HUD values it changed (targets) pulse
  };
  // RunePicked: which rune, for the colours of its burst.
  enum class Rune { Life, Time, DoubleScore, DoubleDamage };
  Kind kind = Kind::Judged;
  double x = 0, y = 0;  // stage px
  bool right = false;   // Judged: the call was right
  int points = 0;       // Judged: the score's change it made, below 0 for a loss
  bool doubled = false;  // Judged: double score doubled the points
  int comboBefore = 0, combo = 0;  // Judged: the combo before and after
  Rune rune = Rune::Life;          // RunePicked
  std::vector<ObjectId> targets;  // the objects it moves
  std::uint64_t serial = 0;       // set by the display list, rising
  std::uint64_t frame = 0;        // set by the display list: the frame it was told in
};

// The stacking list of everything on screen, bottom first. Removing an object
// is safe inside its own handler: its storage lives until the next collect().
// Ids rise from the bottom up (an object is only ever added on top), so an
// object is found by id in logarithmic time however long the list is.
class DisplayList {
 public:
  // Answers for names a screen keeps beyond what it puts on the list (the
  // rows of a long table scrolled out of sight) with a hidden object that is
  // never drawn, hit or clicked; nullptr for a name it does not know.
  using Unlisted = std::function<const DisplayObject*(std::string_view name)>;

  // Puts the object above everything already there and returns its id.
  ObjectId add(DisplayObject object);
  // A fingerprint of everything drawn: equal fingerprints draw the same
  // picture, so an unchanged screen need not be drawn again.
  std::uint64_t signature() const;

  // Objects added from now on belong to this owner (the shown scene).
  void setOwner(std::uint64_t owner) { owner_ = owner; }
  std::size_t countNotOwnedBy(std::uint64_t owner) const;
  void remove(ObjectId id);
  void clear();

  DisplayObject* get(ObjectId id);
  const DisplayObject* get(ObjectId id) const;
  // Objects on the list only.
  DisplayObject* findByName(std::string_view name);
  // Objects on the list, else what an unlisted lookup answers.
  const DisplayObject* findByName(std::string_view name) const;
  // The lookup answers while its anchor object is on the list.
  void addUnlisted(ObjectId anchor, Unlisted lookup);
  // On-screen objects of an asset class, in the order they were added.
  std::vector<const DisplayObject*> ofClass(std::string_view assetClass) const;
  // The topmost visible object under the point that does not let input
  // pass through, if any.
  std::optional<ObjectId> hitTest(double x, double y) const;

  // Bottom to top.
  std::vector<const DisplayObject*> objects() const;
  std::size_t size() const { return objects_.size(); }

  // The colour behind everything (from the scene layout).
  void setBackground(std::uint32_t rgba) { background_ = rgba; }
  std::uint32_t background() const { return background_; }

  // Frees objects removed since the last call; the end of a frame.
  void collect() {
    removed_.clear();
    ++frames_;
  }

  // Drawing only. The newest few are kept, each with a rising serial, so a
  // renderer drawing less often than the game runs frames misses none.
  void tell(Feedback feedback);
  const std::deque<Feedback>& told() const { return told_; }
  // How many frames have ended (collect() calls).
  std::uint64_t frames() const { return frames_; }

 private:
  using Slot = std::vector<std::unique_ptr<DisplayObject>>::const_iterator;
  // Where the object with this id is, or end.
  Slot slotOf(ObjectId id) const;

  std::vector<std::unique_ptr<DisplayObject>> objects_;
  std::vector<std::unique_ptr<DisplayObject>> removed_;
  std::vector<std::pair<ObjectId, Unlisted>> unlisted_;
  ObjectId nextId_ = 1;
  std::uint64_t owner_ = 0;
  std::uint32_t background_ = 0x1f2a44ff;
  std::deque<Feedback> told_;
  std::uint64_t nextSerial_ = 1;
  std::uint64_t frames_ = 0;
};

}  // namespace vh

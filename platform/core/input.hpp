#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/core/clock.hpp"
#include "platform/core/display_list.hpp"

namespace vh {

// One input record. The real game turns every finger and mouse button into
// press / move / release at stage coordinates, and a mouse wheel into wheel
// steps at the pointer, and typing into text for the field that has the
// focus (so a recorded run replays its typing too); tests and the scenario
// runner may also aim a record at one object, or deliver a bare tap or click.
struct InputRecord {
  enum class Kind { Press, Move, Release, Tap, Click, Wheel, Text, Erase, Submit } kind = Kind::Press;
  double x = 0, y = 0;
  std::optional<ObjectId> target;  // aimed at this object instead of hit-testing
  int steps = 0;                   // Wheel: positive goes towards later things
  std::string text;                // Text: what was typed (UTF-8); Erase takes off the last character
                                   // Submit: Enter, for the field with the focus
};

// Turns input records into calls of the handlers of the objects on screen.
// A pointer gesture counts as both a tap and a click, as a touch screen
// with a mouse delivers both; an object has the handler of the kind it
// answers. Moving targets answer at the press, buttons at a release over the
// object they were pressed on. While an object is held, every move tells its
// drag handler how far the pointer is from the press point. A wheel turn goes
// to the topmost visible object under the pointer. A press counts only on
// an object shown when it began: one that was hidden or absent then gets
// neither its release nor a tap, and a finger's press on an object still
// quiet (InputHandlers::quietUntilMs) goes nowhere. Records aimed at an
// object are a tool's, not a finger's, and are never quiet.
class InputDispatcher {
 public:
  InputDispatcher(DisplayList& display, const GameClock& clock) : display_(display), clock_(clock) {}

  void queue(const InputRecord& record) { queued_.push_back(record); }
  // Whether records wait for the next frame.
  bool hasQueued() const { return !queued_.empty(); }
  // Delivers the records queued since the last frame, oldest first.
  void deliverQueued();
  void deliver(const InputRecord& record);

  // The object under the pointer follows it, keeping the offset it was grabbed at.
  void startDrag(ObjectId id);
  void stopDrag() { drag_.reset(); }

  // The text field the player last pressed, if any; typing goes there.
  std::optional<ObjectId> focusedField() const { return focus_; }
  void setFocus(std::optional<ObjectId> id) { focus_ = id; }

  // Forget the pointer state: a new scene starts with nothing held.
  void reset();

  double pointerX() const { return px_; }
  double pointerY() const { return py_; }

 private:
  void press(const InputRecord& r);
  void move(const InputRecord& r);
  void release(const InputRecord& r);
  void fireTap(ObjectId id);
  void fireClick(ObjectId id);
  void wheel(const InputRecord& r);
  void type(const InputRecord& r);
  void submit();

  struct Drag {
    ObjectId id;
    double dx, dy;
  };

  DisplayList& display_;
  const GameClock& clock_;
  std::vector<InputRecord> queued_;
  std::optional<ObjectId> pressed_;
  double pressX_ = 0, pressY_ = 0;
  double travel_ = 0;  // farthest the pointer got from the press point
  std::optional<Drag> drag_;
  std::optional<ObjectId> focus_;
  double px_ = 0, py_ = 0;
};

}  // namespace vh

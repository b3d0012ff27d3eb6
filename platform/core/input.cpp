/*
 * Queued records are delivered in order, and each goes by its kind to a pointer, typing or wheel
 * step that looks up the object and runs its handlers. Press sets the state that move and release
 * go on with: the held object, the press point, the farthest travel and the drag. Objects are kept
 * by id and looked up again after each handler, since a handler may remove any of them, its own
 * included.
 */
#include "platform/core/input.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/text_units.hpp"

namespace vh {

namespace {
// Copy the handler before calling: it may remove its own object.
void call(const std::function<void()>& handler) {
  if (!handler) return;
  std::function<void()> h = handler;
  h();
}
}  // namespace

void InputDispatcher::deliverQueued() {
  std::vector<InputRecord> records;
  // Swapping first leaves the queue empty, so a record that a handler queues waits for the next
  // call and cannot upset this loop.
  records.swap(queued_);
  for (const InputRecord& r : records) deliver(r);
}

void InputDispatcher::deliver(const InputRecord& r) {
  switch (r.kind) {
    case InputRecord::Kind::Press: press(r); break;
    case InputRecord::Kind::Move: move(r); break;
    case InputRecord::Kind::Release: release(r); break;
    case InputRecord::Kind::Wheel: wheel(r); break;
    case InputRecord::Kind::Text:
    case InputRecord::Kind::Erase: type(r); break;
    case InputRecord::Kind::Submit: submit(); break;
    case InputRecord::Kind::Tap:
    case InputRecord::Kind::Click: {
      std::optional<ObjectId> id = r.target ? r.target : display_.hitTest(r.x, r.y);
      if (!id) return;
      if (r.kind == InputRecord::Kind::Tap) fireTap(*id);
      else fireClick(*id);
      break;
    }
  }
}

void InputDispatcher::type(const InputRecord& r) {
  DisplayObject* field = focus_ ? display_.get(*focus_) : nullptr;
  if (field == nullptr || field->kind != ObjectKind::TextField) return;
  if (r.kind == InputRecord::Kind::Text) field->text += r.text;
  else field->text = dropLastCharacter(field->text);
}

void InputDispatcher::submit() {
  const DisplayObject* field = focus_ ? display_.get(*focus_) : nullptr;
  if (field == nullptr || field->kind != ObjectKind::TextField || !field->visible) return;
  call(field->input.submit);
}

void InputDispatcher::press(const InputRecord& r) {
  px_ = r.x;
  py_ = r.y;
  // The old drag ends and the pointer position is set before the press handler runs, because that
  // handler may call startDrag, which needs both.
  drag_.reset();
  pressX_ = r.x;
  pressY_ = r.y;
  travel_ = 0;
  pressed_ = r.target ? r.target : display_.hitTest(r.x, r.y);
  if (!pressed_) return;
  const DisplayObject* o = display_.get(*pressed_);
  // With quietUntilMs at 5000, a press at 4999 is dropped and one at 5000 counts.
  if (o == nullptr || !o->visible || (!r.target && clock_.nowMs() < o->input.quietUntilMs)) {
    pressed_.reset();
    return;
  }
  // Pressing anything other than a text field leaves the focus where it was.
  if (o->kind == ObjectKind::TextField) focus_ = o->id;
  const ObjectId id = *pressed_;
  call(o->input.press);
  const DisplayObject* still = display_.get(id);
  if (still != nullptr && still->input.answersAtPress) {
    fireTap(id);
    fireClick(id);
  }
}

void InputDispatcher::move(const InputRecord& r) {
  px_ = r.x;
  py_ = r.y;
  if (pressed_) {
    const double dx = r.x - pressX_, dy = r.y - pressY_;
    // The maximum is kept, so going out by (30, 40) and back to the start still leaves 50, more
    // than a clickSlop of 10.
    travel_ = std::max(travel_, std::hypot(dx, dy));
    // Hidden or not: a list scrolled by its own row keeps following the finger.
    const DisplayObject* held = display_.get(*pressed_);
    if (held != nullptr && held->input.drag) {
      std::function<void(double, double)> h = held->input.drag;
      h(dx, dy);
    }
  }
  if (!drag_) return;
  DisplayObject* o = display_.get(drag_->id);
  if (o == nullptr) {
    drag_.reset();
    return;
  }
  o->x = r.x + drag_->dx;
  o->y = r.y + drag_->dy;
}

void InputDispatcher::release(const InputRecord& r) {
  // The release point counts as a last move, so travel and a dragged object's position are up to
  // date before the hit test below.
  move(r);
  drag_.reset();
  if (!pressed_) return;
  const ObjectId id = *pressed_;
  pressed_.reset();
  const DisplayObject* o = display_.get(id);
  if (o == nullptr) return;
  call(o->input.release);
  o = display_.get(id);
  if (o == nullptr || o->input.answersAtPress) return;
  if (o->input.clickSlop > 0 && travel_ > o->input.clickSlop) return;
  const std::optional<ObjectId> over = r.target ? r.target : display_.hitTest(r.x, r.y);
  if (over == id) {
    fireTap(id);
    fireClick(id);
  }
}

void InputDispatcher::fireTap(ObjectId id) {
  const DisplayObject* o = display_.get(id);
  if (o != nullptr && o->visible) call(o->input.tap);
}

void InputDispatcher::fireClick(ObjectId id) {
  const DisplayObject* o = display_.get(id);
  if (o != nullptr && o->visible) call(o->input.click);
}

void InputDispatcher::wheel(const InputRecord& r) {
  const std::optional<ObjectId> id = r.target ? r.target : display_.hitTest(r.x, r.y);
  if (!id || r.steps == 0) return;
  const DisplayObject* o = display_.get(*id);
  if (o == nullptr || !o->visible || !o->input.wheel) return;
  std::function<void(int)> h = o->input.wheel;
  h(r.steps);
}

void InputDispatcher::startDrag(ObjectId id) {
  const DisplayObject* o = display_.get(id);
  if (o == nullptr) return;
  // An object at x 100 grabbed at 90 keeps an offset of 10, so a move to 150 puts it at 160.
  drag_ = Drag{id, o->x - px_, o->y - py_};
}

void InputDispatcher::reset() {
  pressed_.reset();
  drag_.reset();
  focus_.reset();
}

}  // namespace vh

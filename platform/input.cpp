/*
 * Turns queued input records into calls on the handlers of display objects. A press picks its
 * target by explicit id or hit test, a move carries a dragged object along, and a release ends
 * both and may count as a tap and click. Handlers can change the display list, so objects are
 * looked up again by id after a handler has run.
 */
#include "platform/input.hpp"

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
  // Records queued by a handler land in the emptied queue and wait for the next call, so the
  // vector being walked stays unchanged.
  std::vector<InputRecord> records;
  records.swap(queued_);
  for (const InputRecord& r : records) deliver(r);
}

void InputDispatcher::deliver(const InputRecord& r) {
  switch (r.kind) {
    case InputRecord::Kind::Press: press(r); break;
    case InputRecord::Kind::Move: move(r); break;
    case InputRecord::Kind::Release: release(r); break;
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

void InputDispatcher::press(const InputRecord& r) {
  // Set before the press handler runs, so a startDrag() made from it measures from this press.
  px_ = r.x;
  py_ = r.y;
  drag_.reset();
  pressed_ = r.target ? r.target : display_.hitTest(r.x, r.y);
  if (!pressed_) return;
  const DisplayObject* o = display_.get(*pressed_);
  if (o == nullptr || !o->visible) {
    pressed_.reset();
    return;
  }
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
  move(r);
  drag_.reset();
  if (!pressed_) return;
  const ObjectId id = *pressed_;
  pressed_.reset();
  const DisplayObject* o = display_.get(id);
  if (o == nullptr) return;
  call(o->input.release);
  o = display_.get(id);
  // Objects that answer at press have already had their tap and click.
  if (o == nullptr || o->input.answersAtPress) return;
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

void InputDispatcher::startDrag(ObjectId id) {
  const DisplayObject* o = display_.get(id);
  if (o == nullptr) return;
  // An object at x 100 grabbed at 130 gets dx -30; a move to 150 then puts it at 120.
  drag_ = Drag{id, o->x - px_, o->y - py_};
}

void InputDispatcher::reset() {
  pressed_.reset();
  drag_.reset();
  focus_.reset();
}

}  // namespace vh

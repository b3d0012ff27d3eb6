/*
 * Passes a scene's calls on to the platform and keeps the ids of the timers, frame updates and
 * saves watch made on the way, so that leaving can detach them by those ids. Objects and sprites
 * stay with the platform's display and are looked up anew by name or id.
 */
#include "play/scene_kit.hpp"

#include "platform/core/platform.hpp"

namespace vh {

std::int64_t SceneKit::nowMs() { return platform().nowMs(); }

// The flag is set first, so a second call does nothing and every(), onFrame() and
// onSavesKeptChange() refuse to start more.
void SceneKit::leave() {
  if (left_) return;
  left_ = true;
  Scheduler& s = platform().scheduler;
  for (TimerId id : timers_) s.detach(id);
  for (UpdateId id : updates_) s.detachUpdate(id);
  timers_.clear();
  updates_.clear();
  platform().savesKept.unwatch(savesWatch_);
  savesWatch_ = 0;
}

DisplayObject& SceneKit::object(std::string_view name) {
  if (DisplayObject* o = platform().display.findByName(name)) return *o;
  log("missing object " + std::string(name));
  // The scratch is wiped on each miss, so what was written for one missing name does not reach the
  // next. A reference kept from an earlier miss sees the wipe too.
  scratch_ = DisplayObject{};
  return scratch_;
}

bool SceneKit::has(std::string_view name) { return platform().display.findByName(name) != nullptr; }

void SceneKit::onClick(std::string_view name, std::function<void()> handler) {
  object(name).input.click = std::move(handler);
}

void SceneKit::onTap(std::string_view name, std::function<void()> handler) {
  object(name).input.tap = std::move(handler);
}

ObjectId SceneKit::addSprite(const std::string& assetClass, double x, double y) {
  const AssetInfo info = platform().catalogue.info(assetClass);
  DisplayObject o;
  o.assetClass = assetClass;
  o.x = x;
  o.y = y;
  o.width = info.width;
  o.height = info.height;
  o.anchorX = info.anchorX;
  o.anchorY = info.anchorY;
  o.fill = info.fill;
  return platform().display.add(std::move(o));
}

void SceneKit::tell(Feedback feedback) {
  constexpr int kMistakeBuzzMs = 60, kExplosionBuzzMs = 180;
  const bool mistake = feedback.kind == Feedback::Kind::Judged && !feedback.right;
  if (mistake) platform().device.buzz(kMistakeBuzzMs);
  if (feedback.kind == Feedback::Kind::BombExploded) platform().device.buzz(kExplosionBuzzMs);
  // Comes last because the move may empty feedback, whose kind and right are read above.
  platform().display.tell(std::move(feedback));
}

// With the pointer elsewhere, a box from 100 to 200 across and 40 to 80 down answers (150, 60).
SceneKit::Point SceneKit::touchPointOn(const DisplayObject& o) {
  const InputDispatcher& input = platform().input;
  if (o.contains(input.pointerX(), input.pointerY())) return {input.pointerX(), input.pointerY()};
  return {(o.left() + o.right()) / 2, (o.top() + o.bottom()) / 2};
}

DisplayObject* SceneKit::sprite(ObjectId id) { return platform().display.get(id); }
void SceneKit::removeSprite(ObjectId id) { platform().display.remove(id); }

TimerId SceneKit::every(std::int64_t delayMs, int repeatCount, std::function<void()> tick, bool start) {
  // go() returns to the code of the scene just left, which may still ask for a timer; it gets id 0
  // and none is made.
  if (left_) return 0;
  Scheduler& s = platform().scheduler;
  // A stage makes one-shot calls all along: forget the finished ones rather
  // than let the list grow.
  if (timers_.size() == timers_.capacity()) std::erase_if(timers_, [&s](TimerId t) { return !s.holds(t); });
  const TimerId id = s.addInterval(nowMs(), delayMs, repeatCount, std::move(tick), start);
  timers_.push_back(id);
  return id;
}

TimerId SceneKit::after(std::int64_t delayMs, std::function<void()> call) {
  return every(delayMs, 1, std::move(call));
}

void SceneKit::startTimer(TimerId id) { platform().scheduler.start(id, nowMs()); }
void SceneKit::detachTimer(TimerId id) { platform().scheduler.detach(id); }

UpdateId SceneKit::onFrame(std::function<void()> update) {
  if (left_) return 0;
  Scheduler& s = platform().scheduler;
  // Scans only when the list is full, that is when the next push_back would have to grow it.
  if (updates_.size() == updates_.capacity()) std::erase_if(updates_, [&s](UpdateId u) { return !s.holdsUpdate(u); });
  const UpdateId id = s.attachUpdate(std::move(update));
  updates_.push_back(id);
  return id;
}

void SceneKit::detachFrame(UpdateId id) { platform().scheduler.detachUpdate(id); }

void SceneKit::onSavesKeptChange(std::function<void()> call) {
  if (left_) return;
  savesWatch_ = platform().savesKept.watch(std::move(call));
}

void SceneKit::play(SoundName sound, int offsetMs, int loops) {
  if (!sound.empty()) platform().sound.play(sound.id(), offsetMs, loops);
}
void SceneKit::stopAllSounds() { platform().sound.stopAll(); }
void SceneKit::log(const std::string& line) { platform().log.write(line); }

}  // namespace vh

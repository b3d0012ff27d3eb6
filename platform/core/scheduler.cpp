/*
 * Runs timers and per-frame updates from two vectors, and recycles the shared function objects
 * that hold their handlers. Detaching only marks an entry and moves its handler to retired_;
 * entries are erased in purge() at the end of runFrame, so indexes stay good while handlers run.
 * There a handler is emptied and goes to spare_, where handler() picks it up for the next timer or
 * update. Timers and updates draw their ids from one counter.
 */
#include "platform/core/scheduler.hpp"

#include <algorithm>
#include <limits>

namespace vh {

TimerId Scheduler::addInterval(std::int64_t nowMs, std::int64_t delayMs, int repeatCount,
                               std::function<void()> tick, bool start) {
  const TimerId id = nextId_++;
  // A delay of 0 or less becomes 1 ms: otherwise an unlimited timer's due time would never pass
  // nowMs and runFrame would not end.
  Timer t{.id = id,
          .delayMs = std::max<std::int64_t>(1, delayMs),
          .repeatsLeft = repeatCount,
          .tick = handler(std::move(tick))};
  t.order = id;
  t.owner = owner_;
  timers_.push_back(std::move(t));
  if (start) this->start(id, nowMs);
  return id;
}

TimerId Scheduler::callLater(std::int64_t nowMs, std::int64_t delayMs, std::function<void()> call) {
  return addInterval(nowMs, delayMs, 1, std::move(call), true);
}

void Scheduler::start(TimerId id, std::int64_t nowMs) {
  Timer* t = find(id);
  // Starting a running timer does nothing, so its due time is not pushed back.
  if (t == nullptr || t->detached || t->running || t->repeatsLeft == 0) return;
  t->running = true;
  t->dueMs = nowMs + t->delayMs;
}

void Scheduler::detach(TimerId id) {
  if (Timer* t = find(id)) {
    t->detached = true;
    // Parked, not destroyed: this may be the handler that is running now. A second detach parks a
    // null, which retire() skips.
    retired_.push_back(std::move(t->tick));
  }
}

bool Scheduler::isActive(TimerId id) const {
  const Timer* t = find(id);
  return t != nullptr && !t->detached && t->running;
}

bool Scheduler::holds(TimerId id) const {
  const Timer* t = find(id);
  // A stopped timer with ticks left is still held, as start() can run it; liveTimerCount() counts
  // the same way, while nextDueMs() looks only at running ones.
  return t != nullptr && !t->detached && !(t->repeatsLeft == 0 && !t->running);
}

bool Scheduler::holdsUpdate(UpdateId id) const {
  return std::any_of(updates_.begin(), updates_.end(), [id](const Update& u) { return u.id == id && !u.detached; });
}

UpdateId Scheduler::attachUpdate(std::function<void()> update) {
  const UpdateId id = nextId_++;
  updates_.push_back(
      Update{.id = id, .owner = owner_, .fn = handler(std::move(update))});
  return id;
}

void Scheduler::detachUpdate(UpdateId id) {
  for (Update& u : updates_) {
    if (u.id == id) {
      u.detached = true;
      retired_.push_back(std::move(u.fn));
    }
  }
}

void Scheduler::runFrame(std::int64_t nowMs) {
  // Timers: repeatedly take the earliest due one. A handler may create new
  // timers; they join the same pass if they are already due.
  for (;;) {
    Timer* next = nullptr;
    for (Timer& t : timers_) {
      if (t.detached || !t.running || t.dueMs > nowMs) continue;
      if (next == nullptr || t.dueMs < next->dueMs || (t.dueMs == next->dueMs && t.order < next->order)) {
        next = &t;
      }
    }
    if (next == nullptr) break;
    // kUnlimited is -1, so it is never counted down and never reaches 0.
    if (next->repeatsLeft > 0) next->repeatsLeft -= 1;
    if (next->repeatsLeft == 0) {
      next->running = false;
    } else {
      // Counted from the due time, not from nowMs, so late frames catch up: due at 100 with a
      // delay of 10, a frame at 125 ticks for 100, 110 and 120 and leaves 130.
      next->dueMs += next->delayMs;
    }
    // Held here: the handler may detach this timer, or add timers and grow the vector.
    const Handler tick = next->tick;
    // Must come before the call: a handler that adds a timer can move the vector and leave next
    // dangling.
    if (next->repeatsLeft == 0) retired_.push_back(std::move(next->tick));
    if (tick && *tick) (*tick)();
  }

  // Updates attached during this pass first run on the next frame.
  const std::size_t count = updates_.size();
  // Walked by index because a handler that attaches an update may reallocate the vector.
  for (std::size_t i = 0; i < count; ++i) {
    if (updates_[i].detached) continue;
    const Handler fn = updates_[i].fn;
    if (fn && *fn) (*fn)();
  }
  purge();
}

void Scheduler::purge() {
  const auto gone = [](const Timer& t) { return t.detached || (!t.running && t.repeatsLeft == 0); };
  for (Timer& t : timers_) {
    if (gone(t)) retired_.push_back(std::move(t.tick));
  }
  std::erase_if(timers_, gone);
  for (Update& u : updates_) {
    if (u.detached) retired_.push_back(std::move(u.fn));
  }
  std::erase_if(updates_, [](const Update& u) { return u.detached; });
  // No handler runs now: what was let go can be cleared and kept for reuse.
  // Clearing one may let go of another (a capture's destructor), hence the swap.
  std::vector<Handler> letGo;
  letGo.swap(retired_);
  for (Handler& h : letGo) retire(std::move(h));
  letGo.clear();
  if (retired_.empty()) retired_.swap(letGo);  // keeps the room made
}

Scheduler::Handler Scheduler::handler(std::function<void()> fn) {
  if (spare_.empty()) return std::make_shared<std::function<void()>>(std::move(fn));
  Handler h = std::move(spare_.back());
  spare_.pop_back();
  *h = std::move(fn);
  return h;
}

void Scheduler::retire(Handler&& h) {
  constexpr std::size_t kMostSpare = 64;
  // A handler that something else still holds can't be emptied or reused; letting go of this
  // reference is enough.
  if (!h || h.use_count() != 1) return;
  *h = nullptr;  // lets go of what the handler captured
  if (spare_.capacity() < kMostSpare) spare_.reserve(kMostSpare);
  if (spare_.size() < kMostSpare) spare_.push_back(std::move(h));
}

std::size_t Scheduler::liveTimerCount() const {
  return static_cast<std::size_t>(std::count_if(timers_.begin(), timers_.end(), [](const Timer& t) {
    return !t.detached && !(t.repeatsLeft == 0 && !t.running);
  }));
}

std::size_t Scheduler::liveUpdateCount() const {
  return static_cast<std::size_t>(
      std::count_if(updates_.begin(), updates_.end(), [](const Update& u) { return !u.detached; }));
}

std::optional<std::int64_t> Scheduler::nextDueMs() const {
  std::optional<std::int64_t> next;
  for (const Timer& t : timers_) {
    if (!t.detached && t.running && (!next || t.dueMs < *next)) next = t.dueMs;
  }
  return next;
}

std::size_t Scheduler::liveNotOwnedBy(std::uint64_t owner) const {
  std::size_t n = 0;
  for (const Timer& t : timers_) n += (!t.detached && !(t.repeatsLeft == 0 && !t.running) && t.owner != owner) ? 1 : 0;
  for (const Update& u : updates_) n += (!u.detached && u.owner != owner) ? 1 : 0;
  return n;
}

Scheduler::Timer* Scheduler::find(TimerId id) {
  for (Timer& t : timers_) {
    if (t.id == id) return &t;
  }
  return nullptr;
}

const Scheduler::Timer* Scheduler::find(TimerId id) const {
  for (const Timer& t : timers_) {
    if (t.id == id) return &t;
  }
  return nullptr;
}

}  // namespace vh

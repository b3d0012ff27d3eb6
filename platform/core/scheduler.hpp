#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace vh {

using TimerId = std::uint64_t;
using UpdateId = std::uint64_t;

// Interval timers, one-shot calls and per-frame updates, all on the game
// clock. Due timers run in order of due time, ties in order of creation;
// per-frame updates run after them in the order they were attached.
// Handlers may attach or detach anything, including themselves, while running.
class Scheduler {
 public:
  static constexpr int kUnlimited = -1;

  // A timer that ticks every delayMs, repeatCount times (or kUnlimited).
  // It is created stopped unless start is true.
  TimerId addInterval(std::int64_t nowMs, std::int64_t delayMs, int repeatCount,
                      std::function<void()> tick, bool start = true);
  // A call that runs once, delayMs from now.
  TimerId callLater(std::int64_t nowMs, std::int64_t delayMs, std::function<void()> call);
  // Starts a stopped timer; its first tick comes delayMs later.
  void start(TimerId id, std::int64_t nowMs);
  // Removes the handler: the timer has no effect from now on.
  void detach(TimerId id);
  bool isActive(TimerId id) const;
  // Whether the timer is still kept: created, not detached and not finished.
  bool holds(TimerId id) const;

  UpdateId attachUpdate(std::function<void()> update);
  void detachUpdate(UpdateId id);
  bool holdsUpdate(UpdateId id) const;

  // Runs every timer due at or before nowMs, then the per-frame updates.
  void runFrame(std::int64_t nowMs);

  std::size_t liveTimerCount() const;
  std::size_t liveUpdateCount() const;

  // For a loop that sleeps through frames in which nothing can happen: the
  // earliest time a running timer falls due (none while every timer is
  // stopped), and whether any per-frame update is attached.
  std::optional<std::int64_t> nextDueMs() const;
  bool hasUpdates() const { return liveUpdateCount() > 0; }

  // Everything attached from now on belongs to this owner (the game sets it
  // to the shown scene), so a check can find what outlived its owner.
  void setOwner(std::uint64_t owner) { owner_ = owner; }
  std::size_t liveNotOwnedBy(std::uint64_t owner) const;

 private:
  using Handler = std::shared_ptr<std::function<void()>>;
  struct Timer {
    TimerId id;
    std::int64_t delayMs;
    int repeatsLeft;  // kUnlimited for ever
    bool running = false;
    bool detached = false;
    std::int64_t dueMs = 0;
    std::uint64_t order = 0;  // creation order breaks ties
    std::uint64_t owner = 0;
    // Shared, so a running handler is kept alive through its own detach
    // without copying the function, which would allocate every frame.
    Handler tick;
  };
  struct Update {
    UpdateId id;
    std::uint64_t owner = 0;
    bool detached = false;
    Handler fn;
  };

  Timer* find(TimerId id);
  const Timer* find(TimerId id) const;
  void purge();
  // Handlers are reused once let go, so a stage that keeps scheduling
  // one-shot calls (a step every few frames) allocates nothing.
  Handler handler(std::function<void()> fn);
  void retire(Handler&& h);

  std::vector<Timer> timers_;
  std::vector<Update> updates_;
  std::uint64_t nextId_ = 1;
  std::vector<Handler> retired_;  // let go while a handler may still run
  std::vector<Handler> spare_;
  std::uint64_t owner_ = 0;
};

}  // namespace vh

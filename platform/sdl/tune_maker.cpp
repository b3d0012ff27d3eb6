/*
 * Renders queued sounds on a worker thread while callers reorder the queue or take results under
 * the same mutex. work() lets go of that mutex while it renders, so callers wait only for short
 * list operations. Nothing adds new ids after construction.
 */
#include "platform/sdl/tune_maker.hpp"

#include <algorithm>

namespace vh {

TuneMaker::TuneMaker(std::vector<synth::SoundId> order)
    : queue_(order.begin(), order.end()), thread_([this](std::stop_token stop) { work(stop); }) {}

TuneMaker::~TuneMaker() {
  thread_.request_stop();
  wake_.notify_all();
}

void TuneMaker::work(std::stop_token stop) {
  std::unique_lock lock(mutex_);
  while (!stop.stop_requested()) {
    if (queue_.empty()) {
      wake_.wait(lock, stop, [this] { return !queue_.empty(); });
      continue;
    }
    const synth::SoundId id = queue_.front();
    queue_.pop_front();
    // Set before the unlock: the id is then in neither queue_ nor done_, and busy() would
    // otherwise report false.
    making_ = true;
    lock.unlock();
    synth::Rendered sound = synth::renderSound(synth::soundDef(id));
    lock.lock();
    making_ = false;
    done_.push_back(Made{id, std::move(sound)});
  }
}

void TuneMaker::hurry(synth::SoundId id) {
  const std::lock_guard lock(mutex_);
  const auto it = std::find(queue_.begin(), queue_.end(), id);
  if (it == queue_.end() || it == queue_.begin()) return;
  queue_.erase(it);
  queue_.push_front(id);
}

std::vector<TuneMaker::Made> TuneMaker::collect() {
  const std::lock_guard lock(mutex_);
  std::vector<Made> done = std::move(done_);
  done_.clear();
  return done;
}

bool TuneMaker::busy() {
  const std::lock_guard lock(mutex_);
  return making_ || !queue_.empty() || !done_.empty();
}

}  // namespace vh

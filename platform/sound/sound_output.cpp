/*
 * Keeps a log of sound events and answers questions by scanning it, so events dropped under the
 * limit no longer count.
 */
#include "platform/sound/sound_output.hpp"

namespace vh {

void SoundRecorder::record(SoundEvent e) {
  events_.push_back(std::move(e));
  ++recorded_;
  // With a limit of 100, the 101st event drops 51 and leaves 50.
  if (limit_ > 0 && events_.size() > limit_) {
    // Drop the older half at once, so that keeping the newest costs little.
    const auto drop = static_cast<std::ptrdiff_t>(events_.size() - limit_ / 2);
    events_.erase(events_.begin(), events_.begin() + drop);
  }
}

std::vector<SoundEvent> SoundRecorder::playingSinceStop() const {
  std::vector<SoundEvent> out;
  for (const SoundEvent& e : events_) {
    if (e.kind == SoundEvent::Kind::StopAll) {
      out.clear();
    } else {
      out.push_back(e);
    }
  }
  return out;
}

bool SoundRecorder::startedSinceStop(const std::string& name) const {
  for (const SoundEvent& e : playingSinceStop()) {
    if (e.name == name) return true;
  }
  return false;
}

// Points into events_, so the next record may invalidate it; null when no such start is kept.
const SoundEvent* SoundRecorder::latestStart(const std::string& name) const {
  for (auto it = events_.rbegin(); it != events_.rend(); ++it) {
    if (it->kind == SoundEvent::Kind::Play && it->name == name) return &*it;
  }
  return nullptr;
}

}  // namespace vh

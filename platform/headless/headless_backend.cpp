/*
 * Turns play and stop-all requests into recorder entries, made even while the sound is held; each
 * carries the clock's time, or 0 when no clock is set.
 */
#include "platform/headless/headless_backend.hpp"

namespace vh {

void HeadlessSound::play(synth::SoundId sound, int offsetMs, int loops) {
  recorder_.record(SoundEvent{.kind = SoundEvent::Kind::Play,
                              .name = std::string(synth::soundName(sound)),
                              .offsetMs = offsetMs,
                              .loops = loops,
                              .atMs = clock_ ? clock_->nowMs() : 0});
}

void HeadlessSound::stopAll() {
  recorder_.record(SoundEvent{.kind = SoundEvent::Kind::StopAll, .atMs = clock_ ? clock_->nowMs() : 0});
}

}  // namespace vh

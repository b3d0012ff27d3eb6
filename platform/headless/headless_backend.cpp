#include "platform/headless/headless_backend.hpp"

#include <iostream>

namespace vh {

void HeadlessSound::play(const std::string& name, int offsetMs, int loops) {
  recorder_.record(SoundEvent{.kind = SoundEvent::Kind::Play,
                              .name = name,
                              .offsetMs = offsetMs,
                              .loops = loops,
                              .atMs = clock_ ? clock_->nowMs() : 0});
}

void HeadlessSound::stopAll() {
  recorder_.record(SoundEvent{.kind = SoundEvent::Kind::StopAll, .atMs = clock_ ? clock_->nowMs() : 0});
}

void CapturedLog::write(const std::string& line) {
  if (echo_) std::cerr << line << '\n';
}

void StderrLog::write(const std::string& line) { std::cerr << line << '\n'; }

}  // namespace vh

/*
 * Writes timing lines for a loop's working passes when an environment variable names a file. The
 * null file pointer is the off switch: without a name, or if opening fails, it stays null and
 * end() returns at once.
 */
#include "platform/sdl/frame_log.hpp"

#include <cstdlib>

namespace vh {

FrameLog::FrameLog() {
  const char* path = std::getenv("VARDELHOLD_FRAME_LOG");
  if (path == nullptr || *path == '\0') return;
  file_ = std::fopen(path, "w");
  frequency_ = SDL_GetPerformanceFrequency();
  origin_ = SDL_GetPerformanceCounter();
}

FrameLog::~FrameLog() {
  if (file_ != nullptr) std::fclose(file_);
}

void FrameLog::end(bool ranFrames, bool drew, bool made, std::size_t textureBytes, std::size_t aheadBytes) {
  if (file_ == nullptr || !(ranFrames || drew || made)) return;
  // begun_ comes from start(), so a pass must call that first.
  const std::uint64_t now = SDL_GetPerformanceCounter();
  const double ms = 1000.0 / static_cast<double>(frequency_);
  constexpr double kMb = 1024.0 * 1024.0;
  std::fprintf(file_, "%.1f %.2f %.1f %.1f %s%s%s\n", static_cast<double>(now - origin_) * ms,
               static_cast<double>(now - begun_) * ms, static_cast<double>(textureBytes) / kMb,
               static_cast<double>(aheadBytes) / kMb, ranFrames ? "frame " : "", drew ? "draw " : "",
               made ? "made" : "");
}

}  // namespace vh

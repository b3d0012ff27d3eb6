#pragma once

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>

namespace vh {

// For measuring the real game: with VARDELHOLD_FRAME_LOG=FILE set, one line
// per pass of the runtime's loop that did any work, "<ms since start>
// <work ms> <texture MB> <made ahead MB> <what>", the work timed with SDL's performance counter. Unset,
// it opens nothing and each call is a test of a null pointer.
class FrameLog {
 public:
  FrameLog();
  ~FrameLog();
  FrameLog(const FrameLog&) = delete;
  FrameLog& operator=(const FrameLog&) = delete;

  bool on() const { return file_ != nullptr; }
  // The work of a pass begins.
  void start() {
    if (file_ != nullptr) begun_ = SDL_GetPerformanceCounter();
  }
  // The pass's work is over: logged when it ran frames, drew or made something.
  // With it, the bytes the renderer's textures hold and those made ahead.
  void end(bool ranFrames, bool drew, bool made, std::size_t textureBytes = 0, std::size_t aheadBytes = 0);

 private:
  std::FILE* file_ = nullptr;
  std::uint64_t origin_ = 0, begun_ = 0, frequency_ = 1;
};

}  // namespace vh

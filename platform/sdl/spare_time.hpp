#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "platform/core/debug_log.hpp"
#include "platform/sdl/art_ahead.hpp"
#include "platform/sdl/stage_renderer.hpp"

namespace vh {

// What the game's loop does with the time left over after a frame: makes the
// pictures of other scenes ahead (rasterised on the art maker's threads, a
// few at a time, within the room the output's size leaves), and copies every
// picture made aside into a texture, a band of rows at a time, only until
// the time given runs out; and after a scene change gives the memory the
// last scene freed back to the system.
class SpareTime {
 public:
  SpareTime(std::vector<ArtAhead> ahead, DebugLog log) : ahead_(std::move(ahead)), log_(log) {}

  // makeAhead: whether to ask for pictures ahead now (once the titles are
  // in). Returns whether any picture is still being made or copied.
  bool use(StageRenderer& stage, bool makeAhead, std::uint64_t until);

 private:
  std::vector<ArtAhead> ahead_;
  DebugLog log_;
  std::size_t next_ = 0;
  float scale_ = 0;  // the output scale the pictures ahead are made at
  std::pair<int, int> screen_{0, 0};  // and the screen they are made for
  bool making_ = true;
  std::uint64_t trimmedAt_ = 0;  // the scene change after which memory was last given back
};

}  // namespace vh

#include "platform/sdl/spare_time.hpp"

#include <SDL.h>

#include <string>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace vh {

bool SpareTime::use(StageRenderer& stage, bool makeAhead, std::uint64_t until) {
  if (makeAhead) {
    // A new scale, or a screen of another shape (the backdrops' parts shown), starts the list again.
    const std::pair<int, int> screen{stage.screenFit().w, stage.screenFit().h};
    if (stage.pixelScale() != scale_ || screen != screen_) next_ = 0, scale_ = stage.pixelScale(), screen_ = screen;
    const std::size_t room = artAheadBytes(stage.outputWidth(), stage.outputHeight());
    while (next_ < ahead_.size() && stage.artAsideOutstanding() < kArtAheadAtOnce) {
      const ArtAhead& a = ahead_[next_++];
      // One that does not fit is passed over: smaller ones after it may.
      stage.prepareArtAside(a, room);
    }
  }
  const bool copying = stage.takeArtMadeAside(until);
  const bool making = copying || next_ < ahead_.size();
  if (making_ && !making) log_.write("pictures made ahead: " + std::to_string(stage.preparedArtBytes() >> 20) + " MB");
  making_ = making;
  // Once the picture has gone over to another scene and every picture asked
  // for is in, what the scene left is given back to the system. Without it
  // glibc keeps the freed pages of its heaps (small pictures and a GL
  // driver's blocks), and the game's memory stays at its highest.
  if (trimmedAt_ != stage.sceneChanges() && !copying && stage.artAsideOutstanding() == 0 &&
      SDL_GetPerformanceCounter() < until) {
    trimmedAt_ = stage.sceneChanges();
#ifdef __GLIBC__
    malloc_trim(0);
#endif
  }
  return copying;
}

}  // namespace vh

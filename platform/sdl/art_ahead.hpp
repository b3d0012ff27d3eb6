#pragma once

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "platform/core/layout.hpp"

namespace vh {

// A picture worth making before a scene shows it: a class at a box size.
struct ArtAhead {
  std::string assetClass;
  float width, height;  // stage pixels
  // Where a backdrop's picture, bleed and all, lies: only what the screen
  // shows of it is made.
  bool bleeds = false;
  float x = 0, y = 0;
};

// Every picture the scenes place, at its placed size (a backdrop's grown by
// its bleed, where it lies), then every other asset class at its own size
// (the sprites games make), each once.
std::vector<ArtAhead> artToMakeAhead(const LayoutLibrary& layouts, const AssetCatalogue& catalogue);

// A screenful of the output's pixels, four bytes each.
inline std::size_t screenBytes(int outW, int outH) {
  return static_cast<std::size_t>(std::max(outW, 0)) * static_cast<std::size_t>(std::max(outH, 0)) * 4;
}

// Art not made ahead (the shown scene's, the sprites') may hold this much
// before what was not drawn last goes, oldest first: a scene's pictures
// cover up to about three screensful.
inline std::size_t looseArtBytes(int outW, int outH) { return std::max<std::size_t>(3 * screenBytes(outW, outH), 8u << 20); }

// The textures of art, made ahead and loose together, stay within this, so
// the game's own memory stays within its budget at any output size.
inline constexpr std::size_t kArtBytes = 50u << 20;
// Art made ahead never holds more than this; at 1280 x 800 all of it (36 MB) fits.
inline constexpr std::size_t kMostArtAheadBytes = 40u << 20;

// How much art made ahead may hold: what the loose art leaves of kArtBytes,
// the scenes' pictures first (artToMakeAhead's order).
inline std::size_t artAheadBytes(int outW, int outH) {
  const std::size_t loose = looseArtBytes(outW, outH);
  return loose >= kArtBytes ? 0 : std::min(kMostArtAheadBytes, kArtBytes - loose);
}

// The pictures being made and not yet copied into textures hold at most two
// screensful of pixels (one larger picture alone): two full-screen pictures
// made side by side, so a new scene comes in nearly as soon as with no
// bound, where three threads each making one, twice over while its pixels
// are converted, and more waiting to be copied, could hold some 90 MB at
// 2560 x 1440, the more the slower the threads.
inline std::size_t artInFlightBytes(int outW, int outH) {
  return std::max<std::size_t>(2 * screenBytes(outW, outH), 8u << 20);
}

// Pictures asked of the art maker at once while making ahead: enough to
// keep its threads busy, few enough that finished ones do not pile up.
inline constexpr std::size_t kArtAheadAtOnce = 4;

// As before, for callers that know no output size (1024 x 600 and the like).
inline constexpr std::size_t kArtAheadBytes = kMostArtAheadBytes;

}  // namespace vh

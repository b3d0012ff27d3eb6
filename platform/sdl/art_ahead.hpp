#pragma once

#include <string>
#include <vector>

#include "platform/layout.hpp"

namespace vh {

// A picture worth making before a scene shows it: a class at a box size.
struct ArtAhead {
  std::string assetClass;
  float width, height;  // stage pixels
};

// Every picture the scenes place, at its placed size, then every asset class
// at its own size (the sprites games make), each once.
std::vector<ArtAhead> artToMakeAhead(const LayoutLibrary& layouts, const AssetCatalogue& catalogue);

// How much art made ahead may hold: all of it for a window up to about
// 1280 x 800; on larger screens what fits, the scenes' pictures first.
inline constexpr std::size_t kArtAheadBytes = 40u << 20;

}  // namespace vh

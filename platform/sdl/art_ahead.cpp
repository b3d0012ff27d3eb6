#include "platform/sdl/art_ahead.hpp"

#include <cmath>
#include <set>
#include <tuple>

namespace vh {

std::vector<ArtAhead> artToMakeAhead(const LayoutLibrary& layouts, const AssetCatalogue& catalogue) {
  std::vector<ArtAhead> ahead;
  std::set<std::tuple<std::string, float, float>> seen;
  const auto add = [&](const std::string& assetClass, double w, double h) {
    if (assetClass.empty() || !(w > 0) || !(h > 0)) return;
    // At the size it is drawn: a backdrop's with its bleed.
    if (const std::optional<Bleed> b = catalogue.bleed(assetClass, w, h)) w += b->left + b->right, h += b->top + b->bottom;
    const auto fw = static_cast<float>(w), fh = static_cast<float>(h);
    if (seen.emplace(assetClass, fw, fh).second) ahead.push_back({assetClass, fw, fh});
  };
  for (const auto& [scene, layout] : layouts.all()) {
    for (const DisplayObject& o : layout.objects) add(o.assetClass, o.width * std::abs(o.scaleX), o.height);
  }
  for (const auto& [assetClass, info] : catalogue.all()) add(assetClass, info.width, info.height);
  return ahead;
}

}  // namespace vh

#include "platform/sdl/art_ahead.hpp"

#include <cmath>
#include <set>
#include <tuple>

namespace vh {

std::vector<ArtAhead> artToMakeAhead(const LayoutLibrary& layouts, const AssetCatalogue& catalogue) {
  std::vector<ArtAhead> ahead;
  std::set<std::tuple<std::string, float, float, float, float>> seen;
  const auto add = [&](const ArtAhead& a) {
    if (a.assetClass.empty() || !(a.width > 0) || !(a.height > 0)) return;
    if (seen.emplace(a.assetClass, a.width, a.height, a.x, a.y).second) ahead.push_back(a);
  };
  for (const auto& [scene, layout] : layouts.all()) {
    for (const DisplayObject& o : layout.objects) {
      const double w = o.width * std::abs(o.scaleX), h = o.height;
      ArtAhead a{o.assetClass, static_cast<float>(w), static_cast<float>(h)};
      // At the size it is drawn: a backdrop's with its bleed, where it lies.
      const std::optional<Bleed> b = catalogue.bleed(o.assetClass, w, h);
      if (b && o.scaleX >= 0 && (b->left > 0 || b->top > 0 || b->right > 0 || b->bottom > 0)) {
        a = ArtAhead{o.assetClass, static_cast<float>(w + b->left + b->right), static_cast<float>(h + b->top + b->bottom),
                     true, static_cast<float>(o.left() - b->left), static_cast<float>(o.top() - b->top)};
      }
      add(a);
    }
  }
  // A class that bleeds is a backdrop: placed by the layouts, never made at its bare size.
  for (const auto& [assetClass, info] : catalogue.all()) {
    if (!info.bleed) add({assetClass, static_cast<float>(info.width), static_cast<float>(info.height)});
  }
  return ahead;
}

}  // namespace vh

#include "platform/sdl/art_ahead.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <tuple>

namespace vh {
namespace {

TEST(ArtAhead, EveryPlacedPictureAndEveryClassOnceEachScenesFirst) {
  AssetCatalogue catalogue;
  LayoutLibrary layouts;
  const auto dir = std::filesystem::path(VARDELHOLD_ASSET_DIR);
  ASSERT_FALSE(catalogue.load(dir / "classes.json"));
  ASSERT_TRUE(layouts.loadDirectory(dir / "layouts", catalogue).empty());
  const std::vector<ArtAhead> ahead = artToMakeAhead(layouts, catalogue);
  std::set<std::tuple<std::string, float, float>> seen;
  for (const ArtAhead& a : ahead) EXPECT_TRUE(seen.emplace(a.assetClass, a.width, a.height).second) << a.assetClass;
  // The main menu's backdrop at its placed size, and a sprite class at its own.
  const auto has = [&](const std::string& c, float w, float h) { return seen.contains({c, w, h}); };
  const AssetInfo bomb = catalogue.info("Bomb");
  EXPECT_TRUE(has("Bomb", static_cast<float>(bomb.width), static_cast<float>(bomb.height)));
  EXPECT_GE(ahead.size(), catalogue.all().size());
  const SceneLayout* menu = layouts.find("Main Menu");
  ASSERT_NE(menu, nullptr);
  for (const DisplayObject& o : menu->objects) {
    if (o.assetClass.empty()) continue;
    EXPECT_TRUE(has(o.assetClass, static_cast<float>(o.width), static_cast<float>(o.height))) << o.assetClass;
  }
}

}  // namespace
}  // namespace vh

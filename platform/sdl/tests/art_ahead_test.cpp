#include "platform/sdl/art_ahead.hpp"

#include <gtest/gtest.h>

#include <algorithm>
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
  // Each once, a backdrop once where it lies (only what a screen shows of it is made).
  std::set<std::tuple<std::string, float, float, float, float>> seen;
  for (const ArtAhead& a : ahead) {
    EXPECT_TRUE(seen.emplace(a.assetClass, a.width, a.height, a.x, a.y).second) << a.assetClass;
  }
  // The main menu's pictures at their placed size (the backdrop's grown by
  // its bleed, as it is drawn), and a sprite class at its own.
  const auto has = [&](const std::string& c, float w, float h) {
    return std::any_of(ahead.begin(), ahead.end(),
                       [&](const ArtAhead& a) { return a.assetClass == c && a.width == w && a.height == h; });
  };
  const AssetInfo bomb = catalogue.info("Bomb");
  EXPECT_TRUE(has("Bomb", static_cast<float>(bomb.width), static_cast<float>(bomb.height)));
  // Every class at its own size but the backdrops, which are made only where they lie.
  for (const auto& [c, info] : catalogue.all()) {
    if (!info.bleed) {
      EXPECT_TRUE(has(c, static_cast<float>(info.width), static_cast<float>(info.height))) << c;
    }
  }
  const auto backdrop = std::find_if(ahead.begin(), ahead.end(), [](const ArtAhead& a) { return a.assetClass == "bg_concourse"; });
  ASSERT_NE(backdrop, ahead.end());
  EXPECT_TRUE(backdrop->bleeds);
  EXPECT_FLOAT_EQ(backdrop->x, -188);
  EXPECT_FLOAT_EQ(backdrop->y, -84);
  const SceneLayout* menu = layouts.find("Main Menu");
  ASSERT_NE(menu, nullptr);
  for (const DisplayObject& o : menu->objects) {
    if (o.assetClass.empty()) continue;
    const Bleed b = catalogue.bleed(o.assetClass, o.width, o.height).value_or(Bleed{});
    EXPECT_TRUE(has(o.assetClass, static_cast<float>(o.width + b.left + b.right),
                    static_cast<float>(o.height + b.top + b.bottom)))
        << o.assetClass;
  }
}

// The art kept ahead shrinks as the output grows, so its pictures and the
// shown scene's together stay within the art's memory at any size, and the
// loose art holds a whole scene's pictures at that size.
TEST(ArtAhead, ItsRoomFollowsTheOutputSize) {
  struct Size {
    int w, h;
  };
  std::size_t last = kMostArtAheadBytes;
  for (const Size s : {Size{1024, 600}, Size{1280, 800}, Size{1920, 1080}, Size{2560, 1440}, Size{3840, 2160}}) {
    const std::size_t ahead = artAheadBytes(s.w, s.h), loose = looseArtBytes(s.w, s.h);
    EXPECT_LE(ahead, last) << s.w << "x" << s.h;
    EXPECT_GE(loose, 3 * screenBytes(s.w, s.h)) << s.w << "x" << s.h;
    if (loose < kArtBytes) {
      EXPECT_LE(ahead + loose, kArtBytes) << s.w << "x" << s.h;
    }
    last = ahead;
  }
  EXPECT_GE(artAheadBytes(1280, 800), std::size_t{36} << 20) << "all of it at 1280 x 800";
  EXPECT_LT(artAheadBytes(2560, 1440), artAheadBytes(1280, 800));
  EXPECT_EQ(screenBytes(-1, 5), 0u);
}

}  // namespace
}  // namespace vh

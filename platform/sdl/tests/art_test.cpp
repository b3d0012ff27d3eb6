#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "platform/layout.hpp"
#include "platform/sdl/stage_renderer.hpp"

// The game's own art, checked through the loader the game draws with.
namespace vh {
namespace {

namespace fs = std::filesystem;

const fs::path kAssets = VARDELHOLD_ASSET_DIR;

struct FreeSurface {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, FreeSurface>;

fs::path artFile(const std::string& assetClass) {
  const fs::path svg = kAssets / "art" / (assetClass + ".svg");
  return fs::exists(svg) ? svg : kAssets / "art" / (assetClass + ".png");
}

Surface rgba(SDL_Surface* loaded) {
  if (loaded == nullptr) return nullptr;
  Surface out(SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0));
  SDL_FreeSurface(loaded);
  return out;
}

// Share of pixels that show something (alpha above a trace).
double shownShare(const SDL_Surface* s) {
  long shown = 0;
  for (int y = 0; y < s->h; ++y) {
    const auto* row = static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch;
    for (int x = 0; x < s->w; ++x) shown += row[x * 4 + 3] > 40 ? 1 : 0;
  }
  return static_cast<double>(shown) / (static_cast<double>(s->w) * s->h);
}

// Pixels in the x-ray's warning orange: strongly red-orange, little blue.
long warningPixels(const SDL_Surface* s) {
  long n = 0;
  for (int y = 0; y < s->h; ++y) {
    const auto* row = static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch;
    for (int x = 0; x < s->w; ++x) {
      const std::uint8_t* p = row + x * 4;
      if (p[3] > 200 && p[0] > 170 && p[0] > p[1] + 40 && p[2] < 110) ++n;
    }
  }
  return n;
}

class ArtTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto error = catalogue_.load(kAssets / "classes.json");
    ASSERT_FALSE(error.has_value()) << *error;
  }
  Surface draw(const std::string& assetClass, double scale = 1.0) const {
    const AssetInfo info = catalogue_.info(assetClass);
    return rgba(loadArtSurface(artFile(assetClass), static_cast<int>(info.width * scale),
                               static_cast<int>(info.height * scale)));
  }
  AssetCatalogue catalogue_;
};

TEST_F(ArtTest, EveryCatalogueClassHasArtThatDrawsAtItsSize) {
  ASSERT_GT(catalogue_.all().size(), 200u);
  for (const auto& [name, info] : catalogue_.all()) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(fs::exists(artFile(name))) << "no art file";
    Surface s = draw(name);
    ASSERT_NE(s, nullptr) << SDL_GetError();
    EXPECT_NEAR(s->w, info.width, 2.0);
    EXPECT_NEAR(s->h, info.height, 2.0);
    // Decoration may be faint (roller bars), but nothing may be empty.
    EXPECT_GT(shownShare(s.get()), 0.02);
  }
}

TEST_F(ArtTest, EveryPictureALayoutPlacesHasArt) {
  LayoutLibrary layouts;
  const auto problems = layouts.loadDirectory(kAssets / "layouts", catalogue_);
  ASSERT_TRUE(problems.empty()) << problems.front().describe();
  ASSERT_FALSE(layouts.all().empty());
  for (const auto& [scene, layout] : layouts.all()) {
    for (const DisplayObject& o : layout.objects) {
      if (o.assetClass.empty()) continue;
      SCOPED_TRACE(scene + ": " + o.assetClass);
      Surface s = rgba(loadArtSurface(artFile(o.assetClass), static_cast<int>(o.width), static_cast<int>(o.height)));
      ASSERT_NE(s, nullptr) << SDL_GetError();
      EXPECT_GT(shownShare(s.get()), 0.02);
    }
  }
}

TEST_F(ArtTest, ArtDrawnLargerHasTheLargerSize) {
  // What keeps art crisp in a big window: it is rasterised there, not stretched.
  Surface s = draw("Legal1_1", 3.0);
  ASSERT_NE(s, nullptr);
  EXPECT_NEAR(s->w, 390, 3);
  EXPECT_NEAR(s->h, 780, 3);
}

TEST_F(ArtTest, SvgUsesOnlyWhatTheLoaderDraws) {
  // nanosvg silently drops these, which would leave holes in the art.
  for (const auto& entry : fs::directory_iterator(kAssets / "art")) {
    if (entry.path().extension() != ".svg") continue;
    SCOPED_TRACE(entry.path().filename().string());
    std::ifstream in(entry.path());
    std::stringstream text;
    text << in.rdbuf();
    const std::string svg = text.str();
    for (const char* unsupported : {"<text", "<use", "clipPath", "<filter", "rgba(", "currentColor", "<image"}) {
      EXPECT_EQ(svg.find(unsupported), std::string::npos) << unsupported;
    }
  }
}

TEST_F(ArtTest, XrayShowsDangerInOrangeAndHarmlessThingsWithout) {
  for (const char* prefix : {"Illegal_Con", "Illegal_Hand", "Legal_Con", "Legal_Hand"}) {
    const bool danger = std::string(prefix).starts_with("Illegal");
    int checked = 0;
    for (const auto& [name, info] : catalogue_.all()) {
      if (!name.starts_with(prefix)) continue;
      SCOPED_TRACE(name + " (" + info.caption + ")");
      Surface s = draw(name);
      ASSERT_NE(s, nullptr);
      const long orange = warningPixels(s.get());
      if (danger) {
        EXPECT_GT(orange, 60);
      } else {
        EXPECT_EQ(orange, 0);
      }
      ++checked;
    }
    EXPECT_GE(checked, 17) << prefix;
  }
}

}  // namespace
}  // namespace vh

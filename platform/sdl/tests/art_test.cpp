#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "platform/core/layout.hpp"
#include "platform/sdl/art_surface.hpp"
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

// The x-ray colour a drawn picture shows most: pixels sorted into the
// scanner's warm orange, green and blue (the case's greyish blues are none of them).
enum class Xray { orange, green, blue, none };

Xray xrayColour(const SDL_Surface* s) {
  long n[3] = {0, 0, 0};
  for (int y = 0; y < s->h; ++y) {
    const auto* row = static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch;
    for (int x = 0; x < s->w; ++x) {
      const std::uint8_t* p = row + x * 4;
      if (p[3] <= 200) continue;
      const int hi = std::max({p[0], p[1], p[2]}), lo = std::min({p[0], p[1], p[2]});
      // The case is dark or greyish blue; the item's shades are saturated, the light one less so.
      const double sat = hi == 0 ? 0.0 : static_cast<double>(hi - lo) / hi;
      if (!(hi >= 120 && sat >= 0.45) && !(hi >= 220 && sat >= 0.3)) continue;
      const double hue = hi == p[0]   ? 60.0 * (p[1] - p[2]) / (hi - lo)
                         : hi == p[1] ? 120.0 + 60.0 * (p[2] - p[0]) / (hi - lo)
                                      : 240.0 + 60.0 * (p[0] - p[1]) / (hi - lo);
      if (hue >= 15 && hue <= 50) ++n[0];
      else if (hue >= 70 && hue <= 170) ++n[1];
      else if (hue >= 190 && hue <= 260) ++n[2];
    }
  }
  int best = 0;
  for (int i = 1; i < 3; ++i) best = n[i] > n[best] ? i : best;
  return n[best] > 60 ? static_cast<Xray>(best) : Xray::none;
}

class ArtTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto error = catalogue_.load(kAssets / "classes.json");
    ASSERT_FALSE(error.has_value()) << *error;
  }
  // At the class's size, grown by its bleed as it is drawn.
  Surface draw(const std::string& assetClass, double scale = 1.0) const {
    const AssetInfo info = catalogue_.info(assetClass);
    const Bleed b = catalogue_.bleed(assetClass, info.width, info.height).value_or(Bleed{});
    return rgba(loadArtSurface(artFile(assetClass), static_cast<int>((info.width + b.left + b.right) * scale),
                               static_cast<int>((info.height + b.top + b.bottom) * scale)));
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
    const Bleed b = catalogue_.bleed(name, info.width, info.height).value_or(Bleed{});
    EXPECT_NEAR(s->w, info.width + b.left + b.right, 2.0);
    EXPECT_NEAR(s->h, info.height + b.top + b.bottom, 2.0);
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

TEST_F(ArtTest, NoXrayColourTellsAThreatFromAnAllowedItem) {
  // The scanner colours by material: each colour is about as common among
  // the threats as among the allowed items, for bags and for trays alike.
  for (const char* kind : {"_Con", "_Hand"}) {
    SCOPED_TRACE(kind);
    int shown[2][4] = {}, total[2] = {};
    for (const auto& [name, info] : catalogue_.all()) {
      const bool threat = name.starts_with(std::string("Illegal") + kind);
      if (!threat && !name.starts_with(std::string("Legal") + kind)) continue;
      SCOPED_TRACE(name + " (" + info.caption + ")");
      Surface s = draw(name);
      ASSERT_NE(s, nullptr);
      const Xray colour = xrayColour(s.get());
      EXPECT_NE(colour, Xray::none);
      ++shown[threat][static_cast<int>(colour)];
      ++total[threat];
    }
    ASSERT_GE(total[0], 17);
    ASSERT_GE(total[1], 17);
    for (int c = 0; c < 3; ++c) {
      const double allowed = static_cast<double>(shown[0][c]) / total[0];
      const double threats = static_cast<double>(shown[1][c]) / total[1];
      EXPECT_NEAR(allowed, threats, 0.25) << "colour " << c << " (orange, green, blue)";
    }
  }
}

TEST_F(ArtTest, EveryItemInTrueColoursIsMoreThanItsOutline) {
  // On an item list's pale tile the outline is navy; an item drawn in
  // little else reads as a drawing of lines rather than a thing.
  constexpr double kMostOutline = 0.6;
  // Near: within this sum of channel steps (black parts are not outline).
  auto near = [](const std::uint8_t* p, int r, int g, int b, int by) {
    return std::abs(p[0] - r) + std::abs(p[1] - g) + std::abs(p[2] - b) < by;
  };
  int icons = 0;
  for (const auto& [name, info] : catalogue_.all()) {
    if (!name.starts_with("icon_")) continue;
    SCOPED_TRACE(name);
    Surface s = draw(name);
    ASSERT_NE(s, nullptr);
    ++icons;
    long drawn = 0, outline = 0;
    // Well inside the tile's frame.
    for (int y = s->h / 8; y < s->h * 7 / 8; ++y) {
      const auto* row = static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch;
      for (int x = s->w / 8; x < s->w * 7 / 8; ++x) {
        const std::uint8_t* p = row + x * 4;
        if (p[3] <= 200 || near(p, 0xee, 0xf5, 0xfb, 60)) continue;
        ++drawn;
        outline += near(p, 0x1f, 0x2a, 0x44, 16) ? 1 : 0;
      }
    }
    ASSERT_GT(drawn, 0);
    EXPECT_LT(static_cast<double>(outline) / static_cast<double>(drawn), kMostOutline) << info.caption << " is all outline";
  }
  EXPECT_GE(icons, 40);
}

TEST_F(ArtTest, EachSpeechBalloonPointsItsTailAtItsSpeaker) {
  // In the briefings the tutor stands left of the balloons and the boss right.
  const struct {
    const char* balloon;
    bool speakerRight;
  } cases[] = {{"tutor_balloon", false}, {"boss1_balloon", true}, {"boss2_balloon", true}, {"boss3_balloon", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.balloon);
    Surface s = draw(c.balloon);
    ASSERT_NE(s, nullptr);
    // The tail is all that reaches the lowest tenth of the picture.
    long sumX = 0, n = 0;
    for (int y = s->h * 9 / 10; y < s->h; ++y) {
      const auto* row = static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch;
      for (int x = 0; x < s->w; ++x) {
        if (row[x * 4 + 3] > 200) sumX += x, ++n;
      }
    }
    ASSERT_GT(n, 0) << "no tail";
    const double tailX = static_cast<double>(sumX) / static_cast<double>(n);
    if (c.speakerRight) {
      EXPECT_GT(tailX, s->w * 0.75);
    } else {
      EXPECT_LT(tailX, s->w * 0.25);
    }
  }
}

}  // namespace
}  // namespace vh

namespace vh {
namespace {

// Only what the screen shows of a backdrop's bleed is made: the part is
// pixel for pixel that part of the whole picture, for every backdrop.
TEST_F(ArtTest, APartOfABackdropIsThatPartOfTheWholePicture) {
  int checked = 0;
  for (const auto& [name, info] : catalogue_.all()) {
    if (!info.bleed || info.width != 1024 || info.height != 600) continue;  // the full-screen backdrops
    SCOPED_TRACE(name);
    const Bleed b = *info.bleed;
    const int fullW = static_cast<int>(info.width + b.left + b.right), fullH = static_cast<int>(info.height + b.top + b.bottom);
    const Surface whole = rgba(loadArtSurface(artFile(name), fullW, fullH));
    // The stage and what a 19.5:9 screen shows of the bleed each side.
    const ArtPart part{fullW, fullH, 44, 84, 1312, 600};
    const Surface cut = rgba(loadArtSurface(artFile(name), part.w, part.h, part));
    ASSERT_NE(whole, nullptr);
    ASSERT_NE(cut, nullptr) << SDL_GetError();
    ASSERT_EQ(cut->w, part.w);
    ASSERT_EQ(cut->h, part.h);
    int off = 0;
    for (int y = 0; y < part.h; y += 3) {
      for (int x = 0; x < part.w; x += 3) {
        const auto* p = static_cast<const std::uint8_t*>(cut->pixels) + y * cut->pitch + x * 4;
        const auto* q = static_cast<const std::uint8_t*>(whole->pixels) + (y + part.y) * whole->pitch + (x + part.x) * 4;
        off += std::abs(p[0] - q[0]) + std::abs(p[1] - q[1]) + std::abs(p[2] - q[2]) > 12 ? 1 : 0;
      }
    }
    EXPECT_LT(off, part.w * part.h / 9 / 1000) << "pixels that differ from the whole picture's";
    ++checked;
  }
  EXPECT_EQ(checked, 13);
}

// A screen of w x h drawn in software by the game's renderer, with one
// picture of the class on it, at the class's size.
class OneArtScreen {
 public:
  OneArtScreen(int w, int h, const AssetCatalogue& catalogue, const std::string& assetClass, double x, double y)
      : target_(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888)),
        renderer_(SDL_CreateSoftwareRenderer(target_.get())),
        stage_(std::make_unique<StageRenderer>(renderer_, kAssets, &catalogue)) {
    DisplayObject o;
    o.kind = ObjectKind::Picture;
    o.assetClass = assetClass;
    o.x = x, o.y = y;
    o.width = catalogue.info(assetClass).width, o.height = catalogue.info(assetClass).height;
    id_ = display_.add(o);
  }
  ~OneArtScreen() {
    stage_.reset();  // its textures go before the renderer
    SDL_DestroyRenderer(renderer_);
  }
  OneArtScreen(const OneArtScreen&) = delete;
  OneArtScreen& operator=(const OneArtScreen&) = delete;
  DisplayObject& art() { return *display_.get(id_); }
  StageRenderer& draw() {
    stage_->draw(display_);
    return *stage_;
  }

 private:
  std::unique_ptr<SDL_Surface, FreeSurface> target_;
  SDL_Renderer* renderer_;
  std::unique_ptr<StageRenderer> stage_;
  DisplayList display_;
  ObjectId id_ = 0;
};

// Drawn on a screen of the stage's own shape, a backdrop's picture is made
// at the screen's size, not with the bleed no one sees.
TEST_F(ArtTest, OnAScreenOfTheStagesShapeNoneOfTheBleedIsMade) {
  OneArtScreen screen(1024, 600, catalogue_, "bg_concourse", 512, 300);
  const StageRenderer& stage = screen.draw();
  EXPECT_EQ(stage.cachedArtCount(), 1u);
  EXPECT_EQ(stage.stillObjectCount(), 0u) << "one draw: no still layer yet";
  // The picture the size of the screen, not the 1400 x 768 of the whole bleed.
  EXPECT_EQ(stage.cachedTextureBytes(), 1024u * 600 * 4);
}

// The belts' rollers slide past the stage's foot: drawn whole, one picture
// however far they have slid, not a new part at every step.
TEST_F(ArtTest, ArtThatMovesPastTheStageIsOnePictureAtEveryStep) {
  OneArtScreen screen(1024, 768, catalogue_, "conveyor_rollers", 512, 365);
  for (int step = 0; step < 6; ++step) {
    screen.art().y = 365 + step * 7;
    screen.draw();
  }
  EXPECT_EQ(screen.draw().cachedArtCount(), 1u);
}

}  // namespace
}  // namespace vh

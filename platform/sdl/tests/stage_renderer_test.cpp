#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/display_list.hpp"
#include "platform/core/layout.hpp"
#include "platform/sdl/art_surface.hpp"
#include "platform/sdl/shot.hpp"
#include "platform/sdl/stage_renderer.hpp"

namespace vh {
namespace {

namespace fs = std::filesystem;

struct Rgb {
  int r, g, b;
};

Rgb rgbOf(std::uint32_t rgba) {
  return {static_cast<int>(rgba >> 24), static_cast<int>((rgba >> 16) & 0xff), static_cast<int>((rgba >> 8) & 0xff)};
}

bool near(Rgb a, Rgb b, int tolerance = 3) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

::testing::AssertionResult colourIs(Rgb got, std::uint32_t want, int tolerance = 3) {
  const Rgb w = rgbOf(want);
  if (near(got, w, tolerance)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "got (" << got.r << "," << got.g << "," << got.b << ") want (" << w.r << ","
                                       << w.g << "," << w.b << ")";
}

// A PNG read back into plain RGBA bytes.
class Picture {
 public:
  explicit Picture(const fs::path& file) {
    SDL_Surface* loaded = IMG_Load(file.string().c_str());
    if (loaded == nullptr) return;
    surface_.reset(SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0));
    SDL_FreeSurface(loaded);
  }
  bool ok() const { return surface_ != nullptr; }
  int width() const { return surface_->w; }
  int height() const { return surface_->h; }
  Rgb at(int x, int y) const {
    const auto* row = static_cast<const std::uint8_t*>(surface_->pixels) + y * surface_->pitch;
    const std::uint8_t* p = row + x * 4;
    return {p[0], p[1], p[2]};
  }
  // The smallest rectangle holding every pixel that is not the given colour
  // (within the region); w == 0 when there is none.
  SDL_Rect boundsNot(std::uint32_t colour, SDL_Rect region) const {
    int minX = region.x + region.w, minY = region.y + region.h, maxX = -1, maxY = -1;
    for (int y = region.y; y < region.y + region.h; ++y) {
      for (int x = region.x; x < region.x + region.w; ++x) {
        if (near(at(x, y), rgbOf(colour), 24)) continue;
        minX = std::min(minX, x), maxX = std::max(maxX, x);
        minY = std::min(minY, y), maxY = std::max(maxY, y);
      }
    }
    if (maxX < 0) return {0, 0, 0, 0};
    return {minX, minY, maxX - minX + 1, maxY - minY + 1};
  }

 private:
  struct Free {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
  };
  std::unique_ptr<SDL_Surface, Free> surface_;
};

constexpr std::uint32_t kBackground = 0x336699ff;
constexpr std::uint32_t kRed = 0xff0000ff;
constexpr std::uint32_t kBlue = 0x0000ffff;
constexpr std::uint32_t kNavy = 0x1f2a44ff;
constexpr std::uint32_t kSky = 0x4fa3e0ff;
constexpr std::uint32_t kYellow = 0xf7c948ff;
constexpr SDL_Rect kWholeStage{0, 0, 1024, 600};

class StageRendererTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("vh_stage_renderer_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "assets" / "art");
    display_.setBackground(kBackground);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Art for a class: left half red, right half blue, so mirroring shows.
  void makeArrowArt(const std::string& assetClass) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 20, 10, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(s, nullptr);
    SDL_Rect left{0, 0, 10, 10}, right{10, 0, 10, 10};
    SDL_FillRect(s, &left, SDL_MapRGBA(s->format, 255, 0, 0, 255));
    SDL_FillRect(s, &right, SDL_MapRGBA(s->format, 0, 0, 255, 255));
    ASSERT_EQ(IMG_SavePNG(s, (dir_ / "assets" / "art" / (assetClass + ".png")).string().c_str()), 0);
    SDL_FreeSurface(s);
  }

  Picture shoot(const DrawState& state = {}) {
    const fs::path file = dir_ / "shot.png";
    std::string error;
    EXPECT_TRUE(writeShot(display_, catalogue_, dir_ / "assets", file, &error, state)) << error;
    return Picture(file);
  }

  static DisplayObject box(ObjectKind kind, double x, double y, double w, double h) {
    DisplayObject o;
    o.kind = kind;
    o.x = x, o.y = y, o.width = w, o.height = h;
    return o;
  }

  static DisplayObject label(const std::string& text, TextAlign align, double x, double y, double w, double h) {
    DisplayObject o = box(ObjectKind::Label, x, y, w, h);
    o.anchorX = 0, o.anchorY = 0;
    o.text = text;
    o.style.color = kYellow;
    o.style.size = 24;
    o.style.align = align;
    return o;
  }

  bool fontsPresent() {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(s);
    bool fonts = false;
    {
      StageRenderer probe(r, dir_ / "assets");
      fonts = probe.hasFonts();
    }
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(s);
    return fonts;
  }

  fs::path dir_;
  DisplayList display_;
  AssetCatalogue catalogue_;
};

TEST_F(StageRendererTest, EmptyStageIsTheBackgroundColourAtStageSize) {
  Picture p = shoot();
  ASSERT_TRUE(p.ok());
  EXPECT_EQ(p.width(), 1024);
  EXPECT_EQ(p.height(), 600);
  EXPECT_TRUE(colourIs(p.at(0, 0), kBackground));
  EXPECT_TRUE(colourIs(p.at(1023, 599), kBackground));
  EXPECT_TRUE(colourIs(p.at(512, 300), kBackground));
}

TEST_F(StageRendererTest, PlaceholderFillsItsBoxWithOutlineAroundTheReferencePoint) {
  DisplayObject o = box(ObjectKind::Picture, 300, 200, 200, 100);  // box 200..400 x 150..250
  o.assetClass = "crate";
  o.fill = kRed;
  display_.add(o);
  Picture p = shoot();
  ASSERT_TRUE(p.ok());
  EXPECT_TRUE(colourIs(p.at(215, 160), kRed));  // inside, clear of the caption in the middle
  EXPECT_TRUE(colourIs(p.at(385, 240), kRed));
  EXPECT_TRUE(colourIs(p.at(201, 200), kNavy));  // the outline on the left edge
  EXPECT_TRUE(colourIs(p.at(398, 200), kNavy));
  EXPECT_TRUE(colourIs(p.at(195, 200), kBackground));
  EXPECT_TRUE(colourIs(p.at(405, 200), kBackground));
  EXPECT_TRUE(colourIs(p.at(300, 145), kBackground));
  EXPECT_TRUE(colourIs(p.at(300, 255), kBackground));
  // Rounded: the very corner is left out.
  EXPECT_TRUE(colourIs(p.at(200, 150), kBackground));
}

TEST_F(StageRendererTest, AnchorPlacesTheBoxRelativeToTheReferencePoint) {
  DisplayObject o = box(ObjectKind::Picture, 600, 400, 100, 80);
  o.anchorX = 1.0, o.anchorY = 1.0;  // reference point at the bottom right: box 500..600 x 320..400
  o.fill = kRed;
  display_.add(o);
  Picture p = shoot();
  ASSERT_TRUE(p.ok());
  EXPECT_TRUE(colourIs(p.at(510, 330), kRed));
  EXPECT_TRUE(colourIs(p.at(590, 390), kRed));
  EXPECT_TRUE(colourIs(p.at(610, 390), kBackground));
  EXPECT_TRUE(colourIs(p.at(590, 410), kBackground));
}

TEST_F(StageRendererTest, PlaceholderWithoutFillGetsItsClassColour) {
  DisplayObject o = box(ObjectKind::Picture, 300, 200, 200, 100);
  o.assetClass = "barrel";
  display_.add(o);
  Picture p = shoot();
  ASSERT_TRUE(p.ok());
  EXPECT_TRUE(colourIs(p.at(215, 160), placeholderColour("barrel")));
  EXPECT_NE(placeholderColour("barrel"), placeholderColour("crate"));
  EXPECT_EQ(placeholderColour("barrel"), placeholderColour("barrel"));
}

TEST_F(StageRendererTest, ArtIsDrawnIntoTheBoxAndMirroredWhenScaleIsNegative) {
  makeArrowArt("arrow");
  DisplayObject o = box(ObjectKind::Picture, 200, 100, 200, 100);  // box 100..300 x 50..150
  o.assetClass = "arrow";
  const ObjectId id = display_.add(o);
  {
    Picture p = shoot();
    ASSERT_TRUE(p.ok());
    EXPECT_TRUE(colourIs(p.at(110, 100), kRed));
    EXPECT_TRUE(colourIs(p.at(290, 100), kBlue));
    EXPECT_TRUE(colourIs(p.at(100, 50), kRed));  // art is square-cornered, filling the whole box
    EXPECT_TRUE(colourIs(p.at(95, 100), kBackground));
  }
  display_.get(id)->scaleX = -1.0;
  {
    Picture p = shoot();
    ASSERT_TRUE(p.ok());
    EXPECT_TRUE(colourIs(p.at(110, 100), kBlue));
    EXPECT_TRUE(colourIs(p.at(290, 100), kRed));
  }
}

TEST_F(StageRendererTest, SvgArtInABoxOfAnotherShapeIsStretchedToFillIt) {
  // Wide art with clear corners, so the software renderer draws it in pieces.
  std::ofstream(dir_ / "assets" / "art" / "wide.svg")
      << R"(<svg xmlns="http://www.w3.org/2000/svg" width="200" height="100" viewBox="0 0 200 100">)"
      << R"(<rect x="0" y="0" width="200" height="100" rx="10" fill="#ff0000"/></svg>)";
  for (const auto& [w, h] : {std::pair{100.0, 100.0}, std::pair{300.0, 60.0}}) {
    SCOPED_TRACE(std::to_string(w) + " x " + std::to_string(h));
    display_.clear();
    DisplayObject o = box(ObjectKind::Picture, 400, 300, w, h);
    o.assetClass = "wide";
    display_.add(o);
    Picture p = shoot();
    ASSERT_TRUE(p.ok());
    const SDL_Rect drawn = p.boundsNot(kBackground, kWholeStage);
    EXPECT_NEAR(drawn.x, 400 - w / 2, 2);
    EXPECT_NEAR(drawn.y, 300 - h / 2, 2);
    EXPECT_NEAR(drawn.w, w, 2);
    EXPECT_NEAR(drawn.h, h, 2);
    EXPECT_TRUE(colourIs(p.at(400, static_cast<int>(300 + h / 2 - 5)), kRed));
    EXPECT_TRUE(colourIs(p.at(static_cast<int>(400 + w / 2 - 5), 300), kRed));
  }
}

TEST_F(StageRendererTest, MirroringSwapsTheSideTheReferencePointIsOn) {
  makeArrowArt("arrow");
  DisplayObject o = box(ObjectKind::Picture, 500, 300, 100, 50);
  o.anchorX = 0.0;  // unmirrored the box runs 500..600; mirrored it runs 400..500
  o.scaleX = -2.0;  // and twice as wide: 300..500
  o.assetClass = "arrow";
  display_.add(o);
  Picture p = shoot();
  ASSERT_TRUE(p.ok());
  EXPECT_TRUE(colourIs(p.at(310, 300), kBlue));
  EXPECT_TRUE(colourIs(p.at(490, 300), kRed));
  EXPECT_TRUE(colourIs(p.at(295, 300), kBackground));
  EXPECT_TRUE(colourIs(p.at(510, 300), kBackground));
}

TEST_F(StageRendererTest, AlphaZeroAndInvisibleDrawNothingAndHalfAlphaBlends) {
  DisplayObject gone = box(ObjectKind::Picture, 200, 200, 100, 100);
  gone.fill = kRed;
  gone.alpha = 0.0;
  display_.add(gone);
  DisplayObject hidden = box(ObjectKind::Picture, 500, 200, 100, 100);
  hidden.fill = kRed;
  hidden.visible = false;
  display_.add(hidden);
  DisplayObject half = box(ObjectKind::Picture, 800, 200, 100, 100);
  half.fill = 0xffffffff;
  half.alpha = 0.5;
  display_.add(half);
  Picture p = shoot();
  ASSERT_TRUE(p.ok());
  EXPECT_EQ(p.boundsNot(kBackground, {100, 100, 500, 200}).w, 0) << "something was drawn";
  const Rgb bg = rgbOf(kBackground);
  const Rgb mix{(bg.r + 255) / 2, (bg.g + 255) / 2, (bg.b + 255) / 2};
  EXPECT_TRUE(near(p.at(770, 170), mix, 4)) << p.at(770, 170).r << "," << p.at(770, 170).g << "," << p.at(770, 170).b;
}

TEST_F(StageRendererTest, LaterObjectsLieAbove) {
  DisplayObject under = box(ObjectKind::Picture, 300, 300, 200, 200);
  under.fill = kRed;
  display_.add(under);
  DisplayObject over = box(ObjectKind::Picture, 300, 300, 60, 60);
  over.fill = kBlue;
  display_.add(over);
  Picture p = shoot();
  ASSERT_TRUE(p.ok());
  EXPECT_TRUE(colourIs(p.at(285, 285), kBlue));
  EXPECT_TRUE(colourIs(p.at(220, 220), kRed));
}

TEST_F(StageRendererTest, ButtonWithoutClassIsANavyPanelWithSkyBorderAndCentredCaption) {
  DisplayObject b = box(ObjectKind::Button, 512, 300, 300, 80);  // 362..662 x 260..340
  b.text = "GO";
  b.style.color = kYellow;
  b.style.size = 30;
  display_.add(b);
  Picture p = shoot();
  ASSERT_TRUE(p.ok());
  EXPECT_TRUE(colourIs(p.at(380, 300), kNavy));
  EXPECT_TRUE(colourIs(p.at(363, 300), kSky));
  EXPECT_TRUE(colourIs(p.at(512, 339), kSky));
  if (!fontsPresent()) GTEST_SKIP() << "no DejaVu fonts";
  const SDL_Rect text = p.boundsNot(kNavy, {370, 268, 284, 64});
  ASSERT_GT(text.w, 0);
  const double centreX = text.x + text.w / 2.0, centreY = text.y + text.h / 2.0;
  EXPECT_NEAR(centreX, 512, 4);
  EXPECT_NEAR(centreY, 300, 6);
}

TEST_F(StageRendererTest, LabelTextIsAlignedInItsBox) {
  if (!fontsPresent()) GTEST_SKIP() << "no DejaVu fonts";
  display_.add(label("Hi", TextAlign::Left, 100, 100, 400, 40));
  display_.add(label("Hi", TextAlign::Center, 100, 200, 400, 40));
  display_.add(label("Hi", TextAlign::Right, 100, 300, 400, 40));
  Picture p = shoot();
  ASSERT_TRUE(p.ok());
  const SDL_Rect left = p.boundsNot(kBackground, {0, 90, 1024, 60});
  const SDL_Rect centre = p.boundsNot(kBackground, {0, 190, 1024, 60});
  const SDL_Rect right = p.boundsNot(kBackground, {0, 290, 1024, 60});
  ASSERT_GT(left.w, 0);
  ASSERT_GT(centre.w, 0);
  ASSERT_GT(right.w, 0);
  EXPECT_NEAR(left.x, 100, 4);
  EXPECT_NEAR(centre.x + centre.w / 2.0, 300, 4);
  EXPECT_NEAR(right.x + right.w, 500, 4);
  // Vertically centred in the box.
  EXPECT_NEAR(left.y + left.h / 2.0, 120, 6);
  EXPECT_TRUE(colourIs(p.at(left.x + 2, left.y + left.h / 2), kYellow, 40));
}

TEST_F(StageRendererTest, LabelBreaksLinesAtNewlinesAndWrapsToItsWidth) {
  if (!fontsPresent()) GTEST_SKIP() << "no DejaVu fonts";
  display_.add(label("Hello", TextAlign::Left, 50, 50, 600, 40));
  display_.add(label("Hello\nHello", TextAlign::Left, 50, 150, 600, 80));
  display_.add(label("one two three four five six seven", TextAlign::Left, 700, 150, 150, 200));
  Picture p = shoot();
  ASSERT_TRUE(p.ok());
  const SDL_Rect one = p.boundsNot(kBackground, {0, 30, 690, 80});
  const SDL_Rect two = p.boundsNot(kBackground, {0, 120, 690, 140});
  const SDL_Rect wrapped = p.boundsNot(kBackground, {690, 100, 334, 300});
  ASSERT_GT(one.h, 0);
  EXPECT_GT(two.h, one.h * 3 / 2);
  EXPECT_NEAR(two.w, one.w, 2);
  ASSERT_GT(wrapped.w, 0);
  EXPECT_GE(wrapped.x, 700);
  EXPECT_LE(wrapped.x + wrapped.w, 850);
  EXPECT_GT(wrapped.h, 3 * one.h);
}

TEST_F(StageRendererTest, TextFieldIsWhiteWithNavyOutlineAndCaretWhenFocused) {
  DisplayObject f = box(ObjectKind::TextField, 512, 420, 360, 56);  // 332..692 x 392..448
  f.style.size = 28;
  const ObjectId id = display_.add(f);
  Picture plain = shoot();
  ASSERT_TRUE(plain.ok());
  EXPECT_TRUE(colourIs(plain.at(400, 400), 0xffffffff));
  EXPECT_TRUE(colourIs(plain.at(333, 420), kNavy));
  EXPECT_EQ(plain.boundsNot(0xffffffff, {336, 396, 352, 48}).w, 0) << "an empty unfocused field shows nothing";

  Picture focused = shoot(DrawState{id, true});
  ASSERT_TRUE(focused.ok());
  const SDL_Rect caret = focused.boundsNot(0xffffffff, {336, 396, 352, 48});
  ASSERT_GT(caret.w, 0);
  EXPECT_LE(caret.w, 4);
  EXPECT_LT(caret.x, 350);  // right after the inset, as there is no text yet

  if (!fontsPresent()) GTEST_SKIP() << "no DejaVu fonts";
  display_.get(id)->text = "Ana";
  Picture typed = shoot(DrawState{id, true});
  const SDL_Rect ink = typed.boundsNot(0xffffffff, {336, 396, 352, 48});
  ASSERT_GT(ink.w, 10);
  EXPECT_NEAR(ink.x, 332 + 8, 3);
  // White text on a white field would vanish: it is drawn dark.
  EXPECT_LT(typed.at(ink.x + ink.w - 2, ink.y + ink.h / 2).r, 100);
}

TEST_F(StageRendererTest, PanelIsAPlainRectangleInItsFillAndDrawsNoText) {
  DisplayObject solid = box(ObjectKind::Panel, 100, 100, 300, 60);  // 100..400 x 100..160
  solid.anchorX = 0, solid.anchorY = 0;
  solid.fill = kRed;
  solid.text = "1|Ana|officer1|china";  // a grid row's cells: data, not writing
  solid.style.size = 40;
  display_.add(solid);
  DisplayObject seeThrough = box(ObjectKind::Panel, 500, 100, 100, 100);
  seeThrough.anchorX = 0, seeThrough.anchorY = 0;
  seeThrough.fill = 0xffffff80;  // half see-through white
  display_.add(seeThrough);
  DisplayObject faded = seeThrough;
  faded.x = 700;
  faded.fill = 0xffffffff;
  faded.alpha = 0.5;
  display_.add(faded);
  DisplayObject clear = seeThrough;
  clear.x = 850;
  clear.fill = 0;  // a hit area only
  display_.add(clear);
  Picture p = shoot();
  ASSERT_TRUE(p.ok());
  // Square corners, every pixel the fill: no outline, no caption, no text.
  EXPECT_EQ(p.boundsNot(kRed, {100, 100, 300, 60}).w, 0);
  EXPECT_TRUE(colourIs(p.at(99, 100), kBackground));
  EXPECT_TRUE(colourIs(p.at(400, 160), kBackground));
  const Rgb bg = rgbOf(kBackground);
  const Rgb mix{(bg.r + 255) / 2, (bg.g + 255) / 2, (bg.b + 255) / 2};
  EXPECT_TRUE(near(p.at(550, 150), mix, 4));
  EXPECT_TRUE(near(p.at(750, 150), mix, 4));
  EXPECT_EQ(p.boundsNot(kBackground, {850, 100, 100, 100}).w, 0);
}

TEST_F(StageRendererTest, FontFamilyFilesAreFoundIgnoringCaseAndPunctuation) {
  const fs::path shared = dir_ / "share";
  const fs::path own = dir_ / "own";
  for (const fs::path& file : {shared / "msttcore" / "VERDANA.TTF", shared / "msttcore" / "Verdana_Bold.ttf",
                               shared / "msttcore" / "verdanai.ttf", shared / "msttcore" / "verdanaz.ttf",
                               shared / "other" / "Tahoma.ttf", shared / "other" / "verdana.otf",
                               own / "verdana.ttf"}) {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << "font";
  }
  struct Case {
    std::vector<fs::path> folders;
    const char* family;
    fs::path regular, bold;
  };
  const std::vector<Case> cases = {
      {{shared}, "Verdana", shared / "msttcore" / "VERDANA.TTF", shared / "msttcore" / "Verdana_Bold.ttf"},
      {{shared}, "verdana", shared / "msttcore" / "VERDANA.TTF", shared / "msttcore" / "Verdana_Bold.ttf"},
      {{own, shared}, "Verdana", own / "verdana.ttf", shared / "msttcore" / "Verdana_Bold.ttf"},
      {{shared}, "Tahoma", shared / "other" / "Tahoma.ttf", {}},
      {{shared}, "Comic Sans", {}, {}},
      {{dir_ / "nowhere"}, "Verdana", {}, {}},
      {{shared}, "", {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.family);
    const FontFiles found = findFontFamily(c.folders, c.family);
    EXPECT_EQ(found.regular, c.regular.string());
    EXPECT_EQ(found.bold, c.bold.string());
  }
}

TEST_F(StageRendererTest, LabelUsesItsFontFamilyWhereInstalledElseTheGamesOwn) {
  if (!fontsPresent()) GTEST_SKIP() << "no DejaVu fonts";
  const fs::path mono = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";
  if (!fs::is_regular_file(mono)) GTEST_SKIP() << "no DejaVu Sans Mono to stand in for a family";
  // The game's own fonts folder holds a family under a made-up name.
  fs::create_directories(dir_ / "assets" / "fonts");
  fs::copy_file(mono, dir_ / "assets" / "fonts" / "Vhmono.ttf");
  auto widthIn = [&](const std::string& family, bool bold) {
    display_.clear();
    DisplayObject l = label("iiiiiiii", TextAlign::Left, 100, 100, 800, 60);
    l.style.font = family;
    l.style.bold = bold;
    display_.add(l);
    return shoot().boundsNot(kBackground, {0, 80, 1024, 100}).w;
  };
  const int own = widthIn("", false);
  ASSERT_GT(own, 0);
  EXPECT_EQ(widthIn("No Such Family", false), own) << "a missing family falls back to the game's font";
  const int family = widthIn("VHMono", false);
  EXPECT_GT(family, own + 20) << "monospaced i's are wider";
  EXPECT_GT(widthIn("VHMono", true), 0) << "no bold face: the regular one emboldened";
}

TEST_F(StageRendererTest, TextCacheStaysBoundedAndLetsUnusedTextGo) {
  if (!fontsPresent()) GTEST_SKIP() << "no DejaVu fonts";
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 1024, 600, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* r = SDL_CreateSoftwareRenderer(s);
  ASSERT_NE(r, nullptr);
  {
    StageRenderer stage(r, dir_ / "assets");
    const ObjectId id = display_.add(label("0", TextAlign::Left, 10, 10, 200, 40));
    for (int i = 0; i < 1000; ++i) {  // a counter changing every frame
      display_.get(id)->text = std::to_string(i);
      stage.draw(display_);
    }
    EXPECT_LE(stage.cachedTextCount(), 256u);
    EXPECT_GT(stage.cachedTextCount(), 0u);
    display_.clear();
    for (int i = 0; i < 200; ++i) stage.draw(display_);
    EXPECT_EQ(stage.cachedTextCount(), 0u);
  }
  SDL_DestroyRenderer(r);
  SDL_FreeSurface(s);
}

// Draws the display list into a window-sized picture with SDL scaling the
// stage, and reads a pixel back. A stage renderer told to follow the
// renderer's scale draws the stage from its corner at that scale, so a
// small picture stands for a corner of a large window.
class ScaledTarget {
 public:
  ScaledTarget(int w, int h, float scale)
      : surface_(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32)),
        renderer_(SDL_CreateSoftwareRenderer(surface_)) {
    SDL_RenderSetScale(renderer_, scale, scale);
  }
  ~ScaledTarget() {
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(surface_);
  }
  SDL_Renderer* renderer() const { return renderer_; }
  void setScale(float scale) { SDL_RenderSetScale(renderer_, scale, scale); }
  Rgb at(int x, int y) const {
    const auto* p = static_cast<const std::uint8_t*>(surface_->pixels) + y * surface_->pitch + x * 4;
    return {p[0], p[1], p[2]};
  }
  // Pixels that differ from the other picture by more than the tolerance.
  int differences(const ScaledTarget& other, int tolerance = 2) const {
    int n = 0;
    for (int y = 0; y < surface_->h; ++y) {
      for (int x = 0; x < surface_->w; ++x) n += near(at(x, y), other.at(x, y), tolerance) ? 0 : 1;
    }
    return n;
  }

 private:
  SDL_Surface* surface_;
  SDL_Renderer* renderer_;
};

// Vector art: left half red, right half blue, a hard edge in the middle.
void writeSplitSvg(const fs::path& file) {
  std::ofstream(file) << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\" viewBox=\"0 0 10 10\">"
                         "<rect x=\"0\" y=\"0\" width=\"5\" height=\"10\" fill=\"#ff0000\"/>"
                         "<rect x=\"5\" y=\"0\" width=\"5\" height=\"10\" fill=\"#0000ff\"/></svg>";
}

// The still bottom of the picture is drawn once and copied after: what shows
// must be exactly what drawing everything afresh shows, frame after frame,
// and it must follow every change, also to the objects it holds.
TEST_F(StageRendererTest, TheStillLayerShowsWhatAFreshDrawShowsAndFollowsChanges) {
  writeSplitSvg(dir_ / "assets" / "art" / "split.svg");
  DisplayObject backdrop = box(ObjectKind::Picture, 512, 300, 1024, 600);
  backdrop.assetClass = "split";
  backdrop.name = "backdrop";
  const ObjectId back = display_.add(backdrop);
  DisplayObject panel = box(ObjectKind::Panel, 300, 200, 200, 120);
  panel.fill = 0x20c040a0;  // see-through: blends onto the backdrop
  const ObjectId middle = display_.add(panel);
  DisplayObject rune = box(ObjectKind::Picture, 600, 300, 80, 80);
  rune.assetClass = "pu1";
  rune.hint.role = DrawHint::Role::Rune;  // glows on the drawing time: never still
  display_.add(rune);
  display_.add(box(ObjectKind::Picture, 800, 400, 100, 60));

  ScaledTarget shown(1024, 600, 1.0f);
  StageRenderer stage(shown.renderer(), dir_ / "assets");
  stage.followRendererScale();  // a corner of a window at that scale
  const auto drawnAfresh = [&] {
    auto fresh = std::make_unique<ScaledTarget>(1024, 600, 1.0f);
    StageRenderer once(fresh->renderer(), dir_ / "assets");
    once.followRendererScale();  // a corner of a window at that scale
    once.draw(display_, DrawState{.animMs = 5000});
    return fresh;
  };
  const DrawState at5s{.animMs = 5000};
  stage.draw(display_, at5s);
  stage.draw(display_, at5s);
  EXPECT_EQ(stage.stillObjectCount(), 2u) << "the backdrop and the panel, not the rune nor what lies above it";
  stage.draw(display_, at5s);
  EXPECT_EQ(shown.differences(*drawnAfresh()), 0);

  // A change inside the layer shows at once.
  display_.get(middle)->x = 700;
  display_.get(back)->alpha = 0.5;
  stage.draw(display_, at5s);
  EXPECT_EQ(shown.differences(*drawnAfresh()), 0);
  stage.draw(display_, at5s);
  stage.draw(display_, at5s);
  EXPECT_EQ(stage.stillObjectCount(), 2u);
  EXPECT_EQ(shown.differences(*drawnAfresh()), 0);

  // And so does a new background and a removed object.
  display_.setBackground(0x000000ff);
  display_.remove(back);
  stage.draw(display_, at5s);
  EXPECT_EQ(shown.differences(*drawnAfresh()), 0);
}

// In the real game the still layer is drawn in the time left over after a
// frame, a few objects at a time, so no frame pays for all of it. Every
// picture meanwhile must be whole and exactly what drawing everything afresh
// shows, and the layer, however many passes it took, the same as one built at once.
TEST_F(StageRendererTest, TheStillLayerGrownInPiecesShowsWhatAFreshDrawShows) {
  writeSplitSvg(dir_ / "assets" / "art" / "split.svg");
  DisplayObject backdrop = box(ObjectKind::Picture, 512, 300, 1024, 600);
  backdrop.assetClass = "split";
  const ObjectId back = display_.add(backdrop);
  std::vector<ObjectId> panels;
  for (int i = 0; i < 5; ++i) {
    DisplayObject panel = box(ObjectKind::Panel, 250 + 60 * i, 200 + 30 * i, 200, 120);
    panel.fill = 0x20c04090u + static_cast<std::uint32_t>(i) * 0x30000000u;  // see-through, overlapping
    panels.push_back(display_.add(panel));
  }
  display_.add(box(ObjectKind::Picture, 150, 450, 120, 80));  // a placeholder, rounded
  DisplayObject rune = box(ObjectKind::Picture, 600, 300, 80, 80);
  rune.assetClass = "pu1";
  rune.hint.role = DrawHint::Role::Rune;  // glows: never still
  display_.add(rune);
  constexpr std::size_t kStill = 7;
  const DrawState at5s{.animMs = 5000};
  constexpr float kScale = 1.3f;  // not a whole number of pixels per stage pixel
  const auto drawnAfresh = [&] {
    auto fresh = std::make_unique<ScaledTarget>(1332, 780, kScale);
    StageRenderer once(fresh->renderer(), dir_ / "assets");
    once.followRendererScale();  // a corner of a window at that scale
    once.draw(display_, at5s);
    return fresh;
  };

  ScaledTarget shown(1332, 780, kScale);
  StageRenderer stage(shown.renderer(), dir_ / "assets");
  stage.followRendererScale();  // a corner of a window at that scale
  stage.buildStillLayerInSpareTime();
  const std::uint64_t never = SDL_MAX_UINT64;
  stage.draw(display_, at5s);
  stage.draw(display_, at5s);
  EXPECT_EQ(stage.stillObjectCount(), 0u) << "no draw builds the layer itself";
  EXPECT_EQ(shown.differences(*drawnAfresh()), 0);

  // Two objects a pass: the picture whole and right after each.
  std::size_t passes = 0;
  while (stage.growStillLayer(display_, never, 2)) {
    ++passes;
    stage.draw(display_, at5s);
    EXPECT_EQ(stage.stillObjectCount(), 2 * passes);
    EXPECT_EQ(shown.differences(*drawnAfresh()), 0) << passes;
  }
  EXPECT_EQ(passes, 3u);
  stage.draw(display_, at5s);
  EXPECT_EQ(stage.stillObjectCount(), kStill);
  EXPECT_EQ(shown.differences(*drawnAfresh()), 0);

  // Nothing left to grow, and no time given: nothing drawn.
  EXPECT_FALSE(stage.growStillLayer(display_, never));
  EXPECT_FALSE(stage.growStillLayer(display_, 0));

  // A change to an object the layer holds shows at once, the layer starting again.
  display_.get(panels[1])->x = 700;
  stage.draw(display_, at5s);
  EXPECT_EQ(shown.differences(*drawnAfresh()), 0);
  EXPECT_EQ(stage.stillObjectCount(), 0u);
  stage.draw(display_, at5s);
  EXPECT_TRUE(stage.growStillLayer(display_, never, 3));
  // One changed after the draw, before the layer reached it: the layer stops short of it.
  display_.get(panels[3])->y = 100;
  EXPECT_FALSE(stage.growStillLayer(display_, never));
  EXPECT_EQ(stage.stillObjectCount(), 4u) << "the backdrop and the three panels below the changed one";
  stage.draw(display_, at5s);
  EXPECT_EQ(shown.differences(*drawnAfresh()), 0);
  stage.draw(display_, at5s);
  EXPECT_FALSE(stage.growStillLayer(display_, never));
  stage.draw(display_, at5s);
  EXPECT_EQ(stage.stillObjectCount(), kStill);
  EXPECT_EQ(shown.differences(*drawnAfresh()), 0);

  // A new background and a new window size: drawn whole, then grown afresh.
  display_.setBackground(0x000000ff);
  display_.get(back)->alpha = 0.5;
  shown.setScale(1.2f);
  stage.draw(display_, at5s);
  const auto freshAt = [&](float scale) {
    auto fresh = std::make_unique<ScaledTarget>(1332, 780, scale);
    StageRenderer once(fresh->renderer(), dir_ / "assets");
    once.followRendererScale();  // a corner of a window at that scale
    once.draw(display_, at5s);
    return fresh;
  };
  EXPECT_EQ(shown.differences(*freshAt(1.2f)), 0);
  stage.draw(display_, at5s);
  EXPECT_FALSE(stage.growStillLayer(display_, never));
  stage.draw(display_, at5s);
  EXPECT_EQ(stage.stillObjectCount(), kStill);
  EXPECT_EQ(shown.differences(*freshAt(1.2f)), 0);
}

// A window resized again and again: SDL's OpenGL renderer keeps a texture of
// every size it has drawn into until it goes, so the still layer must come in
// a few sizes only, and between them it must still show exactly what drawing
// everything afresh shows.
TEST_F(StageRendererTest, AWindowThatKeepsItsSizeHasAStillLayerOfItsOwnPixels) {
  DisplayObject panel = box(ObjectKind::Panel, 300, 200, 200, 120);
  panel.fill = 0x20c040ff;
  display_.add(panel);
  ScaledTarget window(1229, 720, 1.2f);  // 1.2: between two quarter-octave steps
  StageRenderer stage(window.renderer(), dir_ / "assets");
  stage.followRendererScale();  // a corner of a window at that scale
  stage.draw(display_, {});
  stage.draw(display_, {});
  ASSERT_EQ(stage.stillObjectCount(), 1u);
  // The whole window: the stage and whatever bleeds round it.
  EXPECT_EQ(stage.stillLayerSize(), (std::pair{1229, 720}));
  // Once the window changes size, a size with room to spare.
  window.setScale(1.1f);
  stage.draw(display_, {});
  stage.draw(display_, {});
  EXPECT_GT(stage.stillLayerSize().first, 1126);
}

TEST_F(StageRendererTest, ManyWindowSizesMakeFewStillLayerSizesAndTheSamePicture) {
  writeSplitSvg(dir_ / "assets" / "art" / "split.svg");
  DisplayObject backdrop = box(ObjectKind::Picture, 512, 300, 1024, 600);
  backdrop.assetClass = "split";
  backdrop.name = "backdrop";
  display_.add(backdrop);
  DisplayObject panel = box(ObjectKind::Panel, 300, 200, 200, 120);
  panel.fill = 0x20c040a0;
  display_.add(panel);
  DisplayObject rune = box(ObjectKind::Picture, 600, 300, 80, 80);
  rune.assetClass = "pu1";
  rune.hint.role = DrawHint::Role::Rune;  // glows: drawn over the layer every time
  display_.add(rune);
  const DrawState at5s{.animMs = 5000};

  ScaledTarget window(1280, 800, 1.0f);
  StageRenderer stage(window.renderer(), dir_ / "assets");
  stage.followRendererScale();  // a corner of a window at that scale
  constexpr int kSizes = 400;
  std::size_t most = 0;
  for (int i = 0; i < kSizes; ++i) {
    window.setScale(0.6f + 0.65f * static_cast<float>(i) / kSizes);  // windows 614 to 1280 wide
    stage.draw(display_, at5s);
    stage.draw(display_, at5s);
    ASSERT_EQ(stage.stillObjectCount(), 2u) << i;
    most = std::max(most, stage.cachedTextureBytes());
  }
  // The first window's own size, then a little over an octave of scale: six
  // quarter-octave steps at most.
  EXPECT_LE(stage.stillLayerSizes(), 7u);
  EXPECT_LT(most, 16u << 20);

  // Between steps, and letterboxed as in the game's window.
  struct Window {
    int w, h;
    float scale;  // 0: letterboxed by SDL's logical size
  };
  for (const Window& size : {Window{922, 540, 0.9f}, Window{1127, 660, 1.1f}, Window{1332, 780, 1.3f},
                             Window{1200, 640, 0}, Window{900, 700, 0}}) {
    SCOPED_TRACE(size.w);
    ScaledTarget shown(size.w, size.h, size.scale), fresh(size.w, size.h, size.scale);
    if (size.scale == 0) {
      SDL_RenderSetLogicalSize(shown.renderer(), 1024, 600);
      SDL_RenderSetLogicalSize(fresh.renderer(), 1024, 600);
    }
    StageRenderer kept(shown.renderer(), dir_ / "assets");
    if (size.scale != 0) kept.followRendererScale();
    for (int i = 0; i < 3; ++i) kept.draw(display_, at5s);
    EXPECT_EQ(kept.stillObjectCount(), 2u);
    StageRenderer once(fresh.renderer(), dir_ / "assets");
    if (size.scale != 0) once.followRendererScale();
    once.draw(display_, at5s);
    EXPECT_EQ(shown.differences(fresh), 0);
  }
}

// A 10,000-character entry in a text field: its end shows, where the caret
// is, cut at the field's left edge exactly as a short entry with the same end
// is; and it is drawn into a texture once while it stays the same, not every
// frame, and no wider than the field (the whole entry would be far wider than
// a graphics card takes).
TEST_F(StageRendererTest, AVeryLongEntryShowsItsEndAndIsDrawnOnce) {
  if (!fontsPresent()) GTEST_SKIP() << "no DejaVu fonts";
  DisplayObject field = box(ObjectKind::TextField, 512, 420, 360, 56);  // 332..692 x 392..448
  field.style.size = 28;
  const std::string end = "WWWWWWWWWWWW0123456789";  // wider than the field itself
  field.text = std::string(10000 - end.size(), 'W') + end;
  const ObjectId id = display_.add(field);
  DisplayList shortEntry;
  shortEntry.setBackground(kBackground);
  field.text = end;
  const ObjectId shortId = shortEntry.add(field);

  ScaledTarget window(1024, 600, 1.0f), expected(1024, 600, 1.0f);
  StageRenderer stage(window.renderer(), dir_ / "assets");
  stage.followRendererScale();  // a corner of a window at that scale
  StageRenderer reference(expected.renderer(), dir_ / "assets");
  reference.followRendererScale();  // a corner of a window at that scale
  const std::size_t rendersBefore = stage.textRenderCount();
  for (int frame = 0; frame < 6; ++frame) stage.draw(display_, DrawState{id, frame % 2 == 1, 5000});
  reference.draw(shortEntry, DrawState{shortId, true, 5000});
  EXPECT_EQ(stage.textRenderCount() - rendersBefore, 1u) << "drawn once, the caret blinking";
  EXPECT_LT(stage.cachedTextureBytes(), 1u << 20);
  EXPECT_EQ(window.differences(expected), 0);
  int ink = 0;
  for (int y = 396; y < 444; ++y) {
    for (int x = 340; x < 688; ++x) ink += window.at(x, y).r < 128 ? 1 : 0;
  }
  EXPECT_GT(ink, 1000) << "the field shows writing";

  // Typing one more character draws it once more, and it shows at the end.
  display_.get(id)->text += "7";
  shortEntry.get(shortId)->text += "7";
  for (int frame = 0; frame < 3; ++frame) stage.draw(display_, DrawState{id, true, 5000});
  reference.draw(shortEntry, DrawState{shortId, true, 5000});
  EXPECT_EQ(stage.textRenderCount() - rendersBefore, 2u);
  EXPECT_EQ(window.differences(expected), 0);
}

// Art with see-through parts is drawn in pieces by a software renderer; at a
// window scale that is not whole and a position between pixels the pieces
// must still meet: no seam of background, no stretching.
TEST_F(StageRendererTest, ArtDrawnInPiecesMeetsWithoutSeamsAtAnyScale) {
  std::ofstream(dir_ / "assets" / "art" / "card.svg")
      << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100\" height=\"80\" viewBox=\"0 0 100 80\">"
         "<rect x=\"4\" y=\"4\" width=\"92\" height=\"72\" rx=\"10\" fill=\"#ff0000\"/></svg>";
  DisplayObject o = box(ObjectKind::Picture, 300.37, 200.61, 100, 80);
  o.assetClass = "card";
  o.name = "card";
  display_.add(o);
  for (float scale : {1.0f, 1.25f, 1.5f, 2.4f}) {
    SCOPED_TRACE(scale);
    const int w = static_cast<int>(1024 * scale), h = static_cast<int>(600 * scale);
    ScaledTarget target(w, h, scale);
    StageRenderer stage(target.renderer(), dir_ / "assets");
    stage.followRendererScale();  // a corner of a window at that scale
    stage.draw(display_);
    // Inside the card, away from its rounded corners: all red.
    const int x0 = static_cast<int>((300.37 - 50 + 12) * scale), x1 = static_cast<int>((300.37 + 50 - 12) * scale);
    const int y0 = static_cast<int>((200.61 - 40 + 12) * scale), y1 = static_cast<int>((200.61 + 40 - 12) * scale);
    int notRed = 0;
    for (int y = y0; y <= y1; ++y) {
      for (int x = x0; x <= x1; ++x) notRed += colourIs(target.at(x, y), kRed) ? 0 : 1;
    }
    EXPECT_EQ(notRed, 0);
    // Just outside it: the background.
    EXPECT_TRUE(colourIs(target.at(static_cast<int>((300.37 - 52) * scale), static_cast<int>(200.61 * scale)), kBackground));
    EXPECT_TRUE(colourIs(target.at(static_cast<int>(300.37 * scale), static_cast<int>((200.61 + 42) * scale)), kBackground));
  }

  // Partly off the top left corner: the part on the screen is whole.
  display_.get(display_.findByName("card")->id)->x = 30.3;
  display_.get(display_.findByName("card")->id)->y = 20.7;  // the box starts at (-19.7, -19.3)
  for (float scale : {1.0f, 1.25f, 2.4f}) {
    SCOPED_TRACE(scale);
    ScaledTarget target(static_cast<int>(1024 * scale), static_cast<int>(600 * scale), scale);
    StageRenderer stage(target.renderer(), dir_ / "assets");
    stage.followRendererScale();  // a corner of a window at that scale
    stage.draw(display_);
    int notRed = 0;
    for (int y = 0; y <= static_cast<int>((20.7 + 40 - 12) * scale); ++y) {
      for (int x = 0; x <= static_cast<int>((30.3 + 50 - 12) * scale); ++x) notRed += colourIs(target.at(x, y), kRed) ? 0 : 1;
    }
    EXPECT_EQ(notRed, 0);
    EXPECT_TRUE(colourIs(target.at(static_cast<int>((30.3 + 52) * scale), 5), kBackground));
  }
}

TEST_F(StageRendererTest, SvgArtIsRasterisedAtTheRealOutputScaleSoEdgesStaySharp) {
  writeSplitSvg(dir_ / "assets" / "art" / "split.svg");
  DisplayObject o = box(ObjectKind::Picture, 0, 0, 10, 10);
  o.anchorX = 0, o.anchorY = 0;
  o.assetClass = "split";
  display_.add(o);
  ScaledTarget target(80, 80, 4.0f);
  {
    StageRenderer stage(target.renderer(), dir_ / "assets");
    stage.followRendererScale();  // a corner of a window at that scale
    stage.draw(display_);
    EXPECT_FLOAT_EQ(stage.pixelScale(), 4.0f);
    // Stretching a 10 px texture four times would smear the edge over
    // several pixels; drawn at 40 px it is crisp right up to the middle.
    EXPECT_TRUE(colourIs(target.at(18, 20), kRed));
    EXPECT_TRUE(colourIs(target.at(21, 20), kBlue));
    EXPECT_TRUE(colourIs(target.at(2, 38), kRed));

    // A smaller window: the art is drawn again at the new size, not kept.
    target.setScale(2.0f);
    stage.draw(display_);
    EXPECT_FLOAT_EQ(stage.pixelScale(), 2.0f);
    EXPECT_TRUE(colourIs(target.at(9, 10), kRed));
    EXPECT_TRUE(colourIs(target.at(10, 10), kBlue));
    EXPECT_EQ(stage.cachedArtCount(), 1u) << "the old size's texture is let go";
  }
}

// Art made ahead in spare time is there when a scene first shows it, stays
// while unused, and never takes more than the room it is given.
TEST_F(StageRendererTest, ArtMadeAheadIsKeptWithinItsRoom) {
  writeSplitSvg(dir_ / "assets" / "art" / "split.svg");
  writeSplitSvg(dir_ / "assets" / "art" / "other.svg");
  ScaledTarget target(200, 200, 2.0f);
  StageRenderer stage(target.renderer(), dir_ / "assets");
  stage.followRendererScale();  // a corner of a window at that scale
  stage.draw(display_);  // learns the output scale
  // 40 x 40 stage pixels at scale 2: 80 x 80 x 4 bytes.
  EXPECT_TRUE(stage.prepareArt("split", 40, 40, 30000));
  EXPECT_EQ(stage.preparedArtBytes(), 25600u);
  EXPECT_FALSE(stage.prepareArt("other", 40, 40, 30000)) << "no room left";
  EXPECT_TRUE(stage.prepareArt("split", 40, 40, 30000)) << "already made";
  EXPECT_TRUE(stage.prepareArt("no_such_art", 40, 40, 30000));
  EXPECT_EQ(stage.cachedArtCount(), 1u);
  for (int i = 0; i < 200; ++i) stage.draw(display_);  // long unused
  EXPECT_EQ(stage.cachedArtCount(), 1u);

  DisplayObject o = box(ObjectKind::Picture, 20, 20, 40, 40);
  o.assetClass = "split";
  display_.add(o);
  stage.draw(display_);
  EXPECT_EQ(stage.cachedArtCount(), 1u) << "drawn from the art made ahead";
  EXPECT_TRUE(colourIs(target.at(10, 40), kRed));
  EXPECT_TRUE(colourIs(target.at(70, 40), kBlue));
}

// Art made ahead is the wrong size in a resized window: it goes, and its
// room with it, so the new size's can be made; a scale off by a rounding
// error is no new size.
TEST_F(StageRendererTest, ANewWindowSizeLetsGoOfTheArtMadeAheadAndItsRoom) {
  writeSplitSvg(dir_ / "assets" / "art" / "split.svg");
  ScaledTarget target(200, 200, 2.0f);
  StageRenderer stage(target.renderer(), dir_ / "assets");
  stage.followRendererScale();  // a corner of a window at that scale
  stage.draw(display_);
  ASSERT_TRUE(stage.prepareArt("split", 40, 40, 30000));
  ASSERT_EQ(stage.preparedArtBytes(), 25600u);

  target.setScale(1.0f);
  stage.draw(display_);
  EXPECT_EQ(stage.preparedArtBytes(), 0u);
  EXPECT_EQ(stage.cachedArtCount(), 0u);
  EXPECT_TRUE(stage.prepareArt("split", 40, 40, 30000));
  EXPECT_EQ(stage.preparedArtBytes(), 6400u) << "40 x 40 pixels at the new size";

  target.setScale(1.00005f);
  stage.draw(display_);
  EXPECT_FLOAT_EQ(stage.pixelScale(), 1.0f);
  EXPECT_EQ(stage.preparedArtBytes(), 6400u);
  EXPECT_EQ(stage.cachedArtCount(), 1u);
}

// Waits, a minute at most, until the stage renderer has taken in every
// picture its art maker's threads were asked for.
bool rasterisedAside(StageRenderer& stage) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::minutes(1);
  while (stage.artBeingRasterised() > 0) {
    if (std::chrono::steady_clock::now() > until) return false;
    stage.takeArtMadeAside(0);  // takes them in, copies nothing
    std::this_thread::yield();
  }
  return true;
}

// Art made ahead aside is rasterised on the art maker's threads, not the
// caller's, copied into a texture only while the caller's time lasts, and
// then kept as art made ahead, within its room.
TEST_F(StageRendererTest, ArtMadeAsideIsRasterisedOffThisThreadAndCopiedOnlyInTheTimeGiven) {
  writeSplitSvg(dir_ / "assets" / "art" / "split.svg");
  writeSplitSvg(dir_ / "assets" / "art" / "other.svg");
  ScaledTarget target(200, 200, 2.0f);
  StageRenderer stage(target.renderer(), dir_ / "assets");
  stage.followRendererScale();  // a corner of a window at that scale
  stage.draw(display_);  // learns the output scale
  EXPECT_TRUE(stage.prepareArtAside("split", 40, 40, 30000));
  EXPECT_EQ(stage.preparedArtBytes(), 25600u);
  EXPECT_FALSE(stage.prepareArtAside("other", 40, 40, 30000)) << "no room left";
  EXPECT_TRUE(stage.prepareArtAside("split", 40, 40, 30000)) << "already asked for";
  EXPECT_EQ(stage.cachedArtCount(), 0u) << "nothing is made on the caller's thread";
  ASSERT_TRUE(rasterisedAside(stage));
  EXPECT_TRUE(stage.takeArtMadeAside(0)) << "no time given: still to copy";
  EXPECT_EQ(stage.cachedArtCount(), 0u);
  EXPECT_FALSE(stage.takeArtMadeAside(UINT64_MAX));
  EXPECT_EQ(stage.cachedArtCount(), 1u);
  for (int i = 0; i < 200; ++i) stage.draw(display_);  // long unused: kept as art made ahead
  EXPECT_EQ(stage.cachedArtCount(), 1u);

  DisplayObject o = box(ObjectKind::Picture, 20, 20, 40, 40);
  o.assetClass = "split";
  display_.add(o);
  stage.draw(display_);
  EXPECT_EQ(stage.cachedArtCount(), 1u) << "drawn from the art made ahead";
  EXPECT_TRUE(colourIs(target.at(10, 40), kRed));
  EXPECT_TRUE(colourIs(target.at(70, 40), kBlue));
}

// In the game's loop no draw waits for a picture: a new scene is ready to
// draw once all its art is made, and within a scene a sprite whose picture
// is not made yet is left out (the rest drawn) until it is.
TEST_F(StageRendererTest, WithoutWaitingANewSceneWaitsForItsArtAndANewSpriteShowsOnceMade) {
  writeSplitSvg(dir_ / "assets" / "art" / "split.svg");
  writeSplitSvg(dir_ / "assets" / "art" / "sprite.svg");
  ScaledTarget target(200, 200, 2.0f);
  StageRenderer stage(target.renderer(), dir_ / "assets");
  stage.followRendererScale();  // a corner of a window at that scale
  stage.drawWithoutWaitingForArt();
  display_.setOwner(1);
  DisplayObject o = box(ObjectKind::Picture, 20, 20, 40, 40);
  o.assetClass = "split";
  display_.add(o);
  EXPECT_FALSE(stage.readyToDraw(display_, 0)) << "no time to copy it: not ready";
  const auto until = std::chrono::steady_clock::now() + std::chrono::minutes(1);
  while (!stage.readyToDraw(display_, UINT64_MAX)) {
    ASSERT_LT(std::chrono::steady_clock::now(), until);
    std::this_thread::yield();
  }
  stage.draw(display_);
  EXPECT_FALSE(stage.artPending());
  EXPECT_TRUE(colourIs(target.at(10, 40), kRed));
  EXPECT_TRUE(colourIs(target.at(70, 40), kBlue));

  DisplayObject sprite = box(ObjectKind::Picture, 70, 20, 40, 40);
  sprite.assetClass = "sprite";
  display_.add(sprite);
  EXPECT_TRUE(stage.readyToDraw(display_, 0)) << "within a scene nothing waits";
  stage.draw(display_);
  EXPECT_TRUE(stage.artPending());
  EXPECT_TRUE(colourIs(target.at(10, 40), kRed)) << "the rest is drawn";
  EXPECT_TRUE(colourIs(target.at(110, 40), kBackground)) << "left out, not a placeholder";
  while (stage.artPending()) {
    ASSERT_LT(std::chrono::steady_clock::now(), until);
    stage.takeArtMadeAside(UINT64_MAX);
    stage.draw(display_);
  }
  EXPECT_TRUE(colourIs(target.at(110, 40), kRed));
  EXPECT_TRUE(colourIs(target.at(170, 40), kBlue));
  EXPECT_TRUE(colourIs(target.at(10, 40), kRed));
}

// A scene left lets go of the pictures only it drew; art made ahead stays.
TEST_F(StageRendererTest, ASceneLeftLetsGoOfItsArtButNotTheArtMadeAhead) {
  for (const char* c : {"kept", "left", "next"}) writeSplitSvg(dir_ / "assets" / "art" / (std::string(c) + ".svg"));
  ScaledTarget target(200, 200, 2.0f);
  StageRenderer stage(target.renderer(), dir_ / "assets");
  stage.followRendererScale();  // a corner of a window at that scale
  display_.setOwner(1);
  for (const char* c : {"kept", "left"}) {
    DisplayObject o = box(ObjectKind::Picture, 20, 20, 40, 40);
    o.assetClass = c;
    display_.add(o);
  }
  stage.draw(display_);
  EXPECT_TRUE(stage.prepareArt("kept", 40, 40, 1u << 20));
  EXPECT_EQ(stage.cachedArtCount(), 2u);
  const std::size_t twoPictures = stage.cachedTextureBytes();

  display_.clear();
  display_.setOwner(2);
  DisplayObject o = box(ObjectKind::Picture, 20, 20, 40, 40);
  o.assetClass = "next";
  display_.add(o);
  stage.draw(display_);
  EXPECT_EQ(stage.cachedArtCount(), 2u) << "the art made ahead and the new scene's";
  EXPECT_LE(stage.cachedTextureBytes(), twoPictures);
  EXPECT_TRUE(colourIs(target.at(10, 40), kRed));
}

// A rune's glow pulses through many soft discs, a burst grows through more;
// at a large output size they are megabytes, and no other scene wants them.
TEST_F(StageRendererTest, ASceneLeftLetsGoOfItsGlows) {
  writeSplitSvg(dir_ / "assets" / "art" / "pu1.svg");
  ScaledTarget target(1024, 600, 2.0f);
  StageRenderer stage(target.renderer(), dir_ / "assets");
  stage.followRendererScale();  // a corner of a window at that scale
  display_.setOwner(1);
  DisplayObject rune = box(ObjectKind::Picture, 200, 200, 120, 120);
  rune.assetClass = "pu1";
  rune.hint.role = DrawHint::Role::Rune;
  display_.add(rune);
  stage.draw(display_, DrawState{.animMs = 0});
  const std::size_t artOnly = stage.cachedTextureBytes();
  for (std::uint64_t ms = 50; ms <= 2000; ms += 50) stage.draw(display_, DrawState{.animMs = ms});
  ASSERT_GT(stage.cachedTextureBytes(), artOnly) << "the glow's discs";

  display_.clear();
  display_.setOwner(2);
  DisplayObject panel = box(ObjectKind::Panel, 100, 100, 50, 50);
  panel.fill = kRed;
  display_.add(panel);
  stage.draw(display_, DrawState{.animMs = 2050});
  EXPECT_EQ(stage.cachedTextureBytes(), 0u) << "neither the rune's art nor its glow stays";
}

TEST_F(StageRendererTest, SvgIsPreferredToPngAndEachSizeIsRasterisedOnce) {
  makeArrowArt("split");  // a PNG of the same class, red then blue but 20 x 10
  writeSplitSvg(dir_ / "assets" / "art" / "split.svg");
  ScaledTarget target(300, 100, 1.0f);
  {
    StageRenderer stage(target.renderer(), dir_ / "assets");
    stage.followRendererScale();  // a corner of a window at that scale
    DisplayObject o = box(ObjectKind::Picture, 0, 0, 100, 100);
    o.anchorX = 0, o.anchorY = 0;
    o.assetClass = "split";
    display_.add(o);
    for (int i = 0; i < 5; ++i) stage.draw(display_);
    EXPECT_EQ(stage.cachedArtCount(), 1u);
    EXPECT_TRUE(colourIs(target.at(49, 50), kRed));
    EXPECT_TRUE(colourIs(target.at(50, 50), kBlue));
    // A second box of another size gets its own texture; the first stays.
    o.x = 150, o.width = 60, o.height = 60;
    display_.add(o);
    stage.draw(display_);
    EXPECT_EQ(stage.cachedArtCount(), 2u);
    // Sizes no longer drawn are let go after a while.
    display_.clear();
    for (int i = 0; i < 200; ++i) stage.draw(display_);
    EXPECT_EQ(stage.cachedArtCount(), 0u);
  }
}

TEST_F(StageRendererTest, OpaqueSvgStillFadesWithItsAlpha) {
  // Opaque art is copied without blending; a fade must still blend it.
  writeSplitSvg(dir_ / "assets" / "art" / "split.svg");
  DisplayObject o = box(ObjectKind::Picture, 0, 0, 100, 100);
  o.anchorX = 0, o.anchorY = 0;
  o.assetClass = "split";
  const ObjectId id = display_.add(o);
  Picture solid = shoot();
  ASSERT_TRUE(solid.ok());
  EXPECT_TRUE(colourIs(solid.at(20, 50), kRed));
  display_.get(id)->alpha = 0.5;
  Picture faded = shoot();
  ASSERT_TRUE(faded.ok());
  // Half red over the 0x336699 background.
  EXPECT_TRUE(colourIs(faded.at(20, 50), 0x99334cff, 4));
  EXPECT_TRUE(colourIs(faded.at(200, 50), kBackground));
}

TEST_F(StageRendererTest, BrokenOrEmptySvgFallsBackToThePlaceholder) {
  std::ofstream(dir_ / "assets" / "art" / "broken.svg") << "this is not a picture";
  std::ofstream(dir_ / "assets" / "art" / "empty.svg")
      << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\"></svg>";
  for (const char* assetClass : {"broken", "empty"}) {
    DisplayObject o = box(ObjectKind::Picture, 100, 100, 80, 80);
    o.assetClass = assetClass;
    o.fill = kYellow;
    display_.clear();
    display_.add(o);
    Picture p = shoot();
    ASSERT_TRUE(p.ok());
    EXPECT_TRUE(colourIs(p.at(72, 72), kYellow)) << assetClass;  // clear of the caption
    EXPECT_TRUE(colourIs(p.at(61, 100), kNavy)) << assetClass;   // the outline
  }
}

TEST_F(StageRendererTest, ShotWorksRepeatedly) {
  DisplayObject o = box(ObjectKind::Picture, 100, 100, 50, 50);
  o.fill = kRed;
  display_.add(o);
  for (int i = 0; i < 3; ++i) {
    Picture p = shoot();
    ASSERT_TRUE(p.ok());
    EXPECT_TRUE(colourIs(p.at(100, 100), kRed));
  }
}

TEST_F(StageRendererTest, ShotReportsAFileItCannotWrite) {
  std::string error;
  EXPECT_FALSE(writeShot(display_, catalogue_, dir_, dir_ / "no_such_folder" / "x.png", &error));
  EXPECT_FALSE(error.empty());
}

// --- Animation ------------------------------------------------------------

// One renderer kept across draws, as in the game, so it can see motion.
class LiveStage {
 public:
  explicit LiveStage(const fs::path& assetDir)
      : surface_(SDL_CreateRGBSurfaceWithFormat(0, 1024, 600, 32, SDL_PIXELFORMAT_ARGB8888)),
        renderer_(SDL_CreateSoftwareRenderer(surface_)),
        stage_(std::make_unique<StageRenderer>(renderer_, assetDir)) {}
  ~LiveStage() {
    stage_.reset();
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(surface_);
  }
  LiveStage(const LiveStage&) = delete;
  LiveStage& operator=(const LiveStage&) = delete;

  // The whole picture drawn at this drawing time.
  bool animating() const { return stage_->animating(); }
  std::vector<std::uint32_t> draw(const DisplayList& display, std::uint64_t ms) {
    DrawState state;
    state.animMs = ms;
    stage_->draw(display, state);
    SDL_RenderPresent(renderer_);
    const auto* px = static_cast<const std::uint32_t*>(surface_->pixels);
    return {px, px + static_cast<std::size_t>(surface_->w) * surface_->h};
  }
  static Rgb at(const std::vector<std::uint32_t>& picture, int x, int y) {
    const std::uint32_t p = picture[static_cast<std::size_t>(y) * 1024 + x];  // ARGB
    return {static_cast<int>((p >> 16) & 0xff), static_cast<int>((p >> 8) & 0xff), static_cast<int>(p & 0xff)};
  }

 private:
  SDL_Surface* surface_;
  SDL_Renderer* renderer_;
  std::unique_ptr<StageRenderer> stage_;
};

// The fields game rules set and tests read.
struct Fields {
  double x, y, alpha, scaleX;
  bool visible;
  bool operator==(const Fields&) const = default;
};
Fields fieldsOf(const DisplayObject& o) { return {o.x, o.y, o.alpha, o.scaleX, o.visible}; }

TEST_F(StageRendererTest, RuneGlowPulsesWithoutTouchingTheRuneButAnIconOfItsArtStaysStill) {
  makeArrowArt("pu1");
  DisplayObject rune = box(ObjectKind::Picture, 300, 300, 80, 80);
  rune.assetClass = "pu1";
  rune.hint.role = DrawHint::Role::Rune;
  const ObjectId id = display_.add(rune);
  const Fields before = fieldsOf(*display_.get(id));
  LiveStage live(dir_ / "assets");
  const auto swelling = live.draw(display_, 300);
  const auto faded = live.draw(display_, 900);
  EXPECT_NE(swelling, faded);
  // The glow reaches outside the rune's box, behind it.
  EXPECT_FALSE(near(LiveStage::at(swelling, 300, 255), rgbOf(kBackground)));
  EXPECT_EQ(fieldsOf(*display_.get(id)), before);

  EXPECT_TRUE(live.animating());

  display_.get(id)->hint.role = DrawHint::Role::None;  // the heads-up icon of the same class
  EXPECT_EQ(live.draw(display_, 300), live.draw(display_, 900));
  EXPECT_FALSE(live.animating());
}

TEST_F(StageRendererTest, BombFlashesFasterAsItsFuseBurnsAndNotAtAllWithoutAFuse) {
  makeArrowArt("Bomb");
  DisplayObject bomb = box(ObjectKind::Picture, 300, 300, 80, 80);
  bomb.assetClass = "Bomb";
  bomb.hint.role = DrawHint::Role::Bomb;
  const ObjectId id = display_.add(bomb);
  LiveStage live(dir_ / "assets");
  auto flips = [&](double fuse) {
    display_.get(id)->hint.fuse = fuse;
    int changes = 0;
    bool last = false;
    for (std::uint64_t ms = 0; ms < 2000; ms += 10) {
      const bool flashing = !near(LiveStage::at(live.draw(display_, ms), 315, 300), rgbOf(kBlue));
      if (ms > 0 && flashing != last) ++changes;
      last = flashing;
    }
    return changes;
  };
  const Fields before = fieldsOf(*display_.get(id));
  EXPECT_EQ(flips(-1), 0);  // the default hint: drawn as it is
  const int fresh = flips(0.0);
  const int burnt = flips(1.0);
  EXPECT_GE(fresh, 2);
  EXPECT_GT(burnt, 4 * fresh);
  EXPECT_EQ(fieldsOf(*display_.get(id)), before);
}

// The game says who is walking; a sprite that merely moves (a bag on a belt)
// does not step.
TEST_F(StageRendererTest, WalkingPassengerStepsWhileAStandingOneDrawsStill) {
  makeArrowArt("walker");
  DisplayObject person = box(ObjectKind::Picture, 300, 300, 100, 200);
  person.assetClass = "walker";
  person.hint.role = DrawHint::Role::Walker;
  person.hint.walking = true;
  const ObjectId id = display_.add(person);
  LiveStage walking(dir_ / "assets");
  walking.draw(display_, 0);
  display_.get(id)->x = 340;
  const Fields moved = fieldsOf(*display_.get(id));
  const auto stepping = walking.draw(display_, 140);
  EXPECT_EQ(fieldsOf(*display_.get(id)), moved);

  display_.get(id)->hint.walking = false;
  LiveStage standing(dir_ / "assets");
  const auto still = standing.draw(display_, 140);
  EXPECT_NE(stepping, still);
  EXPECT_EQ(standing.draw(display_, 280), still);

  display_.get(id)->hint.role = DrawHint::Role::None;
  display_.get(id)->x = 380;  // moved, but nobody walking: no step
  LiveStage carried(dir_ / "assets");
  carried.draw(display_, 0);
  display_.get(id)->x = 340;
  EXPECT_EQ(carried.draw(display_, 140), still);
}

// A boss leaning as he walks is turned once into a texture of its own and
// copied: it must land where SDL turning it on the spot would put it.
TEST_F(StageRendererTest, ATurnedPictureLandsWhereTurningItOnTheSpotWould) {
  writeSplitSvg(dir_ / "assets" / "art" / "boss1.svg");
  DisplayObject boss = box(ObjectKind::Picture, 500, 300, 100, 160);
  boss.assetClass = "boss1";
  boss.hint.role = DrawHint::Role::Boss;
  const ObjectId id = display_.add(boss);
  LiveStage live(dir_ / "assets");
  live.draw(display_, 0);
  display_.get(id)->x = 510;                      // walking right: leans 5 degrees
  const auto turned = live.draw(display_, 1100);  // a whole breath: no bob

  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 1024, 600, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* r = SDL_CreateSoftwareRenderer(target);
  SDL_SetRenderDrawColor(r, 0x33, 0x66, 0x99, 255);
  SDL_RenderClear(r);
  SDL_Surface* art = loadArtSurface(dir_ / "assets" / "art" / "boss1.svg", 100, 160);
  ASSERT_NE(art, nullptr);
  SDL_Texture* t = SDL_CreateTextureFromSurface(r, art);
  const SDL_FRect dst{460, 220, 100, 160};
  const SDL_FPoint foot{50, 160};
  SDL_RenderCopyExF(r, t, nullptr, &dst, 5.0, &foot, SDL_FLIP_NONE);
  SDL_RenderPresent(r);
  const auto* px = static_cast<const std::uint32_t*>(target->pixels);
  const std::vector<std::uint32_t> onTheSpot(px, px + 1024 * 600);
  SDL_DestroyTexture(t);
  SDL_FreeSurface(art);
  SDL_DestroyRenderer(r);
  SDL_FreeSurface(target);
  // Turned by another path, the picture may fall a pixel or so either way
  // (SDL's own turning rounds so), no more; and keeps its size.
  for (std::uint32_t colour : {kRed, kBlue}) {
    double ax = 0, ay = 0, an = 0, bx = 0, by = 0, bn = 0;
    for (int y = 150; y < 450; ++y) {
      for (int x = 400; x < 650; ++x) {
        if (near(LiveStage::at(onTheSpot, x, y), rgbOf(colour), 40)) ax += x, ay += y, an += 1;
        if (near(LiveStage::at(turned, x, y), rgbOf(colour), 40)) bx += x, by += y, bn += 1;
      }
    }
    ASSERT_GT(an, 7000);
    EXPECT_NEAR(bn, an, an * 0.05);
    EXPECT_NEAR(bx / bn, ax / an, 2.0);
    EXPECT_NEAR(by / bn, ay / an, 2.0);
  }
}

TEST_F(StageRendererTest, JudgementCueShowsOnceForEachMarkAndFades) {
  DisplayObject carrier = box(ObjectKind::Panel, 50, 50, 10, 10);
  const ObjectId id = display_.add(carrier);
  LiveStage live(dir_ / "assets");
  EXPECT_TRUE(near(LiveStage::at(live.draw(display_, 900), 500, 285), rgbOf(kBackground)));

  display_.get(id)->hint.mark(DrawHint::Cue::Right, 500, 300);
  EXPECT_TRUE(near(LiveStage::at(live.draw(display_, 1000), 500, 285), rgbOf(0x3cb371ff), 8));
  EXPECT_TRUE(live.animating());
  EXPECT_TRUE(near(LiveStage::at(live.draw(display_, 1500), 500, 285), rgbOf(kBackground)));
  EXPECT_FALSE(live.animating());
  // The same mark seen again is not a new judgement.
  EXPECT_TRUE(near(LiveStage::at(live.draw(display_, 1600), 500, 285), rgbOf(kBackground)));

  display_.get(id)->hint.mark(DrawHint::Cue::Wrong, 500, 300);
  EXPECT_TRUE(near(LiveStage::at(live.draw(display_, 2000), 500, 285), rgbOf(0xe04848ff), 8));
}

TEST_F(StageRendererTest, ABombBurstsOrFliesApartAsTheGameSaysAndOneMerelyTakenOffLeavesNothing) {
  makeArrowArt("Bomb");
  auto bombAt = [this](double x) {
    DisplayObject b = box(ObjectKind::Picture, x, 300, 80, 80);
    b.assetClass = "Bomb";
    b.hint.role = DrawHint::Role::Bomb;
    b.hint.fuse = 1.0;  // all burnt, whatever became of them
    return display_.add(b);
  };
  const ObjectId exploded = bombAt(300), untold = bombAt(500), tapped = bombAt(700);
  LiveStage live(dir_ / "assets");
  live.draw(display_, 0);
  display_.tell({.kind = Feedback::Kind::BombExploded, .x = 300, .y = 300});
  display_.tell({.kind = Feedback::Kind::BombTapped, .x = 700, .y = 300});
  for (ObjectId id : {exploded, untold, tapped}) display_.remove(id);
  display_.collect();
  const auto burst = live.draw(display_, 50);
  // The explosion's orange and the tapped bomb's white pop; the shake moves
  // the picture a few pixels at most, far less than either.
  EXPECT_FALSE(near(LiveStage::at(burst, 300, 300), rgbOf(kBackground), 40));
  EXPECT_FALSE(near(LiveStage::at(burst, 700, 300), rgbOf(kBackground), 40));
  EXPECT_TRUE(near(LiveStage::at(burst, 500, 300), rgbOf(kBackground)));
  const auto after = live.draw(display_, 700);
  for (int x : {300, 500, 700}) EXPECT_TRUE(near(LiveStage::at(after, x, 300), rgbOf(kBackground))) << x;
}

TEST_F(StageRendererTest, BossBreathesAndLeansIntoItsWalkWhileItsFieldsStay) {
  makeArrowArt("boss1");
  DisplayObject boss = box(ObjectKind::Picture, 500, 300, 120, 200);
  boss.assetClass = "boss1";
  boss.hint.role = DrawHint::Role::Boss;
  const ObjectId id = display_.add(boss);
  const Fields before = fieldsOf(*display_.get(id));
  LiveStage live(dir_ / "assets");
  const auto low = live.draw(display_, 0);
  const auto high = live.draw(display_, 275);
  EXPECT_NE(low, high);
  EXPECT_EQ(fieldsOf(*display_.get(id)), before);

  display_.get(id)->x = 540;
  const auto leaning = live.draw(display_, 275);
  LiveStage upright(dir_ / "assets");
  EXPECT_NE(leaning, upright.draw(display_, 275));
}

}  // namespace
}  // namespace vh

// The game's own scenes drawn by the real renderer at the window sizes it is
// played at, each shot kept in the build folder to be looked at, and each
// checked for what a player would see: bins whole, captions readable, legs
// on the officers, a plane that crosses the main menu's sky.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/display_list.hpp"
#include "platform/core/layout.hpp"
#include "platform/look/motion.hpp"
#include "platform/sdl/stage_renderer.hpp"
#include "platform/core/stage.hpp"

namespace vh {
namespace {

namespace fs = std::filesystem;

const fs::path kAssets = VARDELHOLD_ASSET_DIR;
const fs::path kShots = VARDELHOLD_SHOT_DIR;

struct Rgb {
  int r = 0, g = 0, b = 0;
  bool operator==(const Rgb&) const = default;
};

// Relative luminance and contrast ratio, as WCAG works them out.
double luminance(Rgb c) {
  const auto lin = [](int v) {
    const double s = v / 255.0;
    return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * lin(c.r) + 0.7152 * lin(c.g) + 0.0722 * lin(c.b);
}

double contrast(Rgb a, Rgb b) {
  const double la = luminance(a), lb = luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The game's catalogue: the backdrops' bleed comes from it.
const AssetCatalogue& gameCatalogue() {
  static const AssetCatalogue catalogue = [] {
    AssetCatalogue c;
    c.load(kAssets / "classes.json");
    return c;
  }();
  return catalogue;
}

// A window of the given size as the game makes it: the stage fitted whole
// and centred in it, drawn by the game's renderer in software.
class Window {
 public:
  Window(int w, int h)
      : surface_(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888)),
        renderer_(SDL_CreateSoftwareRenderer(surface_)) {
    stage_ = std::make_unique<StageRenderer>(renderer_, kAssets, &gameCatalogue());
  }
  ~Window() {
    stage_.reset();
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(surface_);
  }
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Draws at this drawing time and keeps the shot under the build folder.
  void draw(const DisplayList& display, std::uint64_t ms, const std::string& shotName) {
    DrawState state;
    state.animMs = ms;
    stage_->draw(display, state);
    SDL_RenderPresent(renderer_);
    fs::create_directories(kShots);
    EXPECT_EQ(IMG_SavePNG(surface_, (kShots / (shotName + ".png")).string().c_str()), 0) << SDL_GetError();
  }
  int width() const { return surface_->w; }
  int height() const { return surface_->h; }
  Rgb at(int x, int y) const {
    const auto* row = static_cast<const std::uint8_t*>(surface_->pixels) + y * surface_->pitch;
    const std::uint32_t p = reinterpret_cast<const std::uint32_t*>(row)[x];  // ARGB
    return {static_cast<int>((p >> 16) & 0xff), static_cast<int>((p >> 8) & 0xff), static_cast<int>(p & 0xff)};
  }
  // The stage's box in the window, where the fit puts it.
  SDL_Rect stageBox() const {
    const double s = std::min(static_cast<double>(width()) / kStageWidth, static_cast<double>(height()) / kStageHeight);
    const int w = static_cast<int>(std::floor(kStageWidth * s + 1e-6)), h = static_cast<int>(std::floor(kStageHeight * s + 1e-6));
    return {(width() - w) / 2, (height() - h) / 2, w, h};
  }
  // A stage point's pixel in the window.
  SDL_Point pixelOf(double x, double y) const {
    const SDL_Rect b = stageBox();
    return {b.x + static_cast<int>(x * b.w / kStageWidth), b.y + static_cast<int>(y * b.h / kStageHeight)};
  }
  StageRenderer& stage() { return *stage_; }

 private:
  SDL_Surface* surface_;
  SDL_Renderer* renderer_;
  std::unique_ptr<StageRenderer> stage_;
};

class SceneShots : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto error = catalogue_.load(kAssets / "classes.json");
    ASSERT_FALSE(error.has_value()) << *error;
    ASSERT_TRUE(layouts_.loadDirectory(kAssets / "layouts", catalogue_).empty());
  }
  const SceneLayout& layout(const std::string& scene) const {
    const SceneLayout* l = layouts_.find(scene);
    EXPECT_NE(l, nullptr) << scene;
    return *l;
  }
  // The scene's placed objects on a display list, as a change of scene puts them.
  DisplayList placed(const std::string& scene) const {
    DisplayList display;
    const SceneLayout& l = layout(scene);
    display.setBackground(l.background);
    for (const DisplayObject& o : l.objects) display.add(o);
    return display;
  }
  static const DisplayObject* labelSaying(const DisplayList& display, const std::string& text) {
    for (const DisplayObject* o : display.objects()) {
      if (o->kind == ObjectKind::Label && o->text == text) return o;
    }
    return nullptr;
  }

  AssetCatalogue catalogue_;
  LayoutLibrary layouts_;
};

struct Size {
  const char* name;
  int w, h;
};
// 4:3, 16:10, 16:9 and 19.5:9 windows, and a phone's browser held sideways.
const Size kSizes[] = {{"4x3", 1024, 768}, {"16x10", 1280, 800}, {"16x9", 1280, 720}, {"19.5x9", 1560, 720},
                       {"phone", 915, 412}};
const char* const kHandhelds[] = {"China_Handheld", "Philippines_Handheld", "Dubai_Handheld"};

TEST_F(SceneShots, TheBinsArtIsWholeInViewAtEverySizeOverTheirUnchangedDropAreas) {
  constexpr std::uint32_t kKey = 0xff00ffff;  // a colour no bin has
  for (const char* scene : kHandhelds) {
    for (const char* bin : {"bin_good", "bin_bad"}) {
      const SceneLayout& l = layout(scene);
      const auto it = std::find_if(l.objects.begin(), l.objects.end(),
                                   [&](const DisplayObject& o) { return o.assetClass == bin; });
      ASSERT_NE(it, l.objects.end()) << scene << " " << bin;
      DisplayList alone;
      alone.setBackground(kKey);
      alone.add(*it);
      DisplayList whole = placed(scene);
      for (const Size& size : kSizes) {
        SCOPED_TRACE(std::string(scene) + " " + bin + " at " + size.name);
        Window window(size.w, size.h);
        window.draw(alone, 0, std::string(scene) + "_" + bin + "_" + size.name);
        // Every pixel of the art that shows lies off the stage's edges: art
        // reaching an edge is cut there.
        const SDL_Rect stage = window.stageBox();
        int left = stage.x + stage.w, right = -1, top = stage.y + stage.h, bottom = -1;
        for (int y = stage.y; y < stage.y + stage.h; ++y) {
          for (int x = stage.x; x < stage.x + stage.w; ++x) {
            const Rgb c = window.at(x, y);
            if (std::abs(c.r - 255) + c.g + std::abs(c.b - 255) < 40) continue;
            left = std::min(left, x), right = std::max(right, x), top = std::min(top, y), bottom = std::max(bottom, y);
          }
        }
        ASSERT_GE(right, 0) << "no bin drawn";
        EXPECT_GT(left, stage.x) << "cut at the left edge";
        EXPECT_LT(right, stage.x + stage.w - 1) << "cut at the right edge";
        EXPECT_GT(top, stage.y) << "cut at the top edge";
        EXPECT_LT(bottom, stage.y + stage.h - 1) << "cut at the bottom edge";
        // And it covers its drop area's part on the stage, give or take its rounded corners.
        const SDL_Point from = window.pixelOf(std::max(0.0, it->left()), it->top());
        const SDL_Point to = window.pixelOf(std::min<double>(kStageWidth, it->right()), it->bottom());
        EXPECT_GE(right - left, 0.85 * (to.x - from.x));
        EXPECT_GE(bottom - top, 0.85 * (to.y - from.y));
        window.draw(whole, 0, std::string(scene) + "_" + size.name);
      }
    }
  }
}

TEST_F(SceneShots, TrayTimeReadsAgainstWhatIsBehindIt) {
  for (const char* scene : kHandhelds) {
    SCOPED_TRACE(scene);
    DisplayList with = placed(scene);
    const DisplayObject* caption = labelSaying(with, "TRAY TIME");
    ASSERT_NE(caption, nullptr);
    DisplayList without = placed(scene);
    const DisplayObject* bare = labelSaying(without, "TRAY TIME");
    ASSERT_NE(bare, nullptr);
    without.get(bare->id)->text.clear();
    Window shown(kStageWidth, kStageHeight), behind(kStageWidth, kStageHeight);
    shown.draw(with, 0, std::string(scene) + "_tray_time");
    behind.draw(without, 0, std::string(scene) + "_tray_time_behind");
    // The text is where the two shots differ; what lies behind it is the
    // shot without it, and the text's own colour its most changed pixel.
    double sumR = 0, sumG = 0, sumB = 0, count = 0;
    Rgb ink;
    int mostChange = -1;
    for (int y = static_cast<int>(caption->top()); y < static_cast<int>(caption->bottom()); ++y) {
      for (int x = static_cast<int>(caption->left()); x < static_cast<int>(caption->right()); ++x) {
        const Rgb t = shown.at(x, y), b = behind.at(x, y);
        const int change = std::abs(t.r - b.r) + std::abs(t.g - b.g) + std::abs(t.b - b.b);
        if (change < 30) continue;
        sumR += b.r, sumG += b.g, sumB += b.b, count += 1;
        if (change > mostChange) mostChange = change, ink = t;
      }
    }
    ASSERT_GT(count, 200) << "no caption drawn";
    const Rgb ground{static_cast<int>(sumR / count), static_cast<int>(sumG / count), static_cast<int>(sumB / count)};
    EXPECT_GE(contrast(ink, ground), 4.5) << "text (" << ink.r << "," << ink.g << "," << ink.b << ") on ("
                                          << ground.r << "," << ground.g << "," << ground.b << ")";
  }
}

TEST_F(SceneShots, TheOfficersLegsStandOutFromThePanelTheyAreChosenOn) {
  const DisplayList display = placed("Character Selection");
  Window window(kStageWidth, kStageHeight);
  window.draw(display, 0, "character_selection");
  for (const char* name : {"btn_officer1", "btn_officer2", "btn_officer3", "btn_officer4"}) {
    SCOPED_TRACE(name);
    const DisplayObject* officer = display.findByName(name);
    ASSERT_NE(officer, nullptr);
    // The panel's own colour, beside the officer; then the band of the legs,
    // between the hands and the shoes.
    const Rgb panel = window.at(static_cast<int>(officer->left()) - 10, static_cast<int>(officer->bottom()) - 40);
    const int top = static_cast<int>(officer->top() + 0.70 * officer->height);
    const int bottom = static_cast<int>(officer->top() + 0.90 * officer->height);
    long standing = 0, all = 0;
    for (int y = top; y < bottom; ++y) {
      for (int x = static_cast<int>(officer->left()); x < static_cast<int>(officer->right()); ++x) {
        ++all;
        standing += contrast(window.at(x, y), panel) >= 2.0 ? 1 : 0;
      }
    }
    // Two legs, each about a sixth of the box's width.
    EXPECT_GE(static_cast<double>(standing) / static_cast<double>(all), 0.2);
  }
}

// The sky's time runs from each renderer's first draw of it: the menu's arrival.
TEST_F(SceneShots, ThePlaneCrossesTheMainMenuOnceArrivedAndTheStillPictureCostsNothingBetweenSteps) {
  DisplayList display = placed("Main Menu");
  ObjectId sky = 0;
  for (const DisplayObject* o : display.ofClass("bg_concourse")) {
    display.get(o->id)->hint.role = DrawHint::Role::Sky;
    sky = o->id;
  }
  ASSERT_NE(sky, 0u);
  // The title's halves where their slide leaves them, met at the centre.
  display.findByName("title_left")->x = 513;
  display.findByName("title_right")->x = 511;
  // Where the plane shows: the gap between the title and the panel, clear of clouds.
  const auto planeBox = [](const Window& crossing, const Window& away) {
    int left = kStageWidth, right = -1;
    for (int y = 166; y < 198; ++y) {
      for (int x = 0; x < kStageWidth; ++x) {
        const Rgb a = crossing.at(x, y), b = away.at(x, y);
        if (std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) < 40) continue;
        left = std::min(left, x), right = std::max(right, x);
      }
    }
    return std::pair{left, right};
  };
  Window away(kStageWidth, kStageHeight), early(kStageWidth, kStageHeight), late(kStageWidth, kStageHeight);
  away.draw(display, 1000, "main_menu_sky");  // arrived: the plane not come yet
  early.draw(display, 0, "main_menu_plane_early");
  early.draw(display, 2000, "main_menu_plane_early");
  late.draw(display, 0, "main_menu_plane_late");
  late.draw(display, 3500, "main_menu_plane_late");
  const auto [earlyLeft, earlyRight] = planeBox(early, away);
  const auto [lateLeft, lateRight] = planeBox(late, away);
  ASSERT_GE(earlyRight, 0) << "no plane";
  ASSERT_GE(lateRight, 0) << "no plane";
  // 1.5 s on, about 600 px further right.
  EXPECT_GT(lateLeft, earlyLeft + 300);
  EXPECT_GT(lateRight, earlyRight + 300);
  EXPECT_LT(earlyRight - earlyLeft, 140);

  // Between steps the picture stands still: the renderer needs no new draw.
  // At a step the whole menu comes from the still layer, the sky drawn over
  // it, and the picture is the one drawn without the layer.
  Window idle(kStageWidth, kStageHeight);
  idle.draw(display, 600, "main_menu_idle");
  idle.draw(display, 700, "main_menu_idle");
  EXPECT_FALSE(idle.stage().changesBy(2099));
  EXPECT_TRUE(idle.stage().changesBy(2100));
  for (const std::uint64_t ms : {1600, 2600, 4100}) {
    SCOPED_TRACE(ms);
    idle.draw(display, ms, "main_menu_idle");
    EXPECT_EQ(idle.stage().stillObjectCount(), display.size());
    // Arrived at the same time, the sky hidden then, so nothing is the same
    // at the draw compared and no still layer is used.
    Window fresh(kStageWidth, kStageHeight);
    display.get(sky)->visible = false;
    fresh.draw(display, 600, "main_menu_fresh");
    display.get(sky)->visible = true;
    fresh.draw(display, ms, "main_menu_fresh");
    EXPECT_EQ(fresh.stage().stillObjectCount(), 0u);
    int differ = 0;
    for (int y = 0; y < kStageHeight; ++y) {
      for (int x = 0; x < kStageWidth; ++x) {
        const Rgb a = idle.at(x, y), b = fresh.at(x, y);
        differ += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 24 ? 1 : 0;
      }
    }
    EXPECT_LT(differ, 20);
  }
  // Once the plane has crossed, the menu stands still for good.
  idle.draw(display, 600 + 4500, "main_menu_idle");
  EXPECT_FALSE(idle.stage().changesBy(600 + 4501));
  EXPECT_FALSE(idle.stage().changesBy(600 + 90000 + 1500));
  EXPECT_FALSE(idle.stage().changesBy(600 + 3600 * 1000));
}

}  // namespace
}  // namespace vh

// The fixed texts of every layout, drawn by the renderer the game uses: each
// stays inside its own box whole (nothing cut off to fit), and a text over
// a panel stays on the panel.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/core/layout.hpp"
#include "platform/sdl/stage_renderer.hpp"
#include "platform/core/stage.hpp"

namespace vh {
namespace {

namespace fs = std::filesystem;

const fs::path kAssets = VARDELHOLD_ASSET_DIR;
constexpr double kSideSlack = 2;  // a glyph's overhang past its box's side
constexpr double kLineSlack = 1;  // a line's height, rounded, centred in its box
constexpr double kPanelEdge = 8;  // a panel's border and a little air

struct Ink {
  double left, top, right, bottom;
  bool any;
};

class LayoutTextTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto error = catalogue_.load(kAssets / "classes.json");
    ASSERT_FALSE(error.has_value()) << *error;
    ASSERT_TRUE(layouts_.loadDirectory(kAssets / "layouts", catalogue_).empty());
    surface_.reset(SDL_CreateRGBSurfaceWithFormat(0, kStageWidth, kStageHeight, 32, SDL_PIXELFORMAT_RGBA32));
    ASSERT_NE(surface_, nullptr);
    renderer_.reset(SDL_CreateSoftwareRenderer(surface_.get()));
    ASSERT_NE(renderer_, nullptr);
  }
  void TearDown() override {
    stage_.reset();  // its textures go before the renderer
  }

  // Where the object's text puts ink, drawn alone on a ground of another colour.
  Ink inkOf(DisplayObject o) {
    if (!stage_) stage_ = std::make_unique<StageRenderer>(renderer_.get(), kAssets, &catalogue_);
    const std::uint32_t ground = (o.style.color >> 24) > 0x80 ? 0x000000ffu : 0xffffffffu;
    DisplayList display;
    display.setBackground(ground);
    o.assetClass.clear();  // the text alone, no art under it
    display.add(o);
    stage_->draw(display);
    SDL_RenderPresent(renderer_.get());
    Ink ink{1e9, 1e9, -1, -1, false};
    const int g = (ground >> 24) & 0xff;
    for (int y = 0; y < surface_->h; ++y) {
      const auto* row = static_cast<const std::uint8_t*>(surface_->pixels) + y * surface_->pitch;
      for (int x = 0; x < surface_->w; ++x) {
        const std::uint8_t* p = row + x * 4;
        if (std::abs(p[0] - g) + std::abs(p[1] - g) + std::abs(p[2] - g) < 90) continue;
        ink = {std::min(ink.left, 1.0 * x), std::min(ink.top, 1.0 * y), std::max(ink.right, x + 1.0),
               std::max(ink.bottom, y + 1.0), true};
      }
    }
    return ink;
  }

  bool fontsPresent() {
    if (!stage_) stage_ = std::make_unique<StageRenderer>(renderer_.get(), kAssets, &catalogue_);
    return stage_->hasFonts();
  }

  struct FreeSurface {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
  };
  struct FreeRenderer {
    void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
  };
  AssetCatalogue catalogue_;
  LayoutLibrary layouts_;
  std::unique_ptr<SDL_Surface, FreeSurface> surface_;
  std::unique_ptr<SDL_Renderer, FreeRenderer> renderer_;
  std::unique_ptr<StageRenderer> stage_;
};

TEST_F(LayoutTextTest, EveryFixedTextFitsItsBoxAndStaysOnItsPanel) {
  if (!fontsPresent()) GTEST_SKIP() << "no DejaVu fonts";
  int texts = 0;
  for (const auto& [scene, layout] : layouts_.all()) {
    for (const DisplayObject& o : layout.objects) {
      if (o.kind != ObjectKind::Label || o.text.empty() || !o.visible) continue;
      SCOPED_TRACE(scene + ": \"" + o.text + "\"");
      ++texts;
      const Ink ink = inkOf(o);
      ASSERT_TRUE(ink.any);
      // Nothing of it cut off to make it fit.
      const std::string shown = stage_->shownText(o.text, o.style, o.width, o.height);
      EXPECT_EQ(shown.find("\u2026"), o.text.find("\u2026")) << "cut to fit: " << shown;
      EXPECT_GE(ink.left, o.left() - kSideSlack) << "wider than its box";
      EXPECT_LE(ink.right, o.right() + kSideSlack) << "wider than its box";
      EXPECT_GE(ink.top, o.top() - kLineSlack) << "taller than its box";
      EXPECT_LE(ink.bottom, o.bottom() + kLineSlack) << "taller than its box";
      // The panels lie under the texts: the topmost one under the text's middle.
      const DisplayObject* panel = nullptr;
      const double cx = (o.left() + o.right()) / 2, cy = (o.top() + o.bottom()) / 2;
      for (const DisplayObject& p : layout.objects) {
        if (&p == &o) break;
        if (p.assetClass.starts_with("panel") && cx > p.left() && cx < p.right() && cy > p.top() && cy < p.bottom()) {
          panel = &p;
        }
      }
      if (panel == nullptr) continue;
      EXPECT_GE(ink.top, panel->top() + kPanelEdge) << "crosses the top of its panel";
      EXPECT_LE(ink.bottom, panel->bottom() - kPanelEdge) << "crosses the foot of its panel";
      EXPECT_GE(ink.left, panel->left() + kPanelEdge) << "crosses the left of its panel";
      EXPECT_LE(ink.right, panel->right() - kPanelEdge) << "crosses the right of its panel";
    }
  }
  EXPECT_GT(texts, 100);
}

}  // namespace
}  // namespace vh

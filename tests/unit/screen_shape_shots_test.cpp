// The picture on screens of other shapes than the stage's: the backdrops'
// bleed fills the room round the stage, so no edge of the screen is the old
// letterbox black, and what lies there is the scene's art, not one flat fill.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/core/screen_fit.hpp"
#include "platform/sdl/shot.hpp"
#include "shot_picture.hpp"
#include "walkthrough_play.hpp"

namespace vh {
namespace {

using namespace shots;

struct Screen {
  const char* name;
  int w, h;
};
constexpr Screen kScreens[] = {{"phone_19_5x9", 1950, 900}, {"tablet_4x3", 1280, 960}, {"wide_21x9", 1400, 600}};

Picture shootOn(HeadlessGame& d, const Screen& s, const std::string& scene) {
  const fs::path file = shotsDir() / (scene + "_" + s.name + ".png");
  std::string error;
  EXPECT_TRUE(writeShot(d.picture(), VARDELHOLD_ASSET_DIR, file, &error, {s.w, s.h})) << error;
  return Picture(file);
}

// The screen's outermost columns and rows: never black; down a side column
// more than one colour (a row may be one: a ceiling, the HUD's bar).
void expectArtAtTheEdges(const Picture& p, const Screen& s) {
  ASSERT_TRUE(p.ok());
  const auto black = [](Rgb c) { return c.r + c.g + c.b < 24; };
  const auto key = [](Rgb c) { return c.r * 65536 + c.g * 256 + c.b; };
  for (const bool column : {true, false}) {
    for (const int at : {0, (column ? s.w : s.h) - 1}) {
      std::set<int> colours;
      int blacks = 0;
      const int length = column ? s.h : s.w;
      for (int i = 0; i < length; ++i) {
        const Rgb c = column ? p.at(at, i) : p.at(i, at);
        colours.insert(key(c));
        blacks += black(c) ? 1 : 0;
      }
      SCOPED_TRACE(std::string(column ? "column " : "row ") + std::to_string(at));
      EXPECT_LT(blacks, length / 10);
      if (column) {
        EXPECT_GT(colours.size(), 1u) << "one flat colour";
      }
    }
  }
}

TEST(ScreenShapeShots, TheMainMenuAndAStageFillEveryScreenShapeToItsEdges) {
  WalkthroughPlay p;
  p.d.start();
  p.d.waitMs(3000);
  for (const Screen& s : kScreens) {
    SCOPED_TRACE(s.name);
    const Picture menu = shootOn(p.d, s, "main_menu");
    expectArtAtTheEdges(menu, s);
    // The stage itself is as the stage-sized shot has it, where the fit puts it.
    const Picture stage = shoot(p.d, "main_menu_stage");
    const ScreenFit fit = fitStage(s.w, s.h);
    for (const auto& [x, y] : {std::pair{512.0, 300.0}, std::pair{40.0, 520.0}, std::pair{984.0, 520.0}}) {
      const Rgb want = stage.at(x, y), got = menu.at(fit.x + x * fit.scale, fit.y + y * fit.scale);
      EXPECT_NEAR(got.luma(), want.luma(), 24) << x << "," << y;
    }
  }
  p.enter(1, 25);
  p.untilTappable();
  for (const Screen& s : kScreens) {
    SCOPED_TRACE(s.name);
    const Picture walkway = shootOn(p.d, s, "walkthrough");
    expectArtAtTheEdges(walkway, s);
    // The HUD's bar spans the whole width, up to the screen's top.
    const ScreenFit fit = fitStage(s.w, s.h);
    const Rgb leftOfHud = walkway.at(2, fit.y + 40 * fit.scale), rightOfHud = walkway.at(s.w - 3, fit.y + 40 * fit.scale);
    EXPECT_TRUE(colourNear(leftOfHud, 0x26324fff, 6));
    EXPECT_TRUE(colourNear(rightOfHud, 0x26324fff, 6));
  }
}

}  // namespace
}  // namespace vh

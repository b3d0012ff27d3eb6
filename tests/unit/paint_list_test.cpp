// The picture as one list of ops, the same for every backend: the pause
// painted over everything as tests/golden/pause_overlay.json says (the
// browser's test holds its page to the same file), a shot and the loop
// painting alike, and each object's parts as its art allows.
#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/look/paint_list_json.hpp"
#include "platform/look/presenter.hpp"
#include "tests/unit/walkthrough_play.hpp"

namespace vh {
namespace {

nlohmann::json goldenOverlay() {
  std::ifstream in(std::string(VARDELHOLD_GOLDEN_DIR) + "/pause_overlay.json");
  return nlohmann::json::parse(in, nullptr, false);
}

std::vector<PaintOp::Kind> kindsOver(const PaintList& list) {
  std::vector<PaintOp::Kind> kinds;
  for (std::size_t i = list.objectOpsEnd(); i < list.ops.size(); ++i) kinds.push_back(list.ops[i].kind);
  return kinds;
}

TEST(PaintList, ThePauseIsPaintedOverEverythingAsTheGoldenListSays) {
  WalkthroughPlay p;
  p.d.start();
  p.enter(1, 25);
  using K = PaintOp::Kind;
  EXPECT_EQ(kindsOver(p.d.picture()), (std::vector<K>{K::Rounded, K::Stroke, K::Stroke})) << "the pause button";
  ASSERT_TRUE(p.d.pause());
  const PaintList paused = p.d.picture();
  EXPECT_EQ(kindsOver(paused), (std::vector<K>{K::Rect, K::Rounded, K::Text})) << "dimmed, and Resume";
  EXPECT_EQ(nlohmann::json::parse(overlayJson(paused)), goldenOverlay());
}

// A shot paints what the game's loop would show at the same time.
TEST(PaintList, AShotAndTheLoopPaintTheSameList) {
  WalkthroughPlay p;
  p.d.start();
  p.enter(1, 25);
  p.d.waitMs(700);
  struct Host : PresenterHost {
    double now = 0;
    PaintList shown;
    double nowMs() override { return now; }
    void show(const PaintList& list) override { shown = list; }
  } host;
  host.now = static_cast<double>(p.d.platform().nowMs());
  Presenter loop(p.d.platform(), host, [] {});
  loop.pass();
  ASSERT_GT(host.shown.objectCount(), 5u);
  EXPECT_EQ(paintListJson(host.shown), paintListJson(p.d.picture()));
}

// What a target says of an object's art decides which of its ops are drawn.
struct Recorder : PaintTarget {
  ArtState state = ArtState::Ready;
  std::vector<PaintOp::Kind> painted;
  ArtState artState(const PaintOp&, const PaintList&) override { return state; }
  void paint(const PaintOp& op, const PaintList&, float, float) override { painted.push_back(op.kind); }
};

TEST(PaintList, AnObjectIsDrawnWithItsArtItsPlaceholderOrNotAtAllWhileItsArtIsComing) {
  DisplayList display;
  DisplayObject rune;
  rune.kind = ObjectKind::Picture;
  rune.assetClass = "pu1";
  rune.hint.role = DrawHint::Role::Rune;  // a glow under its art
  rune.x = 100, rune.y = 100, rune.width = 80, rune.height = 80;
  display.add(rune);
  Painter painter;
  const PaintList& list = painter.paint(display, PaintState{.nowMs = 1000});
  using K = PaintOp::Kind;
  using S = PaintTarget::ArtState;
  struct Case {
    S state;
    std::vector<K> painted;
    bool leftOut;
  };
  // Missing: the placeholder, captioned with the class's name.
  for (const Case& c : {Case{S::Ready, {K::Disc, K::Disc, K::Art}, false}, Case{S::Missing, {K::Rounded, K::Text}, false},
                        Case{S::Coming, {}, true}}) {
    Recorder r;
    r.state = c.state;
    EXPECT_EQ(replayObjects(list, 0, list.objectCount(), r), c.leftOut);
    EXPECT_EQ(r.painted, c.painted) << static_cast<int>(c.state);
  }
}

}  // namespace
}  // namespace vh

// The pause and the results captions as the real SDL renderer draws them:
// each picture is kept under the build folder (VARDELHOLD_OVERLAY_SHOTS) for
// a person to look at, and read back here for what must be in it.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "boss_play.hpp"
#include "platform/look/caption_look.hpp"
#include "platform/core/pause_control.hpp"
#include "platform/sdl/shot.hpp"
#include "shot_picture.hpp"
#include "walkthrough_play.hpp"

namespace vh {
namespace {

namespace fs = std::filesystem;
using namespace shots;

// The shot in play comes first and is the baseline: the paused shot is compared with it at the
// same points. The test runs no frames between the two, so what differs should come from the
// pause.
TEST(OverlayShots, ThePauseButtonInPlayAndTheDimmedPictureWithResumeWhenPaused) {
  WalkthroughPlay p;
  p.d.start();
  p.enter(1, 25);
  p.untilTappable();
  const Picture playing = shoot(p.d, "pause_button");
  ASSERT_TRUE(p.d.pause());
  const Picture paused = shoot(p.d, "paused");
  ASSERT_TRUE(playing.ok() && paused.ok());

  // The bars stand kBarGap to either side of the button's centre, so those two points must show
  // bar colour and the centre itself the fill.
  const PauseControl::Rect& b = PauseControl::kButton;
  const double cx = b.x + b.w / 2, cy = b.y + b.h / 2;
  EXPECT_TRUE(colourNear(playing.at(cx - PauseLook::kBarGap, cy), PauseLook::kBars, 8)) << "the left bar";
  EXPECT_TRUE(colourNear(playing.at(cx + PauseLook::kBarGap, cy), PauseLook::kBars, 8)) << "the right bar";
  EXPECT_TRUE(colourNear(playing.at(cx, cy), PauseLook::kButtonFill, 8)) << "between the bars";
  EXPECT_TRUE(colourNear(playing.at(b.x + 1, cy), PauseLook::kButtonLine, 8)) << "its outline";

  // Paused: everything dimmed, Resume on top, the button gone under the overlay.
  for (const auto& [x, y] : std::vector<std::pair<double, double>>{{200, 300}, {512, 560}, {110, 220}, {940, 220}}) {
    // The bound is six tenths of the brightness in play plus 4 of slack: a point of luma 200 must
    // fall below 124, while a black one still passes under the limit of 4.
    EXPECT_LT(paused.at(x, y).luma(), playing.at(x, y).luma() * 6 / 10 + 4) << "at " << x << "," << y;
  }
  EXPECT_LT(paused.at(cx - PauseLook::kBarGap, cy).luma(), 120) << "no bright pause bars while paused";
  const PauseControl::Rect& r = PauseControl::kResume;
  // The fill is sampled 14 in from the left edge, clear of the word, which is looked for in the
  // inset box below.
  EXPECT_TRUE(colourNear(paused.at(r.x + 14, r.y + r.h / 2), PauseLook::kResumeFill, 8)) << "Resume's fill";
  EXPECT_GT(paused.whiteIn(r.x + 20, r.y + 10, r.w - 40, r.h - 20), 300) << "the word Resume";
  EXPECT_FALSE(colourNear(playing.at(r.x + 14, r.y + r.h / 2), PauseLook::kResumeFill, 8)) << "no Resume in play";
}

// The name is the picture's name and also decides which fixture the test builds, while play casts
// its StagePlay down to that fixture. The two must agree, since a static_cast to the wrong type is
// undefined behaviour.
struct Ending {
  std::string name;
  std::function<void(StagePlay&)> play;  // from a started game to the results
};

void untilResults(StagePlay& p) {
  // The limit of 3000 frames keeps a stage that never ends from hanging the test.
  for (int i = 0; i < 3000 && p.field("result").empty(); ++i) p.d.frames(1);
  p.d.frames(40);  // the stamp faded in
}

TEST(OverlayShots, EachResultsCaptionIsWrittenUnderItsStamp) {
  const std::vector<Ending> endings{
      {"caption_out_of_lives",
       [](StagePlay& s) {
         auto& p = static_cast<WalkthroughPlay&>(s);
         p.enter(1, 25);
         p.untilTappable();
         p.tapPerson();
         // Lives are set to zero directly; the stage then ends by itself while untilResults runs
         // its frames.
         p.state().lives = 0;
         untilResults(p);
       }},
      {"caption_target_not_reached",
       [](StagePlay& s) {
         auto& p = static_cast<WalkthroughPlay&>(s);
         p.enter(1, 2);
         for (int i = 0; i < 300; ++i) p.queuePassenger(2);
         for (int i = 0; i < 2000 && p.field("stageClock") != "0"; ++i) p.d.frames(1);
         // Written once the clock has reached 0 but before the results, so this score decides the
         // ending. The cleared case below has the same stage and queue and leaves its score alone.
         p.state().score = 300;
         untilResults(p);
       }},
      {"caption_cleared",
       [](StagePlay& s) {
         auto& p = static_cast<WalkthroughPlay&>(s);
         p.enter(1, 2);
         for (int i = 0; i < 300; ++i) p.queuePassenger(2);
         untilResults(p);
       }},
      {"caption_out_of_time",
       [](StagePlay& s) {
         auto& p = static_cast<BossPlay&>(s);
         p.enter(kBoss1, 1);
         // One second left makes the clock, not the lives, end this fight.
         p.fields(kBoss1).secondsLeft = 1;
         untilResults(p);
       }},
      {"caption_fight_out_of_lives",
       [](StagePlay& s) {
         auto& p = static_cast<BossPlay&>(s);
         p.enter(kBoss1, 2, 3);  // arcade: three lives, three bombs to go off
         untilResults(p);
       }},
  };
  std::vector<std::vector<int>> panels;
  for (const Ending& e : endings) {
    SCOPED_TRACE(e.name);
    WalkthroughPlay walk;
    BossPlay fight;
    // An ending whose play casts to BossPlay must be named here, or it would be handed a
    // WalkthroughPlay.
    const bool aFight = e.name == "caption_out_of_time" || e.name == "caption_fight_out_of_lives";
    // The cast gives the conditional a type both fixtures can bind to; two sibling classes alone
    // would not compile.
    StagePlay& s = aFight ? static_cast<StagePlay&>(fight) : walk;
    s.d.start();
    e.play(s);
    const DisplayObject* stamp = s.d.find("failed") != nullptr ? s.d.find("failed") : s.d.find("cleared");
    ASSERT_NE(stamp, nullptr);
    ASSERT_FALSE(stamp->hint.caption.empty());
    // The box is worked out from the stamp's own place and size, so the checks below follow it if
    // the stamp moves.
    const CaptionLook::Box c = CaptionLook::under(stamp->left(), stamp->top(), stamp->width, stamp->height);
    const Picture shown = shoot(s.d, e.name);
    ASSERT_TRUE(shown.ok());

    // The caption taken off: the same picture without it.
    s.d.platform().display.get(stamp->id)->hint.caption.clear();
    const Picture bare = shoot(s.d, e.name + "_bare");
    ASSERT_TRUE(bare.ok());

    EXPECT_TRUE(colourNear(shown.at(c.x + 6, c.y + c.h / 2), CaptionLook::kPanel, 24)) << "the panel";
    const int writing = shown.whiteIn(c.x, c.y, c.w, c.h);
    EXPECT_GT(writing, 400) << "white writing: two lines, or a fight's one";
    // This ties the white to the caption and not to the scene behind it: with 500 counted above,
    // fewer than 50 may remain here.
    EXPECT_LT(bare.whiteIn(c.x, c.y, c.w, c.h), writing / 10) << "and none without the caption";
    EXPECT_GE(c.y, stamp->top() + stamp->height) << "under the stamp, not over it";
    panels.push_back(shown.region(c.x, c.y, c.w, c.h));
  }
  for (std::size_t i = 0; i < panels.size(); ++i) {
    // Each pair is compared once, ten for the five endings, so two endings that draw the same
    // caption fail. A failed ASSERT above leaves the test, so here panels[i] belongs to
    // endings[i].
    for (std::size_t j = i + 1; j < panels.size(); ++j) EXPECT_NE(panels[i], panels[j]) << endings[i].name << " and " << endings[j].name;
  }
}

}  // namespace
}  // namespace vh

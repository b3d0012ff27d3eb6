#include "bench/tour_figures.hpp"

#include <gtest/gtest.h>

#include <sstream>

namespace vh {
namespace {

TEST(TimeSpread, WorstNearestRankPercentileAndMean) {
  struct Case {
    std::vector<double> ms;
    double worst, p99, mean;
  };
  std::vector<double> hundred;
  for (int i = 1; i <= 100; ++i) hundred.push_back(i);
  std::vector<double> twoHundred = hundred;
  for (int i = 101; i <= 200; ++i) twoHundred.push_back(i);
  const Case cases[] = {
      {{}, 0, 0, 0},
      {{7}, 7, 7, 7},
      {{3, 1, 2}, 3, 3, 2},
      {hundred, 100, 99, 50.5},
      {twoHundred, 200, 198, 100.5},
  };
  for (const Case& c : cases) {
    const TimeSpread s = spreadOf(c.ms);
    EXPECT_EQ(s.count, c.ms.size());
    EXPECT_DOUBLE_EQ(s.worst, c.worst);
    EXPECT_DOUBLE_EQ(s.p99, c.p99) << c.ms.size();
    EXPECT_DOUBLE_EQ(s.mean, c.mean);
  }
}

PassCost drawnPass(double frame, double after, double at) {
  return PassCost{
      .frame = frame, .busy = frame + after, .afterPicture = after, .shownAt = at, .ranOrDrew = true, .drawn = true};
}

TEST(TourFigures, OnlyTheFirstPicturesOwnFrameIsLeftOutOfTheFramesOver33Ms) {
  TourFigures f;
  f.pass("Main Menu", PassCost{.busy = 200});                     // before any picture: nothing to stall
  f.pass("Main Menu", drawnPass(60, 40, 1000));                   // the first picture, then 40 ms more
  f.pass("Main Menu", drawnPass(10, 0, 1090));                    // the second, 90 ms after the first
  f.pass("Main Menu", PassCost{.busy = 50, .afterPicture = 50});  // spare-time work alone
  f.pass("Boss2", PassCost{.frame = 34, .gameFrames = 4, .busy = 34, .wokeAt = 1900, .ranOrDrew = true,
                           .sceneChanged = true});  // its art not made yet: nothing drawn
  f.pass("Boss2", drawnPass(5, 0, 2000));
  EXPECT_EQ(f.overFrame(), 3);
  EXPECT_EQ(f.overFrameIn(), (std::map<std::string, int>{{"Main Menu", 2}, {"Boss2", 1}}));
  EXPECT_DOUBLE_EQ(f.worstBusy(), 50);
  // Where each one's time went, for the benchmark's label.
  EXPECT_EQ(f.overFrameParts(), (std::vector<std::string>{
                                    "Main Menu 40.0 ms: game 0.0, drawing and presenting 60.0, after 40.0",
                                    "Main Menu 50.0 ms: game 0.0, drawing and presenting 0.0, after 50.0",
                                    "Boss2 34.0 ms: game 4.0, drawing and presenting 30.0, after 0.0"}));
  EXPECT_DOUBLE_EQ(f.firstToSecondPicture(), 90);
  // Every frame's time, the first included; passes that only did spare-time work are no frame.
  const TimeSpread frames = f.frames();
  EXPECT_EQ(frames.count, 4u);
  EXPECT_DOUBLE_EQ(frames.worst, 60);
  EXPECT_DOUBLE_EQ(frames.mean, (60 + 10 + 34 + 5) / 4.0);
  EXPECT_EQ(f.sceneChanges().count, 1u);
  EXPECT_DOUBLE_EQ(f.sceneChanges().worst, 34);
  EXPECT_EQ(f.slowestChangeTo(), "Boss2");
  EXPECT_EQ(f.scenesShown().count, 1u);
  EXPECT_DOUBLE_EQ(f.scenesShown().worst, 100);  // from the change's pass to the scene's first picture
}

TEST(TourFigures, TheWorstMemoryAndWhereAreReported) {
  TourFigures f;
  f.memory("Main Menu", 90);
  f.memory("Boss3", 131.5);
  f.memory("Credits", 100);
  std::ostringstream out;
  f.write(out);
  EXPECT_NE(out.str().find("own_MB_worst 131.5\nown_MB_worst_after Boss3\n"), std::string::npos) << out.str();
  EXPECT_NE(out.str().find("frames_over_33ms 0\nover_33ms_in\nover_33ms_parts\n"), std::string::npos) << out.str();
}

}  // namespace
}  // namespace vh

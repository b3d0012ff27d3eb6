#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "play/call.hpp"
#include "play/frame_config.hpp"
#include "play/results_caption.hpp"
#include "play/scene_kit.hpp"
#include "play/tally.hpp"

namespace vh {

// What every timed round has: entry, the heads-up display, the ready
// countdown, the clock, the score, combo and lives through its tally, the
// judging of each call, whether play goes on and the results with go, retry
// and home. A stage kind or a fight owns one and plugs its own play in.
class Round {
 public:
  struct Play {
    std::function<void()> start;  // on the fourth ready tick; a stage starts the clock in it
    std::function<void()> stop;   // when the results come: the owner stops what it runs
  };

  // The double-score flag lives with the owner (a fight keeps it among its
  // fields); the round's tally reads and sets it.
  Round(SceneKit& kit, const FrameConfig& config, bool& doubleScoreOn, Play play);

  void setUp();

  Tally& tally() { return tally_; }
  const FrameConfig& config() const { return config_; }
  bool answersTap() const { return config_.answersTap; }

  // The clock of a round that keeps one.
  void startClock();
  int& clock() { return clock_; }
  void showClock() { showClock(clock_); }
  void showClock(int seconds);
  void showScore();
  // The hearts; a heart gone since they were last shown shakes the row.
  void showBadges();

  // A call, reported once and judged here: the tally scores it, the score
  // and the hearts are shown again, and the renderers are told, in this
  // order, the thing's own effect and the points it really gave (none for a
  // penalty) where it was judged, when the call says where, then a heart it cost.
  void judge(const Call& call);

  // Whether play goes on: clock above 0 and lives left. If not, the results come up.
  bool playGoesOn();
  // A fight says how it went (play/results_caption.hpp); a stage counts its calls.
  void showResults(std::optional<FightSummary> fight = std::nullopt);
  bool inResults() const { return !result_.empty(); }
  // Play has begun (the countdown is over) and the results have not come:
  // the one answer to whether a round is in play, which a pause asks.
  bool inPlay() const { return started_ && !inResults(); }

  // The round's values by name: its clock, "result", "countdown", "readyTicks".
  std::optional<std::string> field(std::string_view name) const;

 private:
  void readyTick();
  void clockTick();
  void addResultsButton(ObjectId& id, const char* assetClass, double x, double y, std::function<void()> handler);
  void go();
  void retry();
  void home();
  void removeResults();

  SceneKit& kit_;
  FrameConfig config_;
  Tally tally_;
  Play play_;
  int clock_ = 0;
  int countdown_ = 4;
  int readyTicks_ = 0;
  bool started_ = false;
  int livesShown_ = -1;  // drawing only: below 0 before the hearts are first shown
  std::string result_;
  TimerId readyTimer_ = 0;
  TimerId clockTimer_ = 0;
  ObjectId overlay_ = 0, goButton_ = 0, retryButton_ = 0, homeButton_ = 0;
};

}  // namespace vh

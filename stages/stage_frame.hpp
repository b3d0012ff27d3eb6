#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "play/scene.hpp"
#include "runes/stage_runes.hpp"
#include "stages/frame_config.hpp"
#include "stages/stage_members.hpp"

namespace vh {

// What every timed stage shares: entry, heads-up display, the ready
// countdown, the stage clock, the scoring rule, the end test and the results
// with go, retry and home. A stage kind plugs its own play into it.
class StageFrame : public Scene {
 public:
  StageFrame(SceneHost& host, const StageMember& member);
  // A boss fight: the frame without a stage row (and without stage runes).
  StageFrame(SceneHost& host, const FrameConfig& config);

  void setUp() override;
  std::optional<std::string> field(std::string_view name) const override;

  // Read and changed by the stage's runes.
  // The stage row; only timed stages have one.
  const StageMember& member() const { return *member_; }
  const FrameConfig& config() const { return config_; }
  int& stageClock() { return clock_; }
  int& doubleScore() { return doubleScore_; }
  void showScore();
  void showBadges();
  void showClock();
  bool answersTap() const { return config_.answersTap; }
  // The scene's toolkit, for the stage's runes.
  using Scene::addSprite;
  using Scene::detachFrame;
  using Scene::detachTimer;
  using Scene::every;
  using Scene::hide;
  using Scene::log;
  using Scene::onFrame;
  using Scene::platform;
  using Scene::removeSprite;
  using Scene::show;
  using Scene::sprite;
  using Scene::state;

 protected:
  // The kind's play, started on the fourth ready tick. It must start the
  // clock (startClock) at the moment its order asks for.
  virtual void startPlay() = 0;
  // Called when the results come: the kind stops what it runs.
  virtual void stopPlay() {}
  // A kind's own per-stage values for the scenario runner.
  virtual std::optional<std::string> kindField(std::string_view) const { return std::nullopt; }

  virtual int award() const { return 100; }
  virtual int penalty() const { return 50; }
  virtual bool floorsScore() const { return true; }

  void startClock();
  // The judgement rule. Each rewrites the score label and the badges.
  void judgeCorrect();
  void judgeWrong();
  // Whether play goes on: clock above 0 and lives left. Otherwise the results.
  bool endTest();
  void showResults();
  bool inResults() const { return !result_.empty(); }

  StageRunes runes_;

 private:
  void readyTick();
  void clockTick();
  void addResultsButton(ObjectId& id, const char* assetClass, double x, double y, std::function<void()> handler);
  void go();
  void retry();
  void home();
  void removeResults();

  FrameConfig config_;
  const StageMember* member_ = nullptr;
  int clock_ = 30;
  int countdown_ = 4;
  int readyTicks_ = 0;
  int doubleScore_ = 0;
  std::string result_;
  TimerId readyTimer_ = 0;
  TimerId clockTimer_ = 0;
  ObjectId overlay_ = 0, goButton_ = 0, retryButton_ = 0, homeButton_ = 0;
};

}  // namespace vh

/*
 * Runs the shared course of a timed stage or boss fight, from entry through the ready countdown
 * and timed play to the results. Setup builds the display and two timers: the ready timer ends by
 * calling the kind's startPlay, while the clock timer waits until the kind calls startClock. The
 * kind then reports each judgement and calls endTest, the step that notices a spent clock or lost
 * lives and brings up the results. Score, lives, combo and target live in the game state shared
 * between scenes, so setup saves the entry score for a later retry.
 */
#include "stages/stage_frame.hpp"

#include <algorithm>
#include <array>

#include "data/game_database.hpp"
#include "platform/platform.hpp"
#include "play/scene.hpp"
#include "app/score_recording.hpp"

namespace vh {

namespace {
constexpr double kOverlayFade = 0.03;
constexpr double kOverlayX = 512, kOverlayY = 300;
constexpr double kHomeX = 970, kHomeY = 50;
constexpr double kGoX = 950, kGoY = 530;
}  // namespace

// Keeps a pointer to the row but a copy of its config, so the row must outlive the frame.
StageFrame::StageFrame(SceneHost& host, const StageMember& member)
    : Scene(host), runes_(*this), config_(frameConfigOf(member)), member_(&member) {}

// Leaves member_ at its nullptr default, so member() must not be called on a frame built this way;
// field() tests the pointer before it reads the row.
StageFrame::StageFrame(SceneHost& host, const FrameConfig& config) : Scene(host), runes_(*this), config_(config) {}

void StageFrame::setUp() {
  GameState& s = state();
  s.temp_score = s.score;
  if (isStoryMode(s)) s.lives = 3;
  if (!config_.targetLabel.empty()) s.target_score = isStoryMode(s) ? config_.storyTarget : s.arcade_target;

  setText(config_.nameLabel, s.username);
  showScore();
  if (!config_.targetLabel.empty()) setText(config_.targetLabel, std::to_string(s.target_score));
  for (int i = 1; i <= 4; ++i) hide("portrait" + std::to_string(i));
  if (s.character.size() == 8 && s.character.starts_with("officer")) show("portrait" + s.character.substr(7));
  hide("MCdscore_status");
  if (config_.doubleDamage) hide("MCddamage_status");
  showBadges();
  if (!config_.comboLabel.empty()) hide(config_.comboLabel);

  // The clock timer is created stopped (the last argument), so no second is lost during the
  // countdown. It runs only once the kind calls startClock.
  clock_ = config_.clockSeconds;
  setText(config_.clockLabel, std::string(config_.clockFirstText));
  clockTimer_ = every(1000, Scheduler::kUnlimited, [this] { clockTick(); }, false);

  // Starts at 4 because readyTick lowers it before showing it: the first three ticks print 3, 2
  // and 1, and the fourth starts play.
  countdown_ = 4;
  readyTicks_ = 0;
  readyTimer_ = every(1000, 4, [this] { readyTick(); });

  doubleScore_ = 0;
  if (!config_.leavesTouchMode) platform().device.setTouchPointInput(config_.touchPoints);
  if (config_.soundAtEntry) play(std::string(config_.backgroundSound), 1000, 100);
}

void StageFrame::readyTick() {
  if (readyTicks_ < 3) {
    play("beep", 0, 0);
    ++readyTicks_;
    --countdown_;
    setText(config_.readyLabel, std::to_string(countdown_));
    return;
  }
  if (!config_.soundAtEntry) play(std::string(config_.backgroundSound), 1000, 100);
  detachTimer(readyTimer_);
  setText(config_.readyLabel, "");
  startPlay();
}

// Must be called after setUp, which creates the timer.
void StageFrame::startClock() { startTimer(clockTimer_); }

// Stops at 0 and does not end the stage itself. The results wait until the kind next calls
// endTest.
void StageFrame::clockTick() {
  if (clock_ != 0) --clock_;
  showClock();
}

void StageFrame::showScore() { setText(config_.scoreLabel, std::to_string(state().score)); }
void StageFrame::showClock() { setText(config_.clockLabel, std::to_string(clock_)); }

// Badge i is lit while more than i lives are left, so 2 lives show the first two badges and 0
// lives show none.
void StageFrame::showBadges() {
  const int lives = state().lives;
  const std::array<bool, 3> shown = {lives >= 1 && lives <= 3, lives == 2 || lives == 3, lives == 3};
  for (std::size_t i = 0; i < 3; ++i) show(config_.badges[i], shown[i]);
}

void StageFrame::judgeCorrect() {
  GameState& s = state();
  runes_.roll();
  play("correct", 0, 0);
  log("correct!");
  // The combo grows before it is added, so with the default award a first correct answer from
  // combo 0 gives 100 + 1 = 101, or 202 while doubleScore_ is 1. The cap holds the bonus at 99.
  if (s.combo < 99) ++s.combo;
  s.score += (award() + s.combo) * (doubleScore_ == 1 ? 2 : 1);
  showScore();
  showBadges();
}

void StageFrame::judgeWrong() {
  GameState& s = state();
  play("buzzer", 0, 0);
  log("wrong!");
  s.score -= penalty();
  s.combo = 0;
  s.lives -= 1;
  // With the default penalty, a score of 30 drops to -20 and is lifted back to 0, unless the kind
  // overrides floorsScore.
  if (floorsScore() && s.score < 0) s.score = 0;
  showScore();
  showBadges();
}

// On false the results are already up, so the caller must not start another round of play.
bool StageFrame::endTest() {
  if (clock_ > 0 && state().lives > 0) return true;
  showResults();
  return false;
}

void StageFrame::showResults() {
  // A kind may reach the end test more than once. A filled result_ marks the results as shown and
  // prevents a second overlay and set of buttons.
  if (inResults()) return;
  const GameState& s = state();
  const bool cleared = !config_.failedOnly && s.score >= s.target_score && s.lives > 0;
  result_ = cleared ? "cleared" : "failed";

  overlay_ = addSprite(result_, kOverlayX, kOverlayY);
  sprite(overlay_)->alpha = 0;
  // Looks the overlay up by id on each frame, since removeResults may have taken it away. At 0.03
  // a frame it is opaque after 34 frames.
  onFrame([this] {
    DisplayObject* o = sprite(overlay_);
    if (o == nullptr || o->alpha >= 1.0) return;
    o->alpha = std::min(1.0, o->alpha + kOverlayFade);
  });
  addResultsButton(homeButton_, "homebtn", kHomeX, kHomeY, [this] { home(); });
  // A failed arcade run gets neither button and leaves through home alone.
  if (cleared && !config_.nextScene.empty()) {
    addResultsButton(goButton_, "go", kGoX, kGoY, [this] { go(); });
  } else if (isStoryMode(s)) {
    addResultsButton(retryButton_, "retry", kGoX, kGoY, [this] { retry(); });
  }
  detachTimer(clockTimer_);
  stopPlay();
}

void StageFrame::addResultsButton(ObjectId& id, const char* assetClass, double x, double y,
                                  std::function<void()> handler) {
  id = addSprite(assetClass, x, y);
  DisplayObject* o = sprite(id);
  if (config_.answersTap) o->input.tap = std::move(handler);
  else o->input.click = std::move(handler);
}

void StageFrame::removeResults() {
  // An id of 0 means the button was not put up in this run.
  for (ObjectId id : {overlay_, goButton_, retryButton_, homeButton_}) {
    if (id != 0) removeSprite(id);
  }
}

void StageFrame::go() {
  stopAllSounds();
  removeResults();
  Scene::go(isStoryMode(state()) ? config_.nextScene : std::string_view("Arcade"));
}

void StageFrame::retry() {
  // Puts back the score saved at entry, so points won or lost in the failed attempt do not carry
  // over.
  state().score = state().temp_score;
  removeResults();
  // A stage's music plays on over the item list; a fight's stops.
  if (config_.retryStopsSounds) stopAllSounds();
  Scene::go(config_.retryScene);
}

void StageFrame::home() {
  const std::array<ObjectId, 4> shown = {overlay_, goButton_, retryButton_, homeButton_};
  host().recordScore(ScoreExit::ResultsHome, shown);
}

std::optional<std::string> StageFrame::field(std::string_view name) const {
  if (name == config_.clockField || name == "stageClock") return std::to_string(clock_);
  if (member_ != nullptr) {
    const std::string routine(member_->runeRoutine);
    // Drops the four-character suffix; the row's routine name must therefore end in one, or the
    // status and chance names stop matching.
    const std::string prefix = routine.substr(0, routine.size() - 4);  // "china1_RNG" -> "china1"
    if (name == prefix + "_dscore_status" || name == "doubleScore") return std::to_string(doubleScore_);
    if (name == prefix + "_chance" || name == "runeRoll") return std::to_string(runes_.lastRoll());
  }
  if (name == "result") return result_;
  if (name == "countdown") return std::to_string(countdown_);
  if (name == "readyTicks") return std::to_string(readyTicks_);
  return kindField(name);
}

}  // namespace vh

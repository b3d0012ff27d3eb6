#include "stages/stage_frame.hpp"

#include <algorithm>
#include <array>

#include "app/game.hpp"
#include "data/score_recording.hpp"

namespace vh {

namespace {
constexpr int kStageSeconds = 30;
constexpr double kOverlayFade = 0.03;
constexpr double kOverlayX = 512, kOverlayY = 300;
constexpr double kHomeX = 970, kHomeY = 50;
constexpr double kGoX = 950, kGoY = 530;
}  // namespace

StageFrame::StageFrame(Game& game, const StageMember& member) : Scene(game), runes_(*this), member_(member) {}

void StageFrame::setUp() {
  GameState& s = state();
  s.temp_score = s.score;
  if (isStoryMode(s)) {
    s.target_score = member_.storyTarget;
    s.lives = 3;
  } else {
    s.target_score = s.arcade_target;
  }

  setText(member_.nameLabel, s.username);
  showScore();
  setText(member_.targetLabel, std::to_string(s.target_score));
  for (int i = 1; i <= 4; ++i) hide("portrait" + std::to_string(i));
  if (s.character.size() == 8 && s.character.starts_with("officer")) show("portrait" + s.character.substr(7));
  hide("MCdscore_status");
  showBadges();
  if (!member_.comboLabel.empty()) hide(member_.comboLabel);

  clock_ = kStageSeconds;
  setText(member_.clockLabel, std::string(member_.clockFirstText));
  clockTimer_ = every(1000, Scheduler::kUnlimited, [this] { clockTick(); }, false);

  countdown_ = 4;
  readyTicks_ = 0;
  readyTimer_ = every(1000, 4, [this] { readyTick(); });

  doubleScore_ = 0;
  platform().device.setTouchPointInput(member_.touchPoints);
}

void StageFrame::readyTick() {
  if (readyTicks_ < 3) {
    play("beep", 0, 0);
    ++readyTicks_;
    --countdown_;
    setText(member_.readyLabel, std::to_string(countdown_));
    return;
  }
  play(std::string(member_.backgroundSound), 1000, 100);
  detachTimer(readyTimer_);
  setText(member_.readyLabel, "");
  startPlay();
}

void StageFrame::startClock() { startTimer(clockTimer_); }

void StageFrame::clockTick() {
  if (clock_ != 0) --clock_;
  showClock();
}

void StageFrame::showScore() { setText(member_.scoreLabel, std::to_string(state().score)); }
void StageFrame::showClock() { setText(member_.clockLabel, std::to_string(clock_)); }

void StageFrame::showBadges() {
  const int lives = state().lives;
  const std::array<bool, 3> shown = {lives >= 1 && lives <= 3, lives == 2 || lives == 3, lives == 3};
  for (std::size_t i = 0; i < 3; ++i) show(member_.badges[i], shown[i]);
}

void StageFrame::judgeCorrect() {
  GameState& s = state();
  runes_.roll();
  play("correct", 0, 0);
  log("correct!");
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
  if (floorsScore() && s.score < 0) s.score = 0;
  showScore();
  showBadges();
}

bool StageFrame::endTest() {
  if (clock_ > 0 && state().lives > 0) return true;
  showResults();
  return false;
}

void StageFrame::showResults() {
  if (inResults()) return;
  const GameState& s = state();
  const bool cleared = s.score >= s.target_score && s.lives > 0;
  result_ = cleared ? "cleared" : "failed";

  overlay_ = addSprite(result_, kOverlayX, kOverlayY);
  sprite(overlay_)->alpha = 0;
  onFrame([this] {
    DisplayObject* o = sprite(overlay_);
    if (o == nullptr || o->alpha >= 1.0) return;
    o->alpha = std::min(1.0, o->alpha + kOverlayFade);
  });
  addResultsButton(homeButton_, "homebtn", kHomeX, kHomeY, [this] { home(); });
  if (cleared) {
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
  if (member_.answersTap) o->input.tap = std::move(handler);
  else o->input.click = std::move(handler);
}

void StageFrame::removeResults() {
  for (ObjectId id : {overlay_, goButton_, retryButton_, homeButton_}) {
    if (id != 0) removeSprite(id);
  }
}

void StageFrame::go() {
  stopAllSounds();
  removeResults();
  Scene::go(isStoryMode(state()) ? member_.nextScene : std::string_view("Arcade"));
}

void StageFrame::retry() {
  state().score = state().temp_score;
  removeResults();
  Scene::go(member_.retryScene);  // the stage's music plays on over the item list
}

void StageFrame::home() {
  const std::array<ObjectId, 4> shown = {overlay_, goButton_, retryButton_, homeButton_};
  recordScore(game(), ScoreExit::ResultsHome, shown);
}

std::optional<std::string> StageFrame::field(std::string_view name) const {
  const std::string routine(member_.runeRoutine);
  const std::string prefix = routine.substr(0, routine.size() - 4);  // "china1_RNG" -> "china1"
  if (name == member_.clockField || name == "stageClock") return std::to_string(clock_);
  if (name == prefix + "_dscore_status" || name == "doubleScore") return std::to_string(doubleScore_);
  if (name == prefix + "_chance" || name == "runeRoll") return std::to_string(runes_.lastRoll());
  if (name == "result") return result_;
  if (name == "countdown") return std::to_string(countdown_);
  if (name == "readyTicks") return std::to_string(readyTicks_);
  return kindField(name);
}

}  // namespace vh

/*
 * Carries a round from its entry through the ready countdown and play to the results. setUp() must
 * come first: it fills the display and starts the ready timer, whose last tick hands control to
 * the owner through play_.start. During play the owner reports calls to judge() and asks
 * playGoesOn(), which brings up the results once the clock or the lives run out. Score, combo and
 * lives stay in the shared GameState, changed through the tally and read back here for display.
 */
#include "play/round.hpp"

#include <algorithm>
#include <array>

#include "platform/core/platform.hpp"
#include "play/game_state.hpp"
#include "play/results_caption.hpp"

namespace vh {

namespace {
constexpr double kOverlayFade = 0.03;
constexpr double kOverlayX = 512, kOverlayY = 300;
constexpr double kHomeX = 970, kHomeY = 50;
constexpr double kGoX = 950, kGoY = 530;
constexpr int kReadyTicks = 4;
// The results come up unbidden, often while a finger is on its way to the
// pause button or a moving target: their buttons let such a touch go by.
constexpr std::int64_t kResultsQuietMs = 300;
}  // namespace

// The kit is kept by reference and given this object's address, so the kit must outlive the round
// and the round must not move.
Round::Round(SceneKit& kit, const FrameConfig& config, bool& doubleScoreOn, Play play)
    : kit_(kit), config_(config), tally_(kit.state(), doubleScoreOn), play_(std::move(play)) {
  kit_.setRound(this);
}

void Round::setUp() {
  GameState& s = kit_.state();
  // The score at entry, which retry() puts back. Only story mode refills the lives; in arcade they
  // carry over.
  s.temp_score = s.score;
  if (isStoryMode(s)) s.lives = Tally::kMostLives;
  if (!config_.targetLabel.empty()) s.target_score = isStoryMode(s) ? config_.storyTarget : s.arcade_target;

  kit_.setText(config_.nameLabel, s.username);
  showScore();
  if (!config_.targetLabel.empty()) kit_.setText(config_.targetLabel, std::to_string(s.target_score));
  for (std::string_view portrait : kPortraits.all()) kit_.hide(portrait);
  if (s.character.size() == 8 && s.character.starts_with("officer")) {
    // "officer3" gives index 2, the third portrait. A character below '1' wraps to a huge unsigned
    // value, so the range check rejects it as well.
    const std::size_t officer = static_cast<std::size_t>(s.character[7] - '1');
    if (officer < kPortraits.all().size()) kit_.show(kPortraits.at(officer));
  }
  kit_.hide(kRuneIndicators["MCdscore_status"]);
  if (config_.doubleDamage) kit_.hide(kRuneIndicators["MCddamage_status"]);
  showBadges();
  if (!config_.comboLabel.empty()) kit_.hide(config_.comboLabel);

  clock_ = config_.clockSeconds;
  kit_.setText(config_.clockLabel, std::string(config_.clockFirstText));
  if (config_.keepsClock) clockTimer_ = kit_.every(1000, Scheduler::kUnlimited, [this] { clockTick(); }, false);

  countdown_ = kReadyTicks;
  readyTicks_ = 0;
  readyTimer_ = kit_.every(1000, kReadyTicks, [this] { readyTick(); });

  tally_.endDoubleScore();
  if (!config_.leavesTouchMode) kit_.platform().device.setTouchPointInput(config_.touchPoints);
  if (config_.soundAtEntry) kit_.play(config_.backgroundSound, 1000, 100);
}

// With four ticks the label shows 3, 2 and 1, each with a beep, and the fourth tick clears it and
// begins play. started_ is set before play_.start(), so inPlay() is already true when the owner's
// code runs.
void Round::readyTick() {
  if (readyTicks_ < kReadyTicks - 1) {
    kit_.play("beep", 0, 0);
    ++readyTicks_;
    --countdown_;
    kit_.setText(config_.readyLabel, std::to_string(countdown_));
    return;
  }
  if (!config_.soundAtEntry) kit_.play(config_.backgroundSound, 1000, 100);
  kit_.detachTimer(readyTimer_);
  kit_.setText(config_.readyLabel, "");
  started_ = true;
  play_.start();
}

void Round::startClock() {
  if (clockTimer_ != 0) kit_.startTimer(clockTimer_);
}

// Reaching 0 ends nothing by itself: the results come when playGoesOn() is next asked.
void Round::clockTick() {
  if (clock_ != 0) --clock_;
  showClock();
}

void Round::showClock(int seconds) { kit_.setText(config_.clockLabel, std::to_string(seconds)); }
void Round::showScore() { kit_.setText(config_.scoreLabel, std::to_string(kit_.state().score)); }

void Round::showBadges() {
  const int lives = kit_.state().lives;
  const std::array<bool, 3> shown = {lives >= 1 && lives <= 3, lives == 2 || lives == 3, lives == 3};
  for (std::size_t i = 0; i < 3; ++i) kit_.show(config_.badges[i], shown[i]);
  // Lives gained, or a first showing with livesShown_ at -1, send no feedback.
  if (livesShown_ >= 0 && lives < livesShown_) {
    Feedback lost{.kind = Feedback::Kind::LifeLost};
    for (std::string_view badge : config_.badges) {
      if (kit_.has(badge)) lost.targets.push_back(kit_.object(badge).id);
    }
    kit_.tell(std::move(lost));
  }
  livesShown_ = lives;
}

void Round::judge(const Call& call) {
  const GameState& s = kit_.state();
  // Copied before the tally runs, because s refers to the live state. The points told are the
  // difference, so doubling and an added combo are included: a score going from 200 to 260 reports
  // 60.
  const int scoreBefore = s.score, comboBefore = s.combo;
  switch (call.verdict) {
    case Call::Verdict::Right:
      if (call.comboAsPoints) tally_.addComboAsPoints();
      tally_.right(call.award);
      break;
    case Call::Verdict::Wrong: tally_.wrong(call.loss); break;
    case Call::Verdict::Penalty: tally_.loseLife(); break;
  }
  if (call.at) {
    if (call.effect) kit_.tell({.kind = *call.effect, .x = call.at->x, .y = call.at->y, .targets = call.moved});
    if (call.verdict != Call::Verdict::Penalty) {
      const bool right = call.verdict == Call::Verdict::Right;
      const int points = s.score - scoreBefore;
      kit_.tell({.kind = Feedback::Kind::Judged,
                 .x = call.at->x,
                 .y = call.at->y,
                 .right = right,
                 .points = points,
                 .doubled = right && points > 0 && tally_.doubleScore(),
                 .comboBefore = comboBefore,
                 .combo = s.combo});
    }
  }
  showScore();
  showBadges();
}

bool Round::playGoesOn() {
  if (clock_ > 0 && kit_.state().lives > 0) return true;
  showResults();
  return false;
}

void Round::showResults(std::optional<FightSummary> fight) {
  if (inResults()) return;
  const GameState& s = kit_.state();
  const RoundEnd end = roundEnd(!config_.failedOnly, s.score, s.target_score, s.lives);
  const bool cleared = end == RoundEnd::Cleared;
  // Doubles as the stamp's sprite name and as the mark that inResults() tests, so a second
  // showResults() returns at once.
  result_ = cleared ? "cleared" : "failed";
  // The last call's "+N!" would stand behind the stamp.
  if (!config_.comboLabel.empty()) kit_.hide(config_.comboLabel);

  overlay_ = kit_.addSprite(result_, kOverlayX, kOverlayY);
  kit_.sprite(overlay_)->alpha = 0;
  kit_.sprite(overlay_)->hint.caption = resultsCaption(
      {.end = end,
       .score = s.score,
       .target = s.target_score,
       .rights = tally_.rights(),
       .wrongs = tally_.wrongs(),
       .fight = fight});
  kit_.onFrame([this] {
    DisplayObject* o = kit_.sprite(overlay_);
    // The overlay is looked up by id on each frame since it may have been removed. At 0.03 a frame
    // it is fully opaque on the 34th.
    if (o == nullptr || o->alpha >= 1.0) return;
    o->alpha = std::min(1.0, o->alpha + kOverlayFade);
  });
  addResultsButton(homeButton_, "homebtn", kHomeX, kHomeY, [this] { home(); });
  // Go and retry share one position, so at most one is added. A failed arcade round gets neither
  // and leaves only home.
  if (cleared && config_.nextScene) {
    addResultsButton(goButton_, "go", kGoX, kGoY, [this] { go(); });
  } else if (isStoryMode(s)) {
    addResultsButton(retryButton_, "retry", kGoX, kGoY, [this] { retry(); });
  }
  if (clockTimer_ != 0) kit_.detachTimer(clockTimer_);
  // Called last, when inPlay() is already false and the clock timer is detached.
  play_.stop();
}

void Round::addResultsButton(ObjectId& id, const char* assetClass, double x, double y,
                             std::function<void()> handler) {
  // Written through the reference into the caller's member, which is how removeResults() and
  // home() find the button later.
  id = kit_.addSprite(assetClass, x, y);
  DisplayObject* o = kit_.sprite(id);
  o->input.quietUntilMs = kit_.platform().nowMs() + kResultsQuietMs;
  if (config_.answersTap) o->input.tap = std::move(handler);
  else o->input.click = std::move(handler);
}

void Round::removeResults() {
  for (ObjectId id : {overlay_, goButton_, retryButton_, homeButton_}) {
    // An id of 0 means that button was not added this time.
    if (id != 0) kit_.removeSprite(id);
  }
}

void Round::go() {
  kit_.stopAllSounds();
  removeResults();
  // Reading nextScene needs no check here, as the go button is added only when the row has one.
  // Arcade mode goes to its own scene whatever the row names.
  kit_.go(isStoryMode(kit_.state()) ? *config_.nextScene : SceneId::Arcade);
}

void Round::retry() {
  GameState& s = kit_.state();
  // Points from the failed attempt are dropped: entering with 400 and failing at 650 retries from
  // 400.
  s.score = s.temp_score;
  removeResults();
  // A stage's music plays on over the item list; a fight's stops.
  if (config_.retryStopsSounds) kit_.stopAllSounds();
  kit_.go(config_.retryScene);
}

void Round::home() {
  const std::array<ObjectId, 4> shown = {overlay_, goButton_, retryButton_, homeButton_};
  // The results are not removed here; their ids go to the host, with 0 for a button that was not
  // added.
  kit_.host().recordScore(ScoreExit::ResultsHome, shown);
}

std::optional<std::string> Round::field(std::string_view name) const {
  // A round that keeps no clock answers nullopt to "stageClock".
  if (config_.keepsClock && (name == config_.clockField || name == "stageClock")) return std::to_string(clock_);
  if (name == "result") return result_;
  if (name == "countdown") return std::to_string(countdown_);
  if (name == "readyTicks") return std::to_string(readyTicks_);
  return std::nullopt;
}

}  // namespace vh

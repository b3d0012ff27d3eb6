/*
 * Plays the walkthrough: passengers cross the stage one at a time, and each is judged once, by a
 * tap or by leaving untapped. When the round starts play, nextPassenger draws one at random and
 * attaches movePeople to the frame updates. That walks the passenger to the centre, opens it to
 * taps, queues the delayed steps that carry it out, and calls nextPassenger again past the right
 * edge. The chain ends when the round says play does not go on. Delayed steps can outlive their
 * passenger, so each carries the generation number it was queued under.
 */
#include "stages/walkthrough.hpp"

#include <string>
#include <vector>

#include "data/game_database.hpp"
#include "platform/core/platform.hpp"
#include "play/scene.hpp"
#include "platform/core/stage.hpp"
#include "stages/stage_factory.hpp"
#include "stages/stage_round.hpp"
#include "stages/walkthrough_members.hpp"

namespace vh {

namespace {

constexpr double kSpawnX = -20;
// With a stage 600 px high this is 380, a little below the middle.
constexpr double kSpawnY = kStageHeight / 2.0 + 80;
constexpr double kCentre = kStageWidth / 2.0;
constexpr double kWalkOutStep = 80;
constexpr std::int64_t kStandMs = 1000;
constexpr double kPointsAside = 70;  // the middle of the points from the combo label's edge: half their width and a gap

// person_, randomP_, clicked_ and tappable_ all describe the current passenger and are renewed
// together in nextPassenger.
class Walkthrough : public Scene {
 public:
  // Nothing of its own: the combo label is the round's.
  static constexpr NeededObjects<0> objectsOf(const WalkthroughMember&) { return {}; }

  // stage_ is built before walk_ and people_, which startPlay needs, so the round must not call it
  // until this constructor has finished.
  Walkthrough(SceneHost& host, const StageMember& member, const WalkthroughMember& walk)
      : Scene(host), stage_(kit(), member, {[this] { startPlay(); }, [] {}}), walk_(walk) {
    // Legal names go in first because illegal() judges by index alone. Names count from 1 and the
    // list from 0: in China, index 0 is Legal1_1 and index 20 is Illegal1_1.
    for (int i = 1; i <= walk.legalCount; ++i) people_.push_back(std::string(walk.legalPrefix) + std::to_string(i));
    for (int i = 1; i <= walk.illegalCount; ++i) {
      people_.push_back(std::string(walk.illegalPrefix) + std::to_string(i));
    }
  }

  void setUp() override { stage_.setUp(); }

  // The shared stage names win over the walkthrough's own. "passengers" counts those brought on so
  // far, the current one included.
  std::optional<std::string> field(std::string_view name) const override {
    if (auto value = stage_.field(name)) return value;
    if (name == walk_.randomField) return std::to_string(randomP_);
    if (name == walk_.clickedField) return clicked_ ? "true" : "false";
    if (name == walk_.peopleField) return std::to_string(people_.size());
    if (name == "tappable") return tappable_ ? "true" : "false";
    if (name == "passengers") return std::to_string(generation_);
    return std::nullopt;
  }

 private:
  void startPlay() {
    nextPassenger();
    stage_.round().startClock();
  }

  const StageMember& member() const { return stage_.member(); }

  // With China's 20 legal passengers, index 19 is the last legal one and 20 the first illegal one.
  bool illegal() const { return randomP_ > walk_.legalCount - 1; }

  // The next passenger, or the end of the stage.
  void nextPassenger() {
    // Asked before each passenger, so when lives or time run out nobody new is brought on.
    if (!stage_.round().playGoesOn()) return;
    randomP_ = platform().random.belowN(static_cast<int>(people_.size()));
    person_ = addSprite(people_[static_cast<std::size_t>(randomP_)], kSpawnX, kSpawnY);
    ++generation_;
    clicked_ = false;
    tappable_ = false;
    DisplayObject* p = sprite(person_);
    p->hint.role = DrawHint::Role::Walker;
    p->hint.walking = true;
    p->input.answersAtPress = true;
    p->input.tap = [this] { checkPeople(); };
    movement_ = onFrame([this] { movePeople(); });
  }

  void movePeople() {
    DisplayObject* p = sprite(person_);
    if (p == nullptr) return;
    if (p->x < kCentre) {
      hideCombo();
      // Capped so that the passenger stops exactly on the centre, which the comparison below
      // relies on. In China, from -20 in steps of 60, the ninth frame would reach 520 and is held
      // at 512.
      p->x = std::min(kCentre, p->x + walk_.walkInStep);
    }
    p->hint.walking = p->x != kCentre;  // drawing only: it stands a second at the arch
    if (p->x >= kCentre) {
      tappable_ = true;
      const int generation = generation_;
      // Runs on every frame from the centre on, so each frame queues one step for a second later.
      // After that second the steps arrive one after another and the passenger walks out 80 px at
      // a time: from 512, seven steps reach 1072, past the edge at 1024.
      after(kStandMs, [this, generation] { step(generation); });
    }
    if (p->x >= kStageWidth) {
      // Judge before removing the sprite, because the cue is placed on it. Detach before
      // nextPassenger, which overwrites movement_ with the new passenger's update.
      exitPeople();
      detachFrame(movement_);
      removeSprite(person_);
      person_ = 0;
      nextPassenger();
    }
  }

  // One walk-out step of the passenger it was scheduled for.
  void step(int generation) {
    // Steps still waiting when a passenger leaves would otherwise push the next one forward during
    // its walk in.
    if (generation != generation_) return;
    DisplayObject* p = sprite(person_);
    if (p == nullptr) return;
    p->x += kWalkOutStep;
    tappable_ = false;
  }

  void checkPeople() {
    // The first tap that counts settles the passenger; taps during the walk in are ignored and do
    // not use it up.
    if (clicked_ || !tappable_) return;
    if (illegal()) {
      correct();
    } else {
      wrong();
    }
    clicked_ = true;
  }

  // An untapped passenger is judged the other way round from a tapped one: letting an illegal one
  // through is wrong, letting a legal one pass is correct.
  void exitPeople() {
    if (clicked_) return;
    if (illegal()) wrong();
    else correct();
  }

  // The walkthrough rolls for a rune before it scores.
  void correct() {
    stage_.runes().roll();
    play("correct", 0, 0);
    log("correct!");
    stage_.round().judge({.verdict = Call::Verdict::Right, .at = cue(DrawHint::Cue::Right)});
    if (!member().comboLabel.empty()) {
      // Read after judge, which has already raised the combo: a right call at 11 shows "+12!". The
      // label stays until a wrong call or the next walk in hides it.
      std::string text = "+";
      text += std::to_string(state().combo);
      text += '!';
      setText(member().comboLabel, text);
      show(member().comboLabel);
    }
  }

  void wrong() {
    play("buzzer", 0, 0);
    log("wrong!");
    stage_.round().judge({.verdict = Call::Verdict::Wrong, .at = cue(DrawHint::Cue::Wrong)});
    hideCombo();
  }

  // Drawing only: a check or cross flashes on the judged passenger; the
  // answer is where its points rise, beside it and clear of the combo label
  // over the arch, so both read. None without a passenger.
  std::optional<SceneKit::Point> cue(DrawHint::Cue c) {
    DisplayObject* p = sprite(person_);
    if (p == nullptr) return std::nullopt;
    // Keeps the mark on the stage for a passenger judged on leaving: at 1072 it is drawn at 964.
    const double x = std::min(p->x, kStageWidth - 60.0), y = p->top() + 60;
    p->hint.mark(c, x, y);
    double pointsX = x;
    if (!member().comboLabel.empty() && has(member().comboLabel)) {
      // Starts from the label's right edge instead of the passenger, and stops 70 px short of the
      // stage's edge so the text is not cut off.
      pointsX = std::min(object(member().comboLabel).right() + kPointsAside, kStageWidth - kPointsAside);
    }
    return SceneKit::Point{pointsX, y};
  }

  void hideCombo() {
    if (!member().comboLabel.empty()) hide(member().comboLabel);
  }

  StageRound stage_;
  const WalkthroughMember& walk_;
  std::vector<std::string> people_;
  int randomP_ = 0;
  bool clicked_ = false;
  bool tappable_ = false;
  // Goes up once per passenger and is never reset, so an old step cannot match a later passenger.
  int generation_ = 0;
  ObjectId person_ = 0;
  UpdateId movement_ = 0;
};

}  // namespace

// The number picks the row of kWalkthroughMembers, so reordering that table would swap the
// countries. The stage row is found by scene name and needs no number.
std::unique_ptr<Scene> makeChinaWalkthrough(SceneHost& host) { return makeStageOf<Walkthrough, kWalkthroughMembers, 0>(host); }
std::unique_ptr<Scene> makePhilippinesWalkthrough(SceneHost& host) { return makeStageOf<Walkthrough, kWalkthroughMembers, 1>(host); }
std::unique_ptr<Scene> makeDubaiWalkthrough(SceneHost& host) { return makeStageOf<Walkthrough, kWalkthroughMembers, 2>(host); }
// Must use the same row number as the matching make function, so that the objects listed are those
// the stage looks for.
std::span<const std::string_view> chinaWalkthroughObjects() { return stageObjectsOf<Walkthrough, kWalkthroughMembers, 0>(); }
std::span<const std::string_view> philippinesWalkthroughObjects() { return stageObjectsOf<Walkthrough, kWalkthroughMembers, 1>(); }
std::span<const std::string_view> dubaiWalkthroughObjects() { return stageObjectsOf<Walkthrough, kWalkthroughMembers, 2>(); }

}  // namespace vh

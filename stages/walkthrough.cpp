#include "stages/walkthrough.hpp"

#include <string>
#include <vector>

#include "data/game_database.hpp"
#include "platform/platform.hpp"
#include "play/scene.hpp"
#include "platform/stage.hpp"
#include "stages/stage_factory.hpp"
#include "stages/stage_frame.hpp"
#include "stages/walkthrough_members.hpp"

namespace vh {

namespace {

constexpr double kSpawnX = -20;
constexpr double kSpawnY = kStageHeight / 2.0 + 80;
constexpr double kCentre = kStageWidth / 2.0;
constexpr double kWalkOutStep = 80;
constexpr std::int64_t kStandMs = 1000;

class Walkthrough : public StageFrame {
 public:
  Walkthrough(SceneHost& host, const StageMember& member, const WalkthroughMember& walk)
      : StageFrame(host, member), walk_(walk) {
    for (int i = 1; i <= walk.legalCount; ++i) people_.push_back(std::string(walk.legalPrefix) + std::to_string(i));
    for (int i = 1; i <= walk.illegalCount; ++i) {
      people_.push_back(std::string(walk.illegalPrefix) + std::to_string(i));
    }
  }

 protected:
  void startPlay() override {
    randomizePeople();
    startClock();
  }

  std::optional<std::string> kindField(std::string_view name) const override {
    if (name == walk_.randomField) return std::to_string(randomP_);
    if (name == walk_.clickedField) return clicked_ ? "true" : "false";
    if (name == walk_.peopleField) return std::to_string(people_.size());
    if (name == "tappable") return tappable_ ? "true" : "false";
    if (name == "passengers") return std::to_string(generation_);
    return std::nullopt;
  }

 private:
  bool illegal() const { return randomP_ > walk_.legalCount - 1; }

  // The next passenger, or the end of the stage.
  void randomizePeople() {
    if (!endTest()) return;
    randomP_ = platform().random.belowN(static_cast<int>(people_.size()));
    person_ = addSprite(people_[static_cast<std::size_t>(randomP_)], kSpawnX, kSpawnY);
    ++generation_;
    clicked_ = false;
    tappable_ = false;
    DisplayObject* p = sprite(person_);
    p->input.answersAtPress = true;
    p->input.tap = [this] { checkPeople(); };
    movement_ = onFrame([this] { movePeople(); });
  }

  void movePeople() {
    DisplayObject* p = sprite(person_);
    if (p == nullptr) return;
    if (p->x < kCentre) {
      hideCombo();
      p->x = std::min(kCentre, p->x + walk_.walkInStep);
    }
    if (p->x >= kCentre) {
      tappable_ = true;
      const int generation = generation_;
      after(kStandMs, [this, generation] { step(generation); });
    }
    if (p->x >= kStageWidth) {
      exitPeople();
      detachFrame(movement_);
      removeSprite(person_);
      person_ = 0;
      randomizePeople();
    }
  }

  // One walk-out step of the passenger it was scheduled for.
  void step(int generation) {
    if (generation != generation_) return;
    DisplayObject* p = sprite(person_);
    if (p == nullptr) return;
    p->x += kWalkOutStep;
    tappable_ = false;
  }

  void checkPeople() {
    if (clicked_ || !tappable_) return;
    if (illegal()) {
      correct();
    } else {
      wrong();
    }
    clicked_ = true;
  }

  void exitPeople() {
    if (!clicked_) {
      if (illegal()) wrong();
      else correct();
    }
    showScore();
    showBadges();
  }

  void correct() {
    judgeCorrect();
    cue(DrawHint::Cue::Right);
    if (!member().comboLabel.empty()) {
      std::string text = "+";
      text += std::to_string(state().combo);
      text += '!';
      setText(member().comboLabel, text);
      show(member().comboLabel);
    }
  }

  void wrong() {
    judgeWrong();
    cue(DrawHint::Cue::Wrong);
    hideCombo();
  }

  // Drawing only: a check or cross flashes on the judged passenger.
  void cue(DrawHint::Cue c) {
    if (DisplayObject* p = sprite(person_)) p->hint.mark(c, std::min(p->x, kStageWidth - 60.0), p->top() + 60);
  }

  void hideCombo() {
    if (!member().comboLabel.empty()) hide(member().comboLabel);
  }

  const WalkthroughMember& walk_;
  std::vector<std::string> people_;
  int randomP_ = 0;
  bool clicked_ = false;
  bool tappable_ = false;
  int generation_ = 0;
  ObjectId person_ = 0;
  UpdateId movement_ = 0;
};

template <std::size_t I>
std::unique_ptr<Scene> makeWalkthrough(SceneHost& host) {
  static_assert(I < kWalkthroughMembers.size());
  return makeStageOf<Walkthrough>(host, kWalkthroughMembers[I]);
}

}  // namespace

std::unique_ptr<Scene> makeChinaWalkthrough(SceneHost& host) { return makeWalkthrough<0>(host); }
std::unique_ptr<Scene> makePhilippinesWalkthrough(SceneHost& host) { return makeWalkthrough<1>(host); }
std::unique_ptr<Scene> makeDubaiWalkthrough(SceneHost& host) { return makeWalkthrough<2>(host); }

}  // namespace vh

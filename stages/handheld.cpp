#include "stages/handheld.hpp"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "data/game_database.hpp"
#include "platform/core/platform.hpp"
#include "play/scene.hpp"
#include "stages/handheld_members.hpp"
#include "stages/stage_factory.hpp"
#include "stages/stage_round.hpp"

namespace vh {

namespace {

constexpr NeededObjects kOwnObjects{"traytime"};
constexpr std::string_view kTrayTimeLabel = kOwnObjects["traytime"];
constexpr int kTrayTicks = 30;  // a tray's timer never needs more

// One tray on screen with its own timer and seconds counter. Its handlers
// see only this record, so a late tick of an old tray cannot touch the next.
struct Tray {
  ObjectId sprite = 0;
  TimerId timer = 0;
  int index = 0;
  int seconds = 1;
  bool dropCheck = true;      // checked on every release until it is sorted or expires
  bool stopDragging = false;  // attached by a press, detached by the release after it
};

class Handheld : public Scene {
 public:
  static constexpr auto objectsOf(const HandheldMember&) { return kOwnObjects; }

  Handheld(SceneHost& host, const StageMember& member, const HandheldMember& hand)
      : Scene(host), stage_(kit(), member, {[this] { startPlay(); }, [] {}}), hand_(hand) {
    for (int i = 1; i <= kLegalTrays; ++i) trays_.push_back(std::string(kLegalTrayPrefix) + std::to_string(i));
    for (int i = 1; i <= kIllegalTrays; ++i) trays_.push_back(std::string(kIllegalTrayPrefix) + std::to_string(i));
  }

  void setUp() override {
    stage_.setUp();
    if (hand_.resetsCombo) state().combo = 0;
  }

  std::optional<std::string> field(std::string_view name) const override {
    if (auto value = stage_.field(name)) return value;
    if (name == hand_.trayIndexField) return tray_ ? std::to_string(tray_->index) : "0";
    if (name == hand_.trayListField) return std::to_string(trays_.size());
    if (name == hand_.traySecondsField) return tray_ ? std::to_string(tray_->seconds) : "0";
    if (name == hand_.resultField) return stage_.field("result");
    if (name == "trays") return std::to_string(spawned_);
    if (name == "dragging") return tray_ && tray_->stopDragging ? "true" : "false";
    return std::nullopt;
  }

 private:
  void startPlay() {
    stage_.round().startClock();
    spawnTray();
  }

  // The next tray, or the end of the stage.
  void spawnTray() {
    if (!stage_.round().playGoesOn()) return;
    auto t = std::make_shared<Tray>();
    t->index = platform().random.belowN(static_cast<int>(trays_.size()));
    t->sprite = addSprite(trays_[static_cast<std::size_t>(t->index)], kTrayX, kTrayY);
    t->timer = every(1000, kTrayTicks, [this, t] { trayTick(*t); });
    setText(kTrayTimeLabel, std::to_string(hand_.trayTime));
    DisplayObject* o = sprite(t->sprite);
    attachPress(*o, t);
    o->input.release = [this, t] { released(t); };
    tray_ = t;
    ++spawned_;
  }

  void attachPress(DisplayObject& o, const std::shared_ptr<Tray>& t) {
    o.input.press = [this, t] { startDragging(t); };
  }

  void startDragging(const std::shared_ptr<Tray>& t) {
    if (DisplayObject* o = sprite(t->sprite)) o->input.press = nullptr;
    t->stopDragging = true;
    platform().input.startDrag(t->sprite);
  }

  // The drop check comes first, then the end of the drag.
  void released(const std::shared_ptr<Tray>& t) {
    if (t->dropCheck) checkPos(*t);
    if (t->stopDragging) stopDragging(t);
  }

  void stopDragging(const std::shared_ptr<Tray>& t) {
    platform().input.stopDrag();
    if (DisplayObject* o = sprite(t->sprite)) attachPress(*o, t);
    t->stopDragging = false;
  }

  void checkPos(Tray& t) {
    const DisplayObject* o = sprite(t.sprite);
    if (o == nullptr) return;
    const bool legal = t.index < kLegalTrays;
    bool right = false;
    if (hand_.goodBin.contains(o->x, o->y)) right = legal;
    else if (hand_.badBin.contains(o->x, o->y)) right = !legal;
    else return;  // dropped beside the bins: it lies there and can be picked up again
    cue(*o, right);
    const SceneKit::Point at{o->x, o->y};
    if (right) correctSort(legal, at);
    else wrongSort(at);
    takeAway(t);
    spawnTray();
  }

  void correctSort(bool legalInGoodBin, SceneKit::Point at) {
    log("correct!");
    play("correct", 0, 0);
    stage_.round().judge({.comboAsPoints = hand_.legalAddsCombo && legalInGoodBin, .at = at});
    stage_.runes().roll();
  }

  // Drawing only: a check or cross where the tray was dropped. The tray
  // clock carries it, as the tray itself is taken away at once.
  void cue(const DisplayObject& tray, bool right) {
    object(std::string(kTrayTimeLabel)).hint.mark(right ? DrawHint::Cue::Right : DrawHint::Cue::Wrong, tray.x, tray.y);
  }

  void wrongSort(SceneKit::Point at) {
    log("wrong!");
    loseALife(at);
  }

  void loseALife(std::optional<SceneKit::Point> at) {
    play("buzzer", 0, 0);
    stage_.round().judge({.verdict = Call::Verdict::Wrong, .at = at});
  }

  void takeAway(Tray& t) {
    // A tray taken away while held lets go of the pointer at once.
    if (t.stopDragging) {
      platform().input.stopDrag();
      t.stopDragging = false;
    }
    t.dropCheck = false;
    removeSprite(t.sprite);
    detachTimer(t.timer);
  }

  void trayTick(Tray& t) {
    if (t.seconds == hand_.trayTime) expire(t);
    t.seconds += 1;
    // After the expiry this is 0, so the next tray's first number stays.
    const int left = hand_.trayTime + 1 - t.seconds;
    if (left != 0) setText(kTrayTimeLabel, std::to_string(left));
  }

  // Also while it is being dragged. A tray already gone has nowhere to draw the call.
  void expire(Tray& t) {
    std::optional<SceneKit::Point> at;
    if (DisplayObject* o = sprite(t.sprite)) {
      o->input.press = nullptr;
      cue(*o, false);
      at = SceneKit::Point{o->x, o->y};
    }
    takeAway(t);
    log("TRAY EXPIRED!");
    loseALife(at);
    log("lives:" + std::to_string(state().lives));
    spawnTray();
  }

  StageRound stage_;
  const HandheldMember& hand_;
  std::vector<std::string> trays_;
  std::shared_ptr<Tray> tray_;  // the latest tray
  int spawned_ = 0;
};

}  // namespace

std::unique_ptr<Scene> makeChinaHandheld(SceneHost& host) { return makeStageOf<Handheld, kHandheldMembers, 0>(host); }
std::unique_ptr<Scene> makePhilippinesHandheld(SceneHost& host) { return makeStageOf<Handheld, kHandheldMembers, 1>(host); }
std::unique_ptr<Scene> makeDubaiHandheld(SceneHost& host) { return makeStageOf<Handheld, kHandheldMembers, 2>(host); }
std::span<const std::string_view> chinaHandheldObjects() { return stageObjectsOf<Handheld, kHandheldMembers, 0>(); }
std::span<const std::string_view> philippinesHandheldObjects() { return stageObjectsOf<Handheld, kHandheldMembers, 1>(); }
std::span<const std::string_view> dubaiHandheldObjects() { return stageObjectsOf<Handheld, kHandheldMembers, 2>(); }

}  // namespace vh

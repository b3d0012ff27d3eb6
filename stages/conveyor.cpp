#include "stages/conveyor.hpp"

#include <array>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "data/game_database.hpp"
#include "platform/core/platform.hpp"
#include "play/scene.hpp"
#include "platform/core/stage.hpp"
#include "stages/conveyor_members.hpp"
#include "stages/stage_factory.hpp"
#include "stages/stage_round.hpp"

namespace vh {

namespace {

constexpr int kItemsPerKind = 18;  // legal items first, then as many illegal ones
constexpr double kSpawnY = 150;
constexpr double kRunOffY = kStageHeight + 50;
constexpr double kBeltStep = 5;
constexpr double kBeltTop = 365;
constexpr double kBeltWrapY = kStageHeight - 200;
constexpr std::int64_t kSpawnEveryMs = 1000;

class Conveyor : public Scene {
 public:
  static constexpr NeededObjects<1> objectsOf(const ConveyorMember& con) { return {{con.belt}}; }

  Conveyor(SceneHost& host, const StageMember& member, const ConveyorMember& con)
      : Scene(host), stage_(kit(), member, {[this] { startPlay(); }, [this] { stopPlay(); }}), con_(con) {}

  void setUp() override {
    onFrame([this] { moveConveyor(); });  // the belt runs from entry to the end of the scene
    notes_.clear();
    for (int i = 1; i <= kItemsPerKind; ++i) notes_.push_back("Legal_Con" + std::to_string(i));
    for (int i = 1; i <= kItemsPerKind; ++i) notes_.push_back("Illegal_Con" + std::to_string(i));
    // The frame makes the clock timer first, so on a shared tick the clock counts before the spawn.
    stage_.setUp();
    container_.clear();
    pos_ = {static_cast<int>(kStageWidth / 3.0 - 180), static_cast<int>(kStageWidth / 2.0),
            static_cast<int>(kStageWidth / 3.0 * 2 + 180)};
    spawnTimer_ = every(kSpawnEveryMs, Scheduler::kUnlimited, [this] { timerHandler(); }, false);
  }

  std::optional<std::string> field(std::string_view name) const override {
    if (auto value = stage_.field(name)) return value;
    const std::string p(con_.rollPrefix);
    if (name == con_.notesField) return std::to_string(notes_.size());
    if (name == con_.containerField) return containerText();
    if (name == con_.resultField) return stage_.field("result");
    const std::array<std::pair<std::string, int>, 7> values = {{{p + "pos1", pos_[0]},
                                                                 {p + "pos2", pos_[1]},
                                                                 {p + "pos3", pos_[2]},
                                                                 {p + "rsn", secondBagRoll_},
                                                                 {p + "rpos", lane_},
                                                                 {p + "spawn", item_},
                                                                 {p + "rtemp", firstLane_}}};
    for (const auto& [key, value] : values) {
      if (name == key) return std::to_string(value);
    }
    if (name == "bags") return std::to_string(motions_.size());
    return std::nullopt;
  }

 private:
  void startPlay() {
    round().startClock();
    startTimer(spawnTimer_);
  }

  void stopPlay() { detachTimer(spawnTimer_); }

  Round& round() { return stage_.round(); }

  static bool legal(int item) { return item < kItemsPerKind; }

  void moveConveyor() {
    DisplayObject& belt = object(con_.belt);
    belt.y += kBeltStep;
    if (belt.y >= kBeltWrapY) belt.y = kBeltTop;
  }

  // Whether play goes on is asked with every spawn tick.
  void timerHandler() {
    if (round().playGoesOn()) spawnNote();
  }

  void spawnNote() {
    RandomSource& random = platform().random;
    secondBagRoll_ = random.fromOneTo(3);
    item_ = random.belowN(static_cast<int>(notes_.size()));
    lane_ = random.fromOneTo(3);
    placeBag(item_, lane_);
    if (!con_.secondBagOn[static_cast<std::size_t>(secondBagRoll_ - 1)]) return;
    // The second bag takes one of the two other lanes, lower lane first.
    firstLane_ = lane_;
    const int other = random.fromOneTo(2);
    lane_ = other < firstLane_ ? other : other + 1;
    item_ = random.belowN(static_cast<int>(notes_.size()));
    placeBag(item_, lane_);
  }

  void placeBag(int item, int lane) {
    const ObjectId bag = addSprite(notes_[static_cast<std::size_t>(item)], pos_[static_cast<std::size_t>(lane - 1)],
                                   kSpawnY);
    container_.emplace_back(bag, item);
    DisplayObject* o = sprite(bag);
    o->input.answersAtPress = true;  // it moves: it answers at the press
    o->input.tap = checkNote(bag, item);
    motions_[bag] = onFrame([this, bag, item] { moveNote(bag, item); });
  }

  void moveNote(ObjectId bag, int item) {
    // A bag is never judged once the lives have run out, not even a second
    // bag reaching the bottom in the frame the last life went.
    DisplayObject* o = state().lives > 0 ? sprite(bag) : nullptr;
    if (o != nullptr) {
      o->y += con_.bagStep;
      if (o->y >= kRunOffY) {
        const SceneKit::Point at = cue(*o, legal(item));
        if (legal(item)) correct("Good item passed!", at);
        else wrong(con_.illegalPassedLoss, "Bad item passed!", at);
        leaveContainer(bag);
        takeOff(bag);
      }
    }
    // Once the lives are gone the belt empties without judgement.
    if (state().lives <= 0) {
      stage_.tally().endDoubleScore();
      takeOff(bag);
    }
  }

  // The tap handler of a bag with that item.
  std::function<void()> checkNote(ObjectId bag, int item) {
    return [this, bag, item] {
      // Out of lives, the bag waits for its next frame to be taken off unjudged.
      if (!motions_.contains(bag) || state().lives <= 0) return;
      std::optional<SceneKit::Point> at;
      if (const DisplayObject* o = sprite(bag)) at = cue(*o, !legal(item));
      if (legal(item)) wrong(con_.legalTappedLoss, "Bad item clicked!", at);
      else correct("Good item passed!", at);
      leaveContainer(bag);
      log(containerText());
      takeOff(bag);
    };
  }

  // The conveyor scores, then rolls for a rune.
  void correct(const char* line, std::optional<SceneKit::Point> at) {
    log(line);
    play("correct", 0, 0);
    round().judge({.verdict = Call::Verdict::Right, .at = at});
    stage_.runes().roll();
  }

  // Its own losses, and no floor: the score may go below 0. Over the results
  // a bag still on the belt costs points but never a life: the result stands,
  // and a cleared stage must not hand the next game no lives at all.
  void wrong(int loss, const char* line, std::optional<SceneKit::Point> at) {
    log(line);
    play("buzzer", 0, 0);
    round().judge({.verdict = Call::Verdict::Wrong,
                   .loss = {.points = loss, .floorAtZero = false, .costsLife = !round().inResults()},
                   .at = at});
  }

  // Drawing only: a check or cross where the bag was judged, which is where
  // its points rise. The belt carries the mark, as the bag itself is taken
  // off at once.
  SceneKit::Point cue(const DisplayObject& bag, bool right) {
    object(con_.belt).hint.mark(right ? DrawHint::Cue::Right : DrawHint::Cue::Wrong, bag.x, bag.y);
    return {bag.x, bag.y};
  }

  // A bag takes its own entry out, even if another bag holds the same item.
  void leaveContainer(ObjectId bag) {
    std::erase_if(container_, [bag](const auto& entry) { return entry.first == bag; });
  }

  void takeOff(ObjectId bag) {
    auto it = motions_.find(bag);
    if (it == motions_.end()) return;  // already off the belt
    detachFrame(it->second);
    motions_.erase(it);
    if (DisplayObject* o = sprite(bag)) o->input.tap = nullptr;
    removeSprite(bag);
  }

  std::string containerText() const {
    std::string text;
    for (const auto& [bag, item] : container_) {
      if (!text.empty()) text += ',';
      text += std::to_string(item);
    }
    return text;
  }

  StageRound stage_;
  const ConveyorMember& con_;
  std::vector<std::string> notes_;
  std::vector<std::pair<ObjectId, int>> container_;  // bag and item, in spawn order
  std::map<ObjectId, UpdateId> motions_;             // bags on the belt
  std::array<int, 3> pos_{};
  // The last spawn tick's draws: the roll for a second bag (1..3), the
  // latest bag's item and lane (1..3), and the first bag's lane when a second came.
  int secondBagRoll_ = 0, lane_ = 0, item_ = 0, firstLane_ = 0;
  TimerId spawnTimer_ = 0;
};

}  // namespace

std::unique_ptr<Scene> makeChinaConveyor(SceneHost& host) { return makeStageOf<Conveyor, kConveyorMembers, 0>(host); }
std::unique_ptr<Scene> makePhilippinesConveyor(SceneHost& host) { return makeStageOf<Conveyor, kConveyorMembers, 1>(host); }
std::unique_ptr<Scene> makeDubaiConveyor(SceneHost& host) { return makeStageOf<Conveyor, kConveyorMembers, 2>(host); }
std::span<const std::string_view> chinaConveyorObjects() { return stageObjectsOf<Conveyor, kConveyorMembers, 0>(); }
std::span<const std::string_view> philippinesConveyorObjects() { return stageObjectsOf<Conveyor, kConveyorMembers, 1>(); }
std::span<const std::string_view> dubaiConveyorObjects() { return stageObjectsOf<Conveyor, kConveyorMembers, 2>(); }

}  // namespace vh

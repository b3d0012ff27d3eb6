/*
 * Produces the input records of one frame at a time from what the game shows. next() notices a
 * change of scene, then hands over to play() if the scene has a "result" field and to menus() if
 * not; both append to out_ through the gesture helpers. Every decision draws from the one
 * generator chance_, so adding, dropping or reordering a draw changes all that follows for the
 * same seed.
 */
#include "tools/replay/arcade_bot.hpp"

#include "bosses/boss_members.hpp"
#include "stages/handheld_members.hpp"

namespace vh {

namespace {

constexpr int kMenuPause = 40;           // frames a player looks at a menu before pressing
// Rolled anew each frame the object is in view: at 0.07 a tap comes after about 14 frames on
// average, at 0.0015 after about 667.
constexpr double kTapRight = 0.07;       // per frame, an illegal thing seen is tapped
constexpr double kTapWrong = 0.0015;     // per frame, a legal one is tapped by mistake
constexpr double kTakeRune = 0.03;
constexpr double kHitBoss = 0.3;
constexpr double kTapBomb = 0.05;
constexpr double kSortWrong = 0.12;

// substr() stops at the end of a shorter string, so a name shorter than the prefix simply does not
// match.
bool startsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

}  // namespace

void ArcadeBot::gesture(double x, double y) {
  out_.push_back({.kind = InputRecord::Kind::Press, .x = x, .y = y});
  out_.push_back({.kind = InputRecord::Kind::Release, .x = x, .y = y});
}

void ArcadeBot::drag(double fromX, double fromY, double toX, double toY) {
  out_.push_back({.kind = InputRecord::Kind::Press, .x = fromX, .y = fromY});
  out_.push_back({.kind = InputRecord::Kind::Move, .x = toX, .y = toY});
  out_.push_back({.kind = InputRecord::Kind::Release, .x = toX, .y = toY});
}

// False when the object is absent or hidden, which lets play() fall back from one button to
// another. menus() ignores the answer and goes on.
bool ArcadeBot::pressNamed(const HeadlessGame& driver, const std::string& name) {
  const DisplayObject* o = driver.find(name);
  if (o == nullptr || !o->visible) return false;
  gesture(o->x, o->y);
  return true;
}

std::vector<InputRecord> ArcadeBot::next(const HeadlessGame& driver, std::int64_t frame) {
  out_.clear();
  const std::string& scene = driver.game().sceneName();
  // The frame count, the menu step and the sorting plans belong to one visit to a scene, so all
  // start over together.
  if (scene != scene_) {
    scene_ = scene;
    framesInScene_ = 0;
    step_ = 0;
    sortAt_.clear();
  }
  ++framesInScene_;
  const bool playing = driver.game().scene()->field("result").has_value();
  if (playing) play(driver, frame);
  else menus(driver);
  return out_;
}

// Each menu on the way to a new arcade run, pressed after a look.
void ArcadeBot::menus(const HeadlessGame& driver) {
  // Acts at frames 40, 50, 60 and so on of the visit. In Character Selection that means officer at
  // 40, name field at 50, text at 60, perhaps an erase at 70, and "btn_next" from 80 on.
  if (framesInScene_ < kMenuPause || framesInScene_ % 10 != 0) return;
  if (scene_ == "Main Menu") {
    pressNamed(driver, "btn_arcade");
  } else if (scene_ == "Character Selection") {
    // An officer, a name typed in, then on.
    if (step_ == 0) pressNamed(driver, "btn_officer" + std::to_string(between(1, 4)));
    if (step_ == 1) pressNamed(driver, "input_name");
    if (step_ == 2) out_.push_back({.kind = InputRecord::Kind::Text, .text = "Bot" + std::to_string(++runs_)});
    if (step_ == 3 && roll(0.5)) out_.push_back({.kind = InputRecord::Kind::Erase});
    if (step_ >= 4) pressNamed(driver, "btn_next");
    // Moves on whether or not the button was found; from step 4 on, "btn_next" is tried again
    // every 10 frames until the scene changes.
    ++step_;
  } else if (scene_ == "Arcade") {
    pressNamed(driver, "arcade_btnGo");
  } else if (scene_ == "Arcade_High_Scores") {
    pressNamed(driver, "arcadehs_home_btn");
  } else if (scene_ == "Illegal_Items_Arcade") {
    pressNamed(driver, "btnGo");
  }
}

void ArcadeBot::play(const HeadlessGame& driver, std::int64_t frame) {
  const std::optional<std::string> result = driver.game().scene()->field("result");
  if (result && !result->empty()) {
    // The overlay fades in; then on, or home after a loss.
    if (framesInScene_ % 45 == 0 && !pressNamed(driver, "go")) pressNamed(driver, "homebtn");
    return;
  }
  const BossMember* boss = bossRowOf(scene_);
  const HandheldMember* hand = handheldRowOf(scene_);
  for (const DisplayObject* o : driver.platform().display.objects()) {
    if (!o->visible || !o->name.empty()) continue;
    const std::string& c = o->assetClass;
    if (hand && (startsWith(c, kLegalTrayPrefix) || startsWith(c, kIllegalTrayPrefix))) {
      // A tray first seen at frame 100 with a draw of 25 is due at 125. The entry is kept
      // afterwards, so its frame no longer matches and the tray is not dragged again. The draw is
      // made on every frame, even when the tray already has its entry and the number is discarded.
      auto [it, fresh] = sortAt_.try_emplace(o->id, frame + between(12, 70));
      if (fresh || it->second != frame) continue;
      // The inequality flips the choice on a mistake: a legal tray goes to the good bin unless the
      // roll succeeds, an illegal one only if it does.
      const bool good = startsWith(c, kLegalTrayPrefix) != roll(kSortWrong);
      const DropRect& bin = good ? hand->goodBin : hand->badBin;
      drag(o->x, o->y, (bin.left + bin.right) / 2, (bin.top + bin.bottom) / 2);
    } else if (boss && c == boss->bossClass) {
      if (roll(kHitBoss)) gesture(o->x, o->y);
    } else if (c == kBombClass) {
      if (roll(kTapBomb)) gesture(o->x, o->y);
    } else if (startsWith(c, "pu")) {
      if (roll(kTakeRune)) gesture(o->x, o->y);
    } else if (startsWith(c, "Illegal")) {
      if (roll(kTapRight)) gesture(o->x, o->y);
    } else if (startsWith(c, "Legal")) {
      if (roll(kTapWrong)) gesture(o->x, o->y);
    }
  }
}

}  // namespace vh

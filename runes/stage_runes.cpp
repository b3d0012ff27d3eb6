/*
 * Rolls for a rune, floats it in from a corner and pays out its gift when tapped. A lucky roll
 * leads to release, which draws corner and kind and hands RunesOnScreen two callbacks: move runs
 * each frame until the rune crosses the far edge or lives run out, and collect applies the gift.
 * Lives, combo and score sit in the shared GameState, while the double-score flag belongs to the
 * stage and is cleared by a one-second timer.
 */
#include "runes/stage_runes.hpp"

#include <memory>
#include <string>

#include "data/game_database.hpp"
#include "platform/platform.hpp"
#include "play/scene.hpp"
#include "platform/stage.hpp"
#include "stages/stage_frame.hpp"

namespace vh {

namespace {

constexpr int kReleaseAtMost = 5;  // of 100
constexpr int kDoubleScoreTicks = 15;
constexpr int kDoubleScoreEndsAt = 15;  // the counter value that ends it (14 s)
constexpr int kExtraSeconds = 15;
constexpr double kEdge = 50;

struct Corner {
  double x, y;
  int direction;  // +1 down, -1 up
};

constexpr Corner kCorners[] = {
    {kStageWidth / 4.0, -kEdge, +1},
    {3 * kStageWidth / 4.0, -kEdge, +1},
    {3 * kStageWidth / 4.0, kStageHeight + kEdge, -1},
    {kStageWidth / 4.0, kStageHeight + kEdge, -1},
};

// Indexed by Kind, which starts at 1, so slot 0 is never used.
constexpr const char* kRuneClass[] = {"", "pu1", "pu3", "pu4"};

}  // namespace

void StageRunes::roll() {
  lastRoll_ = stage_.platform().random.fromOneTo(100);
  if (lastRoll_ > kReleaseAtMost) return;
  release();
}

void StageRunes::release() {
  stage_.log("Runes spawned!");
  RandomSource& random = stage_.platform().random;
  const int corner = random.fromOneTo(4);
  int kind = random.fromOneTo(3);
  // A kind that would change nothing becomes Time: with three lives and double score running, all
  // three draws give Time.
  if (kind == DoubleScore && stage_.doubleScore() == 1) kind = Time;
  if (stage_.state().lives == 3 && kind == Life) kind = Time;
  stage_.log(std::to_string(kind) + " spawned!");

  const Corner& c = kCorners[corner - 1];
  onScreen_.release(
      kRuneClass[kind], c.x, c.y, [this, kind](ObjectId rune) { collect(rune, kind); },
      [this, corner](ObjectId rune) { move(rune, corner); });
}

void StageRunes::move(ObjectId rune, int corner) {
  DisplayObject* o = stage_.sprite(rune);
  if (o == nullptr) return;
  if (stage_.state().lives <= 0) {
    onScreen_.take(rune);
    return;
  }
  RandomSource& random = stage_.platform().random;
  const int drift = random.fromOneTo(10);
  const int side = random.fromOneTo(2);
  const Corner& c = kCorners[corner - 1];
  o->y += c.direction * stage_.member().runeSpeed;
  o->x += side == 1 ? -drift : drift;
  // A rune leaves by the edge opposite its entry, kEdge beyond the stage; sideways drift doesn't
  // end it.
  const bool gone = c.direction > 0 ? o->y > kStageHeight + kEdge : o->y < -kEdge;
  if (gone) {
    onScreen_.take(rune);
    stage_.log("PU GONE! " + std::to_string(corner));
  }
}

void StageRunes::collect(ObjectId rune, int kind) {
  if (!onScreen_.contains(rune)) return;  // already gone
  GameState& s = stage_.state();
  switch (kind) {
    case Life:
      if (s.lives <= 2) s.lives += 1;
      stage_.showBadges();
      if (s.combo < 99) ++s.combo;
      addBonus(stage_.doubleScore() == 1);
      break;
    case DoubleScore:
      if (s.combo < 99) ++s.combo;
      // The bonus is added here and again below, which doubles it: combo 10 becomes 11 and the
      // score gains 61 + 61 = 122.
      s.score += 50 + s.combo;
      stage_.doubleScore() = 1;
      stage_.show("MCdscore_status");
      startDoubleScorePeriod();
      s.score += 50 + s.combo;
      break;
    default:
      stage_.stageClock() += kExtraSeconds;
      stage_.showClock();
      if (s.combo < 99) ++s.combo;
      addBonus(stage_.doubleScore() == 1);
      break;
  }
  stage_.showScore();
  onScreen_.take(rune);
}

void StageRunes::addBonus(bool doubled) {
  GameState& s = stage_.state();
  s.score += (50 + s.combo) * (doubled ? 2 : 1);
}

void StageRunes::startDoubleScorePeriod() {
  // The counter starts at 1 and reaches 15 on the 14th tick, before the 15-tick limit. Both values
  // are shared because the callback outlives this call and needs the timer's id, known only once
  // every returns.
  auto counter = std::make_shared<int>(1);
  auto timer = std::make_shared<TimerId>(0);
  *timer = stage_.every(1000, kDoubleScoreTicks, [this, counter, timer] {
    stage_.log("Seconds elapsed: " + std::to_string(*counter));
    *counter += 1;
    if (*counter == kDoubleScoreEndsAt) {
      stage_.doubleScore() = 0;
      stage_.hide("MCdscore_status");
      stage_.log("SCORE TIMED: " + std::to_string(*counter));
      stage_.detachTimer(*timer);
      return;
    }
    if (stage_.state().lives <= 0) {
      stage_.doubleScore() = 0;
      stage_.detachTimer(*timer);
    }
  });
}

}  // namespace vh

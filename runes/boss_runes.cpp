/*
 * Runs the power-ups of a boss fight on the fight's own fields: roll() may release a rune,
 * onScreen_ carries it with its collect and move callbacks, and collect() changes lives, score,
 * clock or flags. Timed kinds set a flag that startPeriod() clears again. Runes and periods both
 * end early once currentHP is down to 0, whatever the lives are.
 */
#include "runes/boss_runes.hpp"

#include <memory>
#include <string>

#include "data/game_database.hpp"
#include "platform/platform.hpp"
#include "play/scene.hpp"
#include "bosses/boss_fight.hpp"
#include "platform/stage.hpp"

namespace vh {

BossRunes::BossRunes(BossFight& fight) : fight_(fight), onScreen_(fight) {}

namespace {

constexpr int kReleaseAtMost = 2;  // of 100
constexpr int kPeriodTicks = 15;
constexpr int kPeriodEndsAt = 15;  // the counter value that ends it (14 s)
constexpr int kExtraSeconds = 15;
constexpr double kSpeed = 25;
constexpr double kEdge = 50;
constexpr double kW = kStageWidth;
constexpr double kH = kStageHeight;

// The middles of the four edges, 50 px outside, and the way across.
struct Side {
  double x, y;
  double dx, dy;  // per frame
};

// Indexed by side - 1; pastFarEdge() numbers the sides in the same order, so the two must change
// together.
constexpr Side kSides[] = {
    {-kEdge, kH / 2, +kSpeed, 0},      // from the left
    {kW / 2, -kEdge, 0, +kSpeed},      // from the top
    {kW + kEdge, kH / 2, -kSpeed, 0},  // from the right
    {kW / 2, kH + kEdge, 0, -kSpeed},  // from the bottom
};

// Kinds are drawn from 1 to 4, so the first entry only fills index 0.
constexpr const char* kRuneClass[] = {"", "pu1", "pu2", "pu3", "pu4"};

bool pastFarEdge(const DisplayObject& o, int side) {
  switch (side) {
    case 1: return o.x > kW + kEdge;
    case 2: return o.y > kH + kEdge;
    case 3: return o.x < -kEdge;
    default: return o.y < -kEdge;
  }
}

}  // namespace

bool BossRunes::healthGone() const { return fight_.fields().currentHP <= 0; }

void BossRunes::roll() {
  BossFields& f = fight_.fields();
  // The roll is kept in the fight's fields even when it releases nothing; only 1 and 2 release a
  // rune.
  f.chance = fight_.platform().random.fromOneTo(100);
  if (f.chance > kReleaseAtMost) return;
  release();
}

void BossRunes::release() {
  fight_.log("Runes spawned!");
  RandomSource& random = fight_.platform().random;
  const BossFields& f = fight_.fields();
  const int side = random.fromOneTo(4);
  int kind = random.fromOneTo(4);
  // A rune that would change nothing now becomes Time. This is checked at release only, so two
  // runes of one kind can still float together and both be collected.
  if (kind == DoubleDamage && f.ddamage_status == 1) kind = Time;
  if (kind == DoubleScore && f.dscore_status == 1) kind = Time;
  if (fight_.state().lives == 3 && kind == Life) kind = Time;
  fight_.log(std::to_string(kind) + " spawned!");

  const Side& s = kSides[side - 1];
  onScreen_.release(
      kRuneClass[kind], s.x, s.y, [this, kind](ObjectId rune) { collect(rune, kind); },
      [this, side](ObjectId rune) { move(rune, side); });
}

void BossRunes::move(ObjectId rune, int side) {
  DisplayObject* o = fight_.sprite(rune);
  if (o == nullptr) return;
  // Checked before moving, so remaining runes vanish on their next frame after the health runs
  // out.
  if (healthGone()) {
    onScreen_.take(rune);
    return;
  }
  RandomSource& random = fight_.platform().random;
  const int drift = random.fromOneTo(10);
  const int way = random.fromOneTo(2) == 1 ? -1 : +1;  // up or left, else down or right
  const Side& s = kSides[side - 1];
  o->x += s.dx;
  o->y += s.dy;
  // Each side travels along one axis and the drift of 1 to 10 px goes on the other, so it never
  // delays the crossing.
  if (s.dx != 0) o->y += way * drift;
  else o->x += way * drift;
  if (pastFarEdge(*o, side)) {
    onScreen_.take(rune);
    fight_.log("PU GONE! " + std::to_string(side));
  }
}

// Expects the combo to be raised first: from combo 4 a rune makes it 5 and adds 55, or 110 while
// double score runs.
void BossRunes::addBonus() {
  GameState& s = fight_.state();
  s.score += (50 + s.combo) * (fight_.fields().dscore_status == 1 ? 2 : 1);
}

void BossRunes::collect(ObjectId rune, int kind) {
  if (!onScreen_.contains(rune)) return;  // already gone
  GameState& s = fight_.state();
  BossFields& f = fight_.fields();
  switch (kind) {
    case Life:
      // Lives may have been refilled since the release; the bonus is paid even when no life is
      // added.
      if (s.lives <= 2) s.lives += 1;
      fight_.showBadges();
      if (s.combo < 99) ++s.combo;
      addBonus();
      break;
    case DoubleDamage:
      if (s.combo < 99) ++s.combo;
      addBonus();
      f.ddamage_status = 1;
      fight_.show("MCddamage_status");
      startPeriod(DoubleDamage);
      break;
    case DoubleScore:
      // Always twice the bonus: once before the flag is on, once after.
      if (s.combo < 99) ++s.combo;
      s.score += 50 + s.combo;
      f.dscore_status = 1;
      fight_.show("MCdscore_status");
      startPeriod(DoubleScore);
      // Both halves skip addBonus(), which would double again once the flag is on: at combo 5 they
      // add 55 + 55 = 110.
      s.score += 50 + s.combo;
      break;
    default:
      // Collecting Time extends the fight's clock at once, and the display is refreshed with it.
      f.StageTimer_boss += kExtraSeconds;
      fight_.showBossClock();
      if (s.combo < 99) ++s.combo;
      addBonus();
      break;
  }
  fight_.showScore();
  onScreen_.take(rune);
}

void BossRunes::startPeriod(Kind kind) {
  auto counter = std::make_shared<int>(1);
  // Filled in after every() returns, so that the tick can detach its own timer.
  auto timer = std::make_shared<TimerId>(0);
  *timer = fight_.every(1000, kPeriodTicks, [this, kind, counter, timer] {
    BossFields& f = fight_.fields();
    // A reference, so that both ways out below clear the flag of this period's kind.
    int& flag = kind == DoubleDamage ? f.ddamage_status : f.dscore_status;
    fight_.log("Seconds elapsed: " + std::to_string(*counter));
    *counter += 1;
    if (*counter == kPeriodEndsAt) {
      // Periods do not stack: the first to end clears the flag.
      flag = 0;
      fight_.hide(kind == DoubleDamage ? "MCddamage_status" : "MCdscore_status");
      fight_.log((kind == DoubleDamage ? "DAMAGE TIMED: " : "SCORE TIMED: ") + std::to_string(*counter));
      fight_.detachTimer(*timer);
      return;
    }
    // Looked at once a second, so the flag can outlast the health by up to a second.
    if (healthGone()) {
      flag = 0;  // the indicator stays as it is
      fight_.detachTimer(*timer);
    }
  });
}

}  // namespace vh

/*
 * Rolls for a rune, floats it across the stage and pays out what it gives when picked up. A
 * winning roll makes a sprite with a pick-up handler and a per-frame motion, whose id is kept
 * under the sprite's id; that entry marks the rune as still there. Pick-up, passing the far side
 * and the end of the round all finish through the same removal. The two double kinds also start a
 * timed period, whose ticks later clear the flag.
 */
#include "play/runes.hpp"

#include <memory>
#include <string>

#include "platform/core/platform.hpp"
#include "play/frame_config.hpp"
#include "platform/core/stage.hpp"
#include "play/round.hpp"

namespace vh {

namespace {

constexpr int kBonus = 50;          // a rune's points, as a right call's award
constexpr int kPeriodTicks = 15;
constexpr int kPeriodEndsAt = 15;   // the counter value that ends it (14 s)
constexpr int kExtraSeconds = 15;
constexpr double kEdge = 50;
constexpr double kW = kStageWidth;
constexpr double kH = kStageHeight;

const char* classOf(RuneKind kind) {
  switch (kind) {
    case RuneKind::Life: return "pu1";
    case RuneKind::DoubleDamage: return "pu2";
    case RuneKind::DoubleScore: return "pu3";
    case RuneKind::Time: return "pu4";
  }
  return "pu4";
}

// Meant for the two double kinds only: any other kind would get the double-score name.
std::string_view indicatorOf(RuneKind kind) {
  return kind == RuneKind::DoubleDamage ? kRuneIndicators["MCddamage_status"] : kRuneIndicators["MCdscore_status"];
}

Feedback::Rune toldAs(RuneKind kind) {
  switch (kind) {
    case RuneKind::Life: return Feedback::Rune::Life;
    case RuneKind::DoubleDamage: return Feedback::Rune::DoubleDamage;
    case RuneKind::DoubleScore: return Feedback::Rune::DoubleScore;
    case RuneKind::Time: return Feedback::Rune::Time;
  }
  return Feedback::Rune::Time;
}

}  // namespace

// rules, tally and lastRoll are held by reference, so they must outlive this object.
Runes::Runes(SceneKit& kit, const RuneRules& rules, Tally& tally, int& lastRoll, double speed, bool answersTap,
             Round round)
    : kit_(kit),
      rules_(rules),
      tally_(tally),
      lastRoll_(lastRoll),
      speed_(speed),
      answersTap_(answersTap),
      round_(std::move(round)) {}

// Life and Time leave nothing running, so they are never active; a null flag means there is no
// double damage here.
bool Runes::active(RuneKind kind) const {
  if (kind == RuneKind::DoubleScore) return tally_.doubleScore();
  if (kind == RuneKind::DoubleDamage) return round_.doubleDamageOn != nullptr && *round_.doubleDamageOn;
  return false;
}

// The roll is kept even when it releases nothing. With releaseAtMost at 5, rolls 1 to 5 of 100
// release a rune, a 5% chance.
void Runes::roll() {
  lastRoll_ = kit_.platform().random.fromOneTo(100);
  if (lastRoll_ > rules_.releaseAtMost) return;
  release();
}

void Runes::release() {
  kit_.log("Runes spawned!");
  RandomSource& random = kit_.platform().random;
  const int entry = random.fromOneTo(4);
  // kindCount must be 1 to 4, as kinds holds four; number 1 picks kinds[0].
  int number = random.fromOneTo(static_cast<int>(rules_.kindCount));
  RuneKind kind = rules_.kinds[static_cast<std::size_t>(number - 1)];
  // A rune that would change nothing comes as more time instead.
  if (active(kind) || (kind == RuneKind::Life && tally_.lives() == Tally::kMostLives)) {
    kind = RuneKind::Time;
    number = static_cast<int>(rules_.kindCount);
  }
  kit_.log(std::to_string(number) + " spawned!");

  const double s = speed_;
  const Path corners[] = {{kW / 4, -kEdge, 0, +s}, {3 * kW / 4, -kEdge, 0, +s},
                          {3 * kW / 4, kH + kEdge, 0, -s}, {kW / 4, kH + kEdge, 0, -s}};
  const Path middles[] = {{-kEdge, kH / 2, +s, 0}, {kW / 2, -kEdge, 0, +s},
                          {kW + kEdge, kH / 2, -s, 0}, {kW / 2, kH + kEdge, 0, -s}};
  // With Corners and entry 3 the rune starts at three quarters of the width, 50 below the stage,
  // and moves up by speed_ each frame.
  const Path path = (rules_.entry == RuneEntry::Corners ? corners : middles)[entry - 1];

  const ObjectId rune = kit_.addSprite(classOf(kind), path.x, path.y);
  DisplayObject* o = kit_.sprite(rune);
  o->input.answersAtPress = true;  // it moves: it answers at the press
  o->hint.role = DrawHint::Role::Rune;
  auto onCollect = [this, rune, kind] { collect(rune, kind); };
  if (answersTap_) o->input.tap = onCollect;
  else o->input.click = onCollect;
  motions_[rune] = kit_.onFrame([this, rune, path, entry] { move(rune, path, entry); });
}

// Across the screen with a drift to one side each frame, until past the far edge.
void Runes::move(ObjectId rune, const Path& path, int entry) {
  DisplayObject* o = kit_.sprite(rune);
  if (o == nullptr) return;
  if (round_.over()) {
    take(rune);
    return;
  }
  RandomSource& random = kit_.platform().random;
  const int drift = random.fromOneTo(10);
  const int way = random.fromOneTo(2) == 1 ? -1 : +1;  // up or left, else down or right
  o->x += path.dx;
  o->y += path.dy;
  // The drift is across the line of travel and redrawn each frame, so it cannot carry the rune
  // forward or back.
  if (path.dx != 0) o->y += way * drift;
  else o->x += way * drift;
  const bool gone = path.dx > 0 ? o->x > kW + kEdge
                  : path.dx < 0 ? o->x < -kEdge
                  : path.dy > 0 ? o->y > kH + kEdge
                                : o->y < -kEdge;
  if (gone) {
    // path refers into the callback that take() detaches, so it must not be read afterwards; entry
    // is a copy.
    take(rune);
    kit_.log("PU GONE! " + std::to_string(entry));
  }
}

void Runes::collect(ObjectId rune, RuneKind kind) {
  if (!motions_.contains(rune)) return;  // already gone
  Feedback picked{.kind = Feedback::Kind::RunePicked, .rune = toldAs(kind)};
  if (const DisplayObject* o = kit_.sprite(rune)) {
    const SceneKit::Point touch = kit_.touchPointOn(*o);
    picked.x = touch.x, picked.y = touch.y;
  }
  switch (kind) {
    case RuneKind::Life:
      // The life is added first so that hudOf() later finds the badge of the new count: going from
      // 1 life to 2, it names badges[1].
      tally_.gainLife();
      round_.showBadges();
      tally_.bonus(kBonus);
      break;
    case RuneKind::DoubleDamage:
      // Rules that offer this kind need a non-null doubleDamageOn.
      tally_.bonus(kBonus);
      *round_.doubleDamageOn = true;
      kit_.show(indicatorOf(kind));
      startPeriod(kind);
      break;
    case RuneKind::DoubleScore:
      tally_.startDoubleScore(kBonus);
      kit_.show(indicatorOf(kind));
      startPeriod(kind);
      break;
    case RuneKind::Time:
      round_.addSeconds(kExtraSeconds);
      tally_.bonus(kBonus);
      break;
  }
  round_.showScore();
  take(rune);
  // Drawing only: a burst where it was picked up, and the value it changed pulses.
  const std::string_view changed = hudOf(kind);
  // has() is asked first because object() would log a missing name and answer with the scratch
  // object.
  if (!changed.empty() && kit_.has(changed)) picked.targets.push_back(kit_.object(changed).id);
  kit_.tell(std::move(picked));
}

std::string_view Runes::hudOf(RuneKind kind) {
  const vh::Round* round = kit_.round();
  switch (kind) {
    case RuneKind::Life: {
      // The heart that came back.
      const int lives = tally_.lives();
      if (round == nullptr || lives < 1 || lives > static_cast<int>(round->config().badges.size())) return {};
      return round->config().badges[static_cast<std::size_t>(lives - 1)];
    }
    case RuneKind::Time: return round != nullptr ? round->config().clockLabel : std::string_view{};
    case RuneKind::DoubleDamage:
    case RuneKind::DoubleScore: return indicatorOf(kind);
  }
  return {};
}

void Runes::startPeriod(RuneKind kind) {
  auto counter = std::make_shared<int>(1);
  // every() returns the id only after the callback is made, so the callback reads it from this
  // shared slot.
  auto timer = std::make_shared<TimerId>(0);
  *timer = kit_.every(1000, kPeriodTicks, [this, kind, counter, timer] {
    const auto end = [this, kind] {
      if (kind == RuneKind::DoubleDamage) *round_.doubleDamageOn = false;
      else tally_.endDoubleScore();
    };
    kit_.log("Seconds elapsed: " + std::to_string(*counter));
    *counter += 1;
    // The counter starts at 1 and is raised before this test, so it reaches 15 on the 14th
    // one-second tick, before the timer's 15 repeats run out.
    if (*counter == kPeriodEndsAt) {
      // Periods do not stack: the first to end clears the flag.
      end();
      kit_.hide(indicatorOf(kind));
      kit_.log((kind == RuneKind::DoubleDamage ? "DAMAGE TIMED: " : "SCORE TIMED: ") + std::to_string(*counter));
      kit_.detachTimer(*timer);
      return;
    }
    // Looked at only on a tick, so the flag can outlast the round by up to about a second.
    if (round_.over()) {
      end();  // the indicator stays as it is
      kit_.detachTimer(*timer);
    }
  });
}

// Erasing the entry makes a later collect() of the same rune return at once, so a rune pays only
// once.
void Runes::take(ObjectId rune) {
  auto it = motions_.find(rune);
  if (it != motions_.end()) {
    kit_.detachFrame(it->second);
    motions_.erase(it);
  }
  kit_.removeSprite(rune);
}

}  // namespace vh

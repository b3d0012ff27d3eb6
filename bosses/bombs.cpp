/*
 * Carries each boss bomb from its drop to its end. drop() puts the sprite up and hooks a flight
 * update, a one-second fuse and a tap handler to it, each holding only the bomb's id. Those
 * handlers look the id up in bombs_, the record of live bombs, and do nothing for one that is
 * gone. A tap, an explosion or the end of the fight all finish in remove().
 */
#include "bosses/bombs.hpp"

#include <optional>
#include <string>

#include "bosses/boss_points.hpp"
#include "platform/core/platform.hpp"
#include "play/game_state.hpp"

namespace vh {

namespace {
// The timer's own limit. A boss's fuseExplodesAt must not exceed it, or the ticks run out before
// the bomb goes off.
constexpr int kFuseRepeats = 30;
constexpr int kBombSteps = 8;  // per frame, toward the shared target
constexpr int kTappedBomb = 50;  // its award, as a right call's: 50 + combo

bool on(const DisplayObject& o, int x, int y) { return o.x == x && o.y == y; }
}  // namespace

void Bombs::drop(const DisplayObject* from) {
  BossFields& f = fields_;
  RandomSource& random = kit_.platform().random;
  ObjectId bomb = 0;
  if (boss_.bombsFly) {
    bomb = kit_.addSprite(std::string(kBombClass), from ? from->x : kStageWidth / 2, from ? from->y : kStageHeight / 2);
    // The target is shared by all of this boss's bombs, so one still in flight turns toward the
    // newer point.
    randomBossPoint(random, f, f.DBombX, f.DBombY, boss_.bombMargin);
  } else {
    randomBossPoint(random, f, f.DBombX, f.DBombY, boss_.bombMargin);
    bomb = kit_.addSprite(std::string(kBombClass), f.DBombX, f.DBombY);
  }
  Bomb& entry = bombs_[bomb];
  DisplayObject* o = kit_.sprite(bomb);
  o->input.answersAtPress = true;
  o->hint.role = DrawHint::Role::Bomb;
  o->hint.fuse = 0;  // drawing only: the flash quickens as it burns
  if (boss_.answersTap) o->input.tap = [this, bomb] { tap(bomb); };
  else o->input.click = [this, bomb] { tap(bomb); };
  if (boss_.bombsFly) entry.flight = kit_.onFrame([this, bomb] { fly(bomb); });
  entry.fuse = kit_.every(1000, kFuseRepeats, [this, bomb] { fuseTick(bomb); });
}

void Bombs::fly(ObjectId bomb) {
  DisplayObject* o = kit_.sprite(bomb);
  auto it = bombs_.find(bomb);
  if (o == nullptr || it == bombs_.end()) return;
  for (int i = 0; i < kBombSteps; ++i) {
    stepToward(o->x, fields_.DBombX);
    stepToward(o->y, fields_.DBombY);
  }
  // Once landed, the bomb stays put when a later drop moves the target. Zeroing the id tells
  // remove() there is no flight left to detach.
  if (on(*o, fields_.DBombX, fields_.DBombY)) {
    kit_.detachFrame(it->second.flight);
    it->second.flight = 0;
  }
}

void Bombs::fuseTick(ObjectId bomb) {
  auto it = bombs_.find(bomb);
  if (it == bombs_.end()) return;
  const BossFields& f = fields_;
  // Health can fall below zero, as from 10 to -5 on a hit of 15. A boss with sparedOnlyAtZeroHP
  // still has live bombs at -5.
  const bool healthGone = boss_.sparedOnlyAtZeroHP ? f.currentHP == 0 : f.currentHP <= 0;
  if (kit_.state().lives <= 0 || healthGone || f.secondsLeft <= 0) {
    remove(bomb);
  } else if (it->second.counter == boss_.fuseExplodesAt) {
    // Read before remove(), because where() finds nothing once the sprite is gone. The counter
    // starts at 1, so a fuseExplodesAt of 5 goes off on the fifth tick.
    const std::optional<SceneKit::Point> at = where(bomb);
    remove(bomb);
    ++wentOff_;
    kit_.log("Bomb exploded!");
    kit_.play("bomb_explode", 0, 0);
    round_.judge({.verdict = Call::Verdict::Penalty, .at = at, .effect = Feedback::Kind::BombExploded});
    kit_.log("lives=" + std::to_string(kit_.state().lives));
  } else {
    it->second.counter += 1;
    if (DisplayObject* o = kit_.sprite(bomb)) o->hint.fuse = static_cast<double>(it->second.counter) / boss_.fuseExplodesAt;
  }
}

void Bombs::tap(ObjectId bomb) {
  if (!bombs_.contains(bomb)) return;
  kit_.log("You clicked a bomb!");
  // Judged while the sprite is still up, so that the award has a place to be shown.
  round_.judge({.award = kTappedBomb, .at = where(bomb), .effect = Feedback::Kind::BombTapped});
  remove(bomb);
  runes_.roll();
}

std::optional<SceneKit::Point> Bombs::where(ObjectId bomb) {
  const DisplayObject* o = kit_.sprite(bomb);
  if (o == nullptr) return std::nullopt;
  return SceneKit::Point{o->x, o->y};
}

void Bombs::remove(ObjectId bomb) {
  auto it = bombs_.find(bomb);
  if (it == bombs_.end()) return;
  kit_.detachTimer(it->second.fuse);
  if (it->second.flight != 0) kit_.detachFrame(it->second.flight);
  bombs_.erase(it);
  kit_.removeSprite(bomb);
}

}  // namespace vh

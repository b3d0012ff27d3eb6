#pragma once

#include <functional>
#include <map>
#include <optional>

#include "bosses/boss_members.hpp"
#include "play/boss_fields.hpp"
#include "play/round.hpp"
#include "play/runes.hpp"

namespace vh {

// The boss's bombs: each burns a fuse of whole seconds and explodes for a
// life unless it is tapped first (points and a rune roll). No bomb explodes
// once the lives, the health or the boss clock are gone.
class Bombs {
 public:
  Bombs(SceneKit& kit, const BossMember& boss, BossFields& fields, Round& round, Runes& runes)
      : kit_(kit), boss_(boss), fields_(fields), round_(round), runes_(runes) {}

  // A bomb at a random point, or (for a boss whose bombs fly) one leaving
  // the boss at `from` for it.
  void drop(const DisplayObject* from);
  std::size_t onScreen() const { return bombs_.size(); }
  // How many went off this fight.
  int wentOff() const { return wentOff_; }

 private:
  struct Bomb {
    TimerId fuse = 0;
    UpdateId flight = 0;
    int counter = 1;
  };

  void fly(ObjectId bomb);
  void fuseTick(ObjectId bomb);
  void tap(ObjectId bomb);
  void remove(ObjectId bomb);
  // Drawing only: where a bomb's end is told; none once it is off the screen.
  std::optional<SceneKit::Point> where(ObjectId bomb);

  SceneKit& kit_;
  const BossMember& boss_;
  BossFields& fields_;
  Round& round_;
  Runes& runes_;
  std::map<ObjectId, Bomb> bombs_;  // on screen
  int wentOff_ = 0;
};

}  // namespace vh

#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <map>
#include <span>
#include <string_view>

#include "play/scene_kit.hpp"
#include "play/tally.hpp"

namespace vh {

// The power-ups, one design for stages and fights: a roll after each right
// call or hit; now and then a rune floats across the screen, to be tapped for
// a life, double score, double damage or more time.
enum class RuneKind { Life, DoubleScore, DoubleDamage, Time };

// Where runes come in: from the four corners, floating up or down (stages),
// or from the middles of the four edges, straight across (fights).
enum class RuneEntry { Corners, EdgeMiddles };

// One rules row: how likely a rune is and which kinds there are, numbered
// from 1 in this order (the roll and the log use the numbers).
struct RuneRules {
  int releaseAtMost;  // of 100
  std::array<RuneKind, 4> kinds;
  std::size_t kindCount;
  RuneEntry entry;
};

class Runes {
 public:
  // What runes do to the round they float in.
  struct Round {
    std::function<bool()> over;           // runes vanish and periods end: out of lives, or no health left
    std::function<void(int)> addSeconds;  // a time rune, on the round's clock
    std::function<void()> showBadges;
    std::function<void()> showScore;
    bool* doubleDamageOn = nullptr;       // the flag, where the rules have double damage
  };

  // lastRoll is where the roll is kept by name; speed is px per frame.
  Runes(SceneKit& kit, const RuneRules& rules, Tally& tally, int& lastRoll, double speed, bool answersTap,
        Round round);

  // The roll made after each right call or hit.
  void roll();
  int lastRoll() const { return lastRoll_; }
  std::size_t onScreen() const { return motions_.size(); }

 private:
  struct Path {
    double x, y;    // where the rune comes in
    double dx, dy;  // its way across, per frame (before the drift)
  };

  void release();
  void move(ObjectId rune, const Path& path, int entry);
  void collect(ObjectId rune, RuneKind kind);
  // A 14 s period of double score or double damage.
  void startPeriod(RuneKind kind);
  void take(ObjectId rune);
  // Drawing only: the name of the HUD object a rune of this kind changed; empty: none.
  std::string_view hudOf(RuneKind kind);
  bool active(RuneKind kind) const;

  SceneKit& kit_;
  const RuneRules& rules_;
  Tally& tally_;
  int& lastRoll_;
  double speed_;
  bool answersTap_;
  Round round_;
  std::map<ObjectId, UpdateId> motions_;  // runes on screen
};

}  // namespace vh

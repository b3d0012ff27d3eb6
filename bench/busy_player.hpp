#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/display_list.hpp"
#include "platform/core/random_source.hpp"
#include "play/game_state.hpp"

namespace vh {

// The game state of an arcade run, with every chance the game draws to come
// up lowest, so a rune floats up at every chance and every item is legal: a
// busy game is played from this.
void setUpBusyGame(GameState& state, RandomSource& random);

// The player of a busy game: lets passengers and bags by, sorts each tray
// into the good bin, taps the boss now and then and each bomb late in its
// fuse, and never takes a rune. The headless benchmarks and the tour of the
// real game deliver its moves each their own way.
class BusyPlayer {
 public:
  struct Move {
    ObjectId target = 0;
    bool drag = false;  // pressed, moved to (x, y) and released there
    double x = 0, y = 0;
  };

  explicit BusyPlayer(std::string_view scene);
  // A fresh game: no tray seen yet, the frame count from zero.
  void restart();
  // The moves for the coming frame, from what is on screen now.
  const std::vector<Move>& choose(const DisplayList& display);

 private:
  enum class Kind { PassBy, Trays, Fight };
  std::string scene_;
  Kind kind_;
  std::vector<Move> moves_;
  std::map<ObjectId, int> firstSeen_;  // frame each tray was first seen
  int frame_ = 0;
};

}  // namespace vh

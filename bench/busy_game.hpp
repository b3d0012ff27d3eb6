#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "bench/busy_player.hpp"
#include "tools/headless/headless_game.hpp"

namespace vh {

// One of the twelve games played headless as busily as it gets. Every chance
// the game draws comes up lowest, so a rune floats up at every chance and
// every item is legal, and the player keeps the game going without ever
// taking a rune (BusyPlayer). Runes, bombs, the clock and the results
// overlay fading in all pile up.
class BusyGame {
 public:
  BusyGame(std::string_view scene, const std::filesystem::path& dataDir);

  // Enters the game afresh, past its countdown.
  void restart();
  // The player's moves for the coming frame; then run() does the frame.
  // False once the game is over and its results have come in.
  bool prepare();
  // Delivers the moves prepared and runs one game frame.
  void run();
  // Things the frame has to look after: objects on screen, timers, updates.
  std::size_t load() const;

  HeadlessGame& driver() { return *driver_; }

 private:
  std::string scene_;
  BusyPlayer player_;
  std::unique_ptr<HeadlessGame> driver_;
  std::vector<BusyPlayer::Move> moves_;
  int frame_ = 0;
  int framesSinceResult_ = 0;
};

}  // namespace vh

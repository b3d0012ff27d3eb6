#pragma once

#include <cstdint>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "tools/headless/headless_game.hpp"

namespace vh {

// A player of arcade mode with human habits, for recording runs: it reacts
// after a while, mostly taps the right things, now and then errs, takes some
// runes, and after a lost run goes home and starts another. Its own chance
// is seeded apart from the game's, so a recorded run depends on both seeds.
class ArcadeBot {
 public:
  explicit ArcadeBot(std::uint64_t seed) : chance_(seed) {}

  std::vector<InputRecord> next(const HeadlessGame& driver, std::int64_t frame);

 private:
  bool roll(double p) { return std::uniform_real_distribution<double>(0, 1)(chance_) < p; }
  int between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(chance_); }
  void gesture(double x, double y);
  void drag(double fromX, double fromY, double toX, double toY);
  bool pressNamed(const HeadlessGame& driver, const std::string& name);
  void menus(const HeadlessGame& driver);
  void play(const HeadlessGame& driver, std::int64_t frame);

  std::mt19937_64 chance_;
  std::vector<InputRecord> out_;
  std::string scene_;
  int framesInScene_ = 0;
  int step_ = 0;                               // of a menu's sequence
  int runs_ = 0;                               // names typed so far
  std::map<ObjectId, std::int64_t> sortAt_;  // frame at which a tray gets sorted
};

}  // namespace vh

#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <string>

#include "temp_dir.hpp"
#include "tools/headless/headless_game.hpp"

namespace vh {

// One headless game on a fresh data folder, and what a test of a stage or a
// fight reads from it and draws for it. Plain, so a table of cases can make
// one per case; StageTest makes it a fixture.
struct StagePlay {
  TempDir dir;
  HeadlessGame d{dir.path()};

  StagePlay() = default;
  StagePlay(const StagePlay&) = delete;
  StagePlay& operator=(const StagePlay&) = delete;
  virtual ~StagePlay() = default;

  GameState& state() { return d.game().state(); }
  // A value of the current scene under the name its code keeps it by.
  std::string field(const std::string& name) { return d.game().scene()->field(name).value_or("<none>"); }
  int number(const std::string& name) { return std::stoi(field(name)); }
  std::string text(const std::string& name) { return d.find(name) ? d.find(name)->text : "<absent>"; }
  bool visible(const std::string& name) { return d.find(name) != nullptr && d.find(name)->visible; }
  std::size_t logCount(const std::string& line) {
    return static_cast<std::size_t>(std::count(d.logLines().begin(), d.logLines().end(), line));
  }

  // Enters a stage or fight as Ana, playing `character`, with these lives.
  void enterAs(const std::string& scene, int select, int lives, const char* character) {
    state().select = static_cast<Mode>(select);
    state().username = "Ana";
    state().character = character;
    state().lives = lives;
    d.game().changeScene(scene);
  }

  // A finger put down at a stage point and lifted there, as the real game
  // delivers it (a tap aimed at an object names no point).
  void touchAt(double x, double y) {
    d.platform().input.deliver({.kind = InputRecord::Kind::Press, .x = x, .y = y});
    d.platform().input.deliver({.kind = InputRecord::Kind::Release, .x = x, .y = y});
  }

  // Whole draws as the game makes them: 1..n and 0..n-1.
  void queueOneTo(int k, int n) { d.random().queue((k - 0.5) / n); }
  void queueBelow(int k, int n) { d.random().queue((k + 0.5) / n); }
  // A stage's rune: the roll of 1..100, the corner 1..4 and the kind 1..3.
  void queueRune(int roll, int corner, int kind) {
    queueOneTo(roll, 100);
    queueOneTo(corner, 4);
    queueOneTo(kind, 3);
  }
  void queueNoRune() { d.random().queue(0.5); }  // a roll of 51

  // A floating rune of a stage (the double-score indicator is a named copy of pu3).
  const DisplayObject* rune() {
    for (const DisplayObject* o : d.platform().display.objects()) {
      if (o->name.empty() && (o->assetClass == "pu1" || o->assetClass == "pu3" || o->assetClass == "pu4")) return o;
    }
    return nullptr;
  }
};

// A test fixture on a started game with the helpers of Play.
template <class Play>
struct StageTest : ::testing::Test, Play {
  void SetUp() override { this->d.start(); }
};

}  // namespace vh

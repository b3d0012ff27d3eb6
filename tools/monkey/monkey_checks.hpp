#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <set>
#include <string>

#include "play/game_state.hpp"
#include "tools/monkey/health_watch.hpp"
#include "tools/monkey/save_ledger.hpp"
#include "tools/headless/headless_game.hpp"

namespace vh {

// The rules the monkey holds the game to. Around every input and every frame
// it gives, before() and after() watch what changed: a stage or fight begun
// with no lives, a saved game made, moved on or trashed, a score recorded or
// a table emptied (into the ledger, from what the monkey saw, never from the
// game's own records). check() then tests the rules that hold at any time.
class MonkeyChecks {
 public:
  explicit MonkeyChecks(HeadlessGame& driver);

  // `aimed`: the name of the object the input goes to, "" for a frame or none.
  void before(const std::string& aimed);
  void after();

  // The first broken rule, or nothing. The database file is compared with
  // the ledger when asked, and whenever something was saved since.
  std::optional<std::string> check(bool withDatabase);

  std::size_t scenesReached() const { return scenes_.size(); }
  const SaveLedger::Tally& saves() const { return ledger_.tally(); }

 private:
  void watchSaves(const std::string& to);
  void broke(std::string rule) {
    if (!broken_) broken_ = std::move(rule);
  }

  HeadlessGame& d_;
  std::optional<std::string> broken_;
  std::set<std::string> scenes_;
  HealthWatch health_;
  std::array<std::string, kBossMembers.size()> healthFields_;
  SaveLedger ledger_;
  bool saved_ = false;  // the ledger changed since the file was last compared

  // As it was before the input.
  std::string aimed_;
  std::string scene_;
  std::uint64_t generation_ = 0;
  GameState state_;
  std::string typedName_;   // Character Selection: the name field's text
  bool trashShown_ = false;  // Load Game: the trash button could be pressed
};

}  // namespace vh

#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "data/game_database.hpp"

namespace vh {

// What the monkey saw the game save, kept apart from the game: every saved
// game it made (with the progress and the deletions since) and every score
// it recorded. Compared with the database file itself.
class SaveLedger {
 public:
  struct Score {
    std::string username;
    std::int64_t score = 0;
    bool operator==(const Score&) const = default;
  };

  // A new saved game; returns the ID it must have (the file's IDs are never
  // reused, so they count up from the first).
  std::int64_t created(const std::string& username, const std::string& character, const std::string& country);
  // A story progress update, and a deletion: both leave other rows alone and
  // do nothing to an ID that is gone.
  void progressed(std::int64_t id, const std::string& country);
  void trashed(std::int64_t id);

  void recorded(ScoreTable table, const std::string& username, std::int64_t score);
  void cleared(ScoreTable table);

  // How often each was seen.
  struct Tally {
    std::int64_t made = 0, progressed = 0, trashed = 0, recorded = 0, emptied = 0;
  };
  const Tally& tally() const { return tally_; }

  // Whatever differs between the file and what was saved, or nothing.
  std::optional<std::string> differences(const std::filesystem::path& databaseFile) const;

 private:
  std::map<std::int64_t, SavedGame> games_;
  std::int64_t lastId_ = 0;
  std::array<std::vector<Score>, 2> scores_;
  Tally tally_;
};

}  // namespace vh

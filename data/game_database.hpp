#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/debug_log.hpp"
#include "platform/core/sql_database.hpp"

namespace vh {

struct SavedGame {
  std::int64_t id = 0;
  std::string username, character, country;
};

struct ScoreRow {
  std::string username;
  std::int64_t score = 0;
};

enum class ScoreTable { Story, Arcade };

// "Vardelhold.db": the saved games and both high-score tables. One connection
// for the life of the game; every failure goes to the debug log and the game
// goes on.
class GameDatabase {
 public:
  static constexpr const char* kFileName = "Vardelhold.db";

  // afterWrite: called each time a statement has changed the file and it is
  // whole again (the browser copies it to its store at once).
  GameDatabase(DebugLog& log, std::filesystem::path storageDir, std::function<void()> afterWrite = {});

  // Opens the file on first use (creating it if absent), then makes sure the
  // three tables and the two score indexes exist. Later calls only re-run
  // the creation.
  void ensureOpen();
  bool isOpen() const { return db_.isOpen(); }
  int connectionsOpened() const { return connectionsOpened_; }
  std::filesystem::path file() const { return storageDir_ / kFileName; }

  // A new saved game: the insert, then the newest ID read back. When the
  // insert fails the error is reported and no ID is read, since the newest
  // row would then be somebody else's saved game.
  std::optional<std::int64_t> createSavedGame(const std::string& username, const std::string& character,
                                              const std::string& country);

  // Saved games.
  bool insertSavedGame(const std::string& username, const std::string& character, const std::string& country);
  std::optional<std::int64_t> newestSavedGameId();
  bool updateProgress(std::int64_t rowId, const std::string& country);
  // The same, writing the error report when it fails.
  bool updateProgressReported(std::int64_t rowId, const std::string& country);
  std::optional<std::vector<SavedGame>> listSavedGames();
  // A page of them, in ID order (the order listSavedGames gives): at most
  // count from the offset-th, counted from 0.
  std::optional<std::vector<SavedGame>> listSavedGames(std::int64_t offset, std::int64_t count);
  std::optional<std::int64_t> countSavedGames();
  bool deleteSavedGame(std::int64_t rowId);

  // High scores. recordScore logs "Success!" or the error report.
  bool recordScore(ScoreTable table, const std::string& username, std::int64_t score);
  std::optional<std::vector<ScoreRow>> bestScores(ScoreTable table);
  bool clearScores(ScoreTable table);

  // The connection itself, for tests that need to bend it (a full disk).
  SqlDatabase& connection() { return db_; }

  // The two-line report every logged database failure uses.
  void reportError(const SqlError& error);

 private:
  DebugLog& log_;
  std::filesystem::path storageDir_;
  SqlDatabase db_;
  int connectionsOpened_ = 0;
};

}  // namespace vh

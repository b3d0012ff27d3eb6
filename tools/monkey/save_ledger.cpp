/*
 * Keeps a second account of saved games and scores in memory and compares it with the database
 * file. The recording methods change the account as events are seen and count them in the tally,
 * while differences() only reads it and names the first mismatch. Saved games are matched by ID,
 * scores by their position in each table. Events must therefore be recorded in the order the game
 * saved them, or a later comparison reports a difference.
 */
#include "tools/monkey/save_ledger.hpp"

#include <algorithm>

#include "platform/core/sql_database.hpp"

namespace vh {

namespace {

std::size_t slot(ScoreTable table) { return table == ScoreTable::Story ? 0 : 1; }

std::string inQuotes(const std::string& s) { return "\"" + s + "\""; }

std::string describe(const SavedGame& g) {
  return std::to_string(g.id) + " " + inQuotes(g.username) + " " + inQuotes(g.character) + " " + inQuotes(g.country);
}

}  // namespace

std::int64_t SaveLedger::created(const std::string& username, const std::string& character,
                                 const std::string& country) {
  ++tally_.made;
  // The counter never goes back, even after a deletion: with games 1 and 2 made and 2 trashed, the
  // next one gets 3.
  const std::int64_t id = ++lastId_;
  games_[id] = SavedGame{.id = id, .username = username, .character = character, .country = country};
  return id;
}

void SaveLedger::progressed(std::int64_t id, const std::string& country) {
  ++tally_.progressed;
  // find() rather than operator[], which would add an empty game under an unknown ID and have it
  // reported as missing. The tally counts the call either way.
  if (auto it = games_.find(id); it != games_.end()) it->second.country = country;
}

void SaveLedger::trashed(std::int64_t id) {
  ++tally_.trashed;
  games_.erase(id);
}

void SaveLedger::recorded(ScoreTable table, const std::string& username, std::int64_t score) {
  ++tally_.recorded;
  scores_[slot(table)].push_back(Score{username, score});
}

void SaveLedger::cleared(ScoreTable table) {
  ++tally_.emptied;
  scores_[slot(table)].clear();
}

std::optional<std::string> SaveLedger::differences(const std::filesystem::path& databaseFile) const {
  SqlDatabase db;
  if (auto error = db.open(databaseFile, true)) return "the database cannot be read: " + error->message;

  SqlResult rows = db.run("SELECT ID, username, character, country FROM users_progress ORDER BY ID");
  if (!rows.ok()) return "the saved games cannot be read: " + rows.error->message;
  // Both sides run in ascending ID order, so one pass finds the first gap. Expecting 1 and 3, a
  // file with 1, 2, 3 stops at 2, a game never made; expecting 1, 2, 3, a file with 1 and 3 stops
  // at 3, with 2 missing.
  auto expected = games_.begin();
  for (const SqlRow& row : rows.rows) {
    // A row without a readable ID becomes 0, below the ledger's first ID of 1, so it is reported
    // as a game never made.
    const SavedGame found{.id = row.integer("ID").value_or(0),
                          .username = row.text("username").value_or(""),
                          .character = row.text("character").value_or(""),
                          .country = row.text("country").value_or("")};
    if (expected == games_.end() || found.id < expected->first) {
      return "a saved game the game never made: " + describe(found);
    }
    if (found.id > expected->first) return "a saved game is missing: " + describe(expected->second);
    const SavedGame& want = expected->second;
    if (found.username != want.username || found.character != want.character || found.country != want.country) {
      return "saved game " + std::to_string(found.id) + " holds " + describe(found) + ", expected " + describe(want);
    }
    ++expected;
  }
  // Games expected after the file's last row are caught here; the loop ends with the rows and
  // can't see them.
  if (expected != games_.end()) return "a saved game is missing: " + describe(expected->second);

  for (const auto& [table, select] : {std::pair{ScoreTable::Story, "SELECT username, score FROM story_hscores ORDER BY ID"},
                                      std::pair{ScoreTable::Arcade, "SELECT username, score FROM arcade_hscores ORDER BY ID"}}) {
    SqlResult r = db.run(select);
    if (!r.ok()) return "the score tables cannot be read: " + r.error->message;
    std::vector<Score> found;
    for (const SqlRow& row : r.rows) {
      found.push_back(Score{row.text("username").value_or(""), row.integer("score").value_or(0)});
    }
    const std::vector<Score>& want = scores_[slot(table)];
    const std::string name = table == ScoreTable::Story ? "story" : "arcade";
    // Runs to the longer length, so a shortfall and a surplus both show. With 2 rows found and 3
    // expected, index 2 reports the third score as missing.
    for (std::size_t i = 0; i < std::max(found.size(), want.size()); ++i) {
      if (i >= found.size()) {
        return "a recorded score is missing from the " + name + " table: " + inQuotes(want[i].username) + " " +
               std::to_string(want[i].score);
      }
      if (i >= want.size()) {
        return "a score nobody recorded is in the " + name + " table: " + inQuotes(found[i].username) + " " +
               std::to_string(found[i].score);
      }
      if (found[i] != want[i]) {
        return "score " + std::to_string(i + 1) + " of the " + name + " table is " + inQuotes(found[i].username) +
               " " + std::to_string(found[i].score) + ", expected " + inQuotes(want[i].username) + " " +
               std::to_string(want[i].score);
      }
    }
  }
  return std::nullopt;
}

}  // namespace vh

/*
 * Runs the saved-game and high-score statements over one SQLite connection and turns the result
 * rows into plain structs. ensureOpen has to come first, because it opens the connection and
 * creates the tables that the other methods query. A failed statement reaches the caller as false
 * or an empty optional, and some methods also log it through reportError. For the list methods an
 * empty optional means the query failed, while an empty list means it ran and found no rows.
 */
#include "data/game_database.hpp"

#include "data/statements.hpp"

namespace vh {

GameDatabase::GameDatabase(DebugLog& log, std::filesystem::path storageDir, std::function<void()> afterWrite)
    : log_(log), storageDir_(std::move(storageDir)) {
  db_.setAfterWrite(std::move(afterWrite));
}

void GameDatabase::reportError(const SqlError& error) {
  log_.failure(error.message, error.details);
}

void GameDatabase::ensureOpen() {
  if (!db_.isOpen()) {
    if (auto error = db_.open(file())) {
      reportError(*error);
    } else {
      // Counted before the probe, so a file that opens but fails the probe still counts, and
      // counts again at the next try.
      ++connectionsOpened_;
      // SQLite reads the file lazily; ask for the schema now so that a file
      // that is not a database is reported as a failed open, not later.
      SqlResult probe = db_.run("PRAGMA schema_version");
      if (!probe.ok()) {
        reportError(*probe.error);
        // Closing makes isOpen false again, so the check below skips the table creation and the
        // next call starts over with a fresh open.
        db_.close();
      } else {
        log_.write("Successfully connected to database.");
      }
    }
  }
  if (!db_.isOpen()) return;
  // Each score table is created before the index on it. The IF EXISTS and IF NOT EXISTS clauses
  // make repeated runs harmless to existing data, and one failed statement is reported without
  // stopping the rest.
  for (const char* create : {sql::kCreateStoryScores, sql::kCreateArcadeScores, sql::kDropAscendingStoryIndex,
                             sql::kDropAscendingArcadeIndex, sql::kIndexStoryScores, sql::kIndexArcadeScores,
                             sql::kCreateUsersProgress}) {
    SqlResult r = db_.run(create);
    if (!r.ok()) reportError(*r.error);
  }
}

bool GameDatabase::insertSavedGame(const std::string& username, const std::string& character,
                                   const std::string& country) {
  return db_.run(sql::kInsertSavedGame, {username, character, country}).ok();
}

std::optional<std::int64_t> GameDatabase::createSavedGame(const std::string& username, const std::string& character,
                                                          const std::string& country) {
  SqlResult insert = db_.run(sql::kInsertSavedGame, {username, character, country});
  if (!insert.ok()) {
    reportError(*insert.error);
    return std::nullopt;
  }
  // IDs only grow (AUTOINCREMENT), so right after the insert the highest one belongs to the new
  // row.
  const auto id = newestSavedGameId();
  if (id) log_.write(std::to_string(*id));
  return id;
}

std::optional<std::int64_t> GameDatabase::newestSavedGameId() {
  SqlResult r = db_.run(sql::kNewestSavedGameId);
  // An empty table gives the same empty answer as a failed query.
  if (!r.ok() || r.rows.empty()) return std::nullopt;
  return r.rows.front().integer("ID");
}

// True means that the statement ran, even if no row has this ID; updateProgressReported tells the
// two cases apart.
bool GameDatabase::updateProgress(std::int64_t rowId, const std::string& country) {
  return db_.run(sql::kUpdateProgress, {country, rowId}).ok();
}

bool GameDatabase::updateProgressReported(std::int64_t rowId, const std::string& country) {
  SqlResult r = db_.run(sql::kUpdateProgress, {country, rowId});
  if (!r.ok()) {
    reportError(*r.error);
    return false;
  }
  // The statement ran but found no saved game to change: the progress is
  // lost just the same, so it is reported like any other failure.
  if (r.changes == 0) {
    reportError(SqlError{"no saved game was updated",
                         "updating the progress of saved game " + std::to_string(rowId) + " changed no row"});
    return false;
  }
  return true;
}

namespace {

std::optional<std::vector<SavedGame>> savedGamesOf(const SqlResult& r) {
  if (!r.ok()) return std::nullopt;
  std::vector<SavedGame> games;
  games.reserve(r.rows.size());
  for (const SqlRow& row : r.rows) {
    // A column without a usable value falls back to 0 or an empty string, so one odd row does not
    // cost the caller the whole list.
    games.push_back(SavedGame{.id = row.integer("ID").value_or(0),
                              .username = row.text("username").value_or(""),
                              .character = row.text("character").value_or(""),
                              .country = row.text("country").value_or("")});
  }
  return games;
}

}  // namespace

std::optional<std::vector<SavedGame>> GameDatabase::listSavedGames() { return savedGamesOf(db_.run(sql::kListSavedGames)); }

std::optional<std::vector<SavedGame>> GameDatabase::listSavedGames(std::int64_t offset, std::int64_t count) {
  // The statement takes the limit as ?1 and the offset as ?2, the reverse of this method's
  // parameters. Offset 10 and count 5 bind as {5, 10} and give the 11th to 15th games.
  return savedGamesOf(db_.run(sql::kListSavedGamesPage, {count, offset}));
}

std::optional<std::int64_t> GameDatabase::countSavedGames() {
  SqlResult r = db_.run(sql::kCountSavedGames);
  // COUNT(*) yields a row even for an empty table, so no games comes back as 0, not as an empty
  // optional.
  if (!r.ok() || r.rows.empty()) return std::nullopt;
  return r.rows.front().integer("games");
}

bool GameDatabase::deleteSavedGame(std::int64_t rowId) {
  return db_.run(sql::kDeleteSavedGame, {rowId}).ok();
}

bool GameDatabase::recordScore(ScoreTable table, const std::string& username, std::int64_t score) {
  // SQL parameters can stand for values but not for table names, so the choice is between two
  // whole statements.
  const char* insert = table == ScoreTable::Story ? sql::kInsertStoryScore : sql::kInsertArcadeScore;
  SqlResult r = db_.run(insert, {username, score});
  if (!r.ok()) {
    reportError(*r.error);
    return false;
  }
  log_.write("Success!");
  return true;
}

std::optional<std::vector<ScoreRow>> GameDatabase::bestScores(ScoreTable table) {
  // The order and the limit of five live in the statement; the loop keeps the rows as they come.
  SqlResult r = db_.run(table == ScoreTable::Story ? sql::kBestStoryScores : sql::kBestArcadeScores);
  if (!r.ok()) return std::nullopt;
  std::vector<ScoreRow> rows;
  for (const SqlRow& row : r.rows) {
    rows.push_back(ScoreRow{.username = row.text("username").value_or(""), .score = row.integer("score").value_or(0)});
  }
  return rows;
}

bool GameDatabase::clearScores(ScoreTable table) {
  // Deletes the rows only; the table and its index stay ready for new scores.
  return db_.run(table == ScoreTable::Story ? sql::kClearStoryScores : sql::kClearArcadeScores).ok();
}

}  // namespace vh

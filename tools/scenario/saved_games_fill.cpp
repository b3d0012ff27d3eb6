/*
 * Fills a game database with numbered saved games by SQL alone, without starting the game.
 */
#include "tools/scenario/saved_games_fill.hpp"

#include "data/game_database.hpp"
#include "data/statements.hpp"
#include "platform/core/sql_database.hpp"

namespace vh {

bool fillSavedGames(const std::filesystem::path& dataDir, std::int64_t games) {
  SqlDatabase db;
  // open() gives back an error, so a true value here means failure.
  if (db.open(dataDir / GameDatabase::kFileName)) return false;
  // The table must exist before the insert, which names no ID and leaves the numbering to the
  // table.
  if (!db.run(sql::kCreateUsersProgress).ok()) return false;
  // One statement, so one journal sync however many games.
  return db
      .run("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?1) "
           "INSERT INTO users_progress (username, character, country) "
           "SELECT 'Ana' || i, CASE i % 2 WHEN 0 THEN 'officer2' ELSE 'officer1' END, 'china' FROM n",
           {games})
      .ok();
}

}  // namespace vh

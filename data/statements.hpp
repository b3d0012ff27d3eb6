#pragma once

namespace vh::sql {

// Every statement the game runs. Values always travel as bound parameters.

inline constexpr const char* kCreateStoryScores =
    "CREATE TABLE IF NOT EXISTS story_hscores (ID INTEGER PRIMARY KEY AUTOINCREMENT,username TEXT, score LONG INT)";
inline constexpr const char* kCreateArcadeScores =
    "CREATE TABLE IF NOT EXISTS arcade_hscores (ID INTEGER PRIMARY KEY AUTOINCREMENT,username TEXT, score LONG INT)";
// The high-score queries read the best scores off these instead of sorting
// every row; made on every open, so a file from before them gets them too.
// Descending, so that equal scores come oldest first (rowid order within a
// key): the first to reach a score keeps the higher place. The ascending
// index of earlier builds, walked backwards, listed them newest first.
inline constexpr const char* kDropAscendingStoryIndex = "DROP INDEX IF EXISTS story_hscores_score";
inline constexpr const char* kDropAscendingArcadeIndex = "DROP INDEX IF EXISTS arcade_hscores_score";
inline constexpr const char* kIndexStoryScores =
    "CREATE INDEX IF NOT EXISTS story_hscores_best ON story_hscores (score DESC)";
inline constexpr const char* kIndexArcadeScores =
    "CREATE INDEX IF NOT EXISTS arcade_hscores_best ON arcade_hscores (score DESC)";
// AUTOINCREMENT never hands out the ID of a deleted row again, so a row ID kept elsewhere can't
// come to mean a different saved game.
inline constexpr const char* kCreateUsersProgress =
    "CREATE TABLE IF NOT EXISTS users_progress (ID INTEGER PRIMARY KEY AUTOINCREMENT,username TEXT, character TEXT, "
    "country TEXT)";

inline constexpr const char* kInsertSavedGame =
    "INSERT INTO users_progress (username, character, country) VALUES (?1, ?2, ?3)";
// IDs only grow, so the highest one belongs to the latest insert still in the table.
inline constexpr const char* kNewestSavedGameId = "SELECT ID FROM users_progress ORDER BY ID DESC LIMIT 1";
inline constexpr const char* kUpdateProgress = "UPDATE users_progress SET country = ?1 WHERE ID = ?2";
inline constexpr const char* kListSavedGames = "SELECT * FROM users_progress";
inline constexpr const char* kCountSavedGames = "SELECT COUNT(*) AS games FROM users_progress";
// Without a fixed order, successive pages could repeat or miss rows. With ?1 = 10 and ?2 = 20 this
// gives the 21st to the 30th saved game.
inline constexpr const char* kListSavedGamesPage = "SELECT * FROM users_progress ORDER BY ID LIMIT ?1 OFFSET ?2";
inline constexpr const char* kDeleteSavedGame = "DELETE FROM users_progress WHERE ID = ?1";

inline constexpr const char* kInsertStoryScore = "INSERT INTO story_hscores (username, score) VALUES (?1, ?2)";
inline constexpr const char* kInsertArcadeScore = "INSERT INTO arcade_hscores (username, score) VALUES (?1, ?2)";
// Only whole numbers take places: a text or a real another program wrote
// sorts above every number and would push real scores off the five.
inline constexpr const char* kBestStoryScores =
    "SELECT * FROM story_hscores WHERE typeof(score) = 'integer' ORDER BY score DESC LIMIT 5";
inline constexpr const char* kBestArcadeScores =
    "SELECT * FROM arcade_hscores WHERE typeof(score) = 'integer' ORDER BY score DESC LIMIT 5";
inline constexpr const char* kClearStoryScores = "DELETE FROM story_hscores";
inline constexpr const char* kClearArcadeScores = "DELETE FROM arcade_hscores";

}  // namespace vh::sql

/*
 * These tests drive a headless game on a fresh temporary folder and check what ends up in its
 * SQLite file, in its log and in the answers of its GameDatabase. The usual path is to start the
 * game, write through GameDatabase, then read back either through the same class or as raw SQL
 * with the query helper. Some tests prepare the file before the start, so the order of steps
 * matters: whatever the game is to find must be on disk before start() runs. Log lines are the
 * evidence for success and failure, so the exact wording is part of what is tested.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "data/game_database.hpp"
#include "data/statements.hpp"
#include "platform/core/sql_database.hpp"
#include "temp_dir.hpp"
#include "tools/headless/headless_game.hpp"

namespace vh {
namespace {

// Matches a whole log line, so extra text before or after it counts as not logged;
// loggedStartingWith is for lines whose tail varies.
bool logged(const HeadlessGame& d, const std::string& line) {
  const auto& lines = d.logLines();
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

bool loggedStartingWith(const HeadlessGame& d, const std::string& prefix) {
  for (const std::string& l : d.logLines()) {
    // rfind with position 0 can only match at the very start of the line, so the prefix further
    // along in a line does not count.
    if (l.rfind(prefix, 0) == 0) return true;
  }
  return false;
}

// A failed query is recorded as a test failure but does not stop the test; the "<error>" it
// returns then fails the caller's comparison too. Columns come back joined by "|" and rows by ";".
std::string query(const HeadlessGame& d, const std::string& sql) {
  std::string error;
  auto r = d.query(sql, &error);
  EXPECT_TRUE(r) << error;
  return r.value_or("<error>");
}

TEST(GameDatabase, FirstStartCreatesTheFileWithThreeEmptyTables) {
  TempDir dir;
  HeadlessGame d(dir.path());
  d.start();
  EXPECT_TRUE(std::filesystem::exists(dir.path() / "Vardelhold.db"));
  EXPECT_TRUE(logged(d, "Successfully connected to database."));
  // SQLite keeps internal tables under names beginning with sqlite_, so they are filtered out;
  // sorting by name makes the joined answer predictable.
  EXPECT_EQ(query(d, "SELECT name FROM sqlite_master WHERE type='table' AND name NOT LIKE 'sqlite_%' ORDER BY name"),
            "arcade_hscores;story_hscores;users_progress");
  for (const char* t : {"story_hscores", "arcade_hscores", "users_progress"}) {
    EXPECT_EQ(query(d, std::string("SELECT COUNT(*) FROM ") + t), "0") << t;
  }
}

TEST(GameDatabase, ReturningToTheMainMenuOpensNoFurtherConnection) {
  TempDir dir;
  HeadlessGame d(dir.path());
  d.start();
  for (int i = 0; i < 25; ++i) {
    d.click(*d.find("btn_credits"));
    d.click(*d.find("home_credits"));
  }
  EXPECT_EQ(d.game().sceneName(), "Main Menu");
  // The counter and the log are checked separately: after 25 trips to the credits and back, both
  // must still show the single connection made at the start.
  EXPECT_EQ(d.game().database().connectionsOpened(), 1);
  EXPECT_EQ(std::count(d.logLines().begin(), d.logLines().end(), "Successfully connected to database."), 1);
}

TEST(GameDatabase, DataOutlivesARestart) {
  TempDir dir;
  HeadlessGame d(dir.path());
  d.start();
  ASSERT_TRUE(d.game().database().recordScore(ScoreTable::Story, "Ana", 1200));
  d.restart();
  // The count is 1 again rather than 2, so it covers only the run since the restart, while the row
  // below comes from the run before it.
  EXPECT_EQ(d.game().database().connectionsOpened(), 1);
  EXPECT_EQ(query(d, "SELECT username, score FROM story_hscores"), "Ana|1200");
}

TEST(GameDatabase, CorruptFileIsReportedLeftInPlaceAndTheGameGoesOn) {
  TempDir dir;
  const auto file = dir.path() / "Vardelhold.db";
  {
    // The inner scope closes the stream, so all 4096 bytes are written before the game opens the
    // file. A run of "x" lacks the header that every SQLite database begins with.
    std::ofstream out(file, std::ios::binary);
    out << std::string(4096, 'x');
  }
  HeadlessGame d(dir.path());
  d.start();
  EXPECT_TRUE(loggedStartingWith(d, "Error message: "));
  EXPECT_TRUE(loggedStartingWith(d, "Details: "));
  EXPECT_FALSE(logged(d, "Successfully connected to database."));
  EXPECT_EQ(std::filesystem::file_size(file), 4096u);  // never deleted or replaced

  // The game goes on; a score that cannot be stored is reported, not lost silently.
  d.click(*d.find("btn_highscore"));
  EXPECT_EQ(d.game().sceneName(), "High_Scores");
  // The failed start has already logged an "Error message: " line; without clearing, that one
  // would satisfy the check after recordScore.
  d.clearLog();
  EXPECT_FALSE(d.game().database().recordScore(ScoreTable::Arcade, "Ana", 10));
  EXPECT_TRUE(loggedStartingWith(d, "Error message: "));
  EXPECT_FALSE(logged(d, "Success!"));
}

TEST(GameDatabase, UnopenableFileIsReportedAndTheGameGoesOn) {
  TempDir dir;
  std::filesystem::create_directory(dir.path() / "Vardelhold.db");  // a folder where the file should be
  HeadlessGame d(dir.path());
  d.start();
  EXPECT_TRUE(loggedStartingWith(d, "Error message: "));
  EXPECT_TRUE(loggedStartingWith(d, "Details: "));
  EXPECT_EQ(d.game().sceneName(), "Main Menu");
  d.click(*d.find("btn_story"));
  EXPECT_EQ(d.game().sceneName(), "Select Game");
}

TEST(GameDatabase, TextIsStoredExactlyAndScoresAsIntegers) {
  TempDir dir;
  HeadlessGame d(dir.path());
  d.start();
  GameDatabase& db = d.game().database();
  // The quote marks, semicolon and dashes would end a literal or start a comment if the name were
  // pasted into the SQL text, so it survives only when passed as a value.
  const std::string name = "O'Neil\";--";
  // As text "900" would sort above "1000", because 9 is greater than 1; this pair therefore tells
  // numeric order from text order.
  ASSERT_TRUE(db.recordScore(ScoreTable::Story, name, 900));
  ASSERT_TRUE(db.recordScore(ScoreTable::Story, name, 1000));
  EXPECT_TRUE(logged(d, "Success!"));
  auto best = db.bestScores(ScoreTable::Story);
  ASSERT_TRUE(best);
  ASSERT_EQ(best->size(), 2u);
  EXPECT_EQ((*best)[0].score, 1000);  // numeric order: 1000 above 900
  EXPECT_EQ((*best)[0].username, name);
  EXPECT_EQ(query(d, "SELECT typeof(score) FROM story_hscores LIMIT 1"), "integer");
  EXPECT_EQ(query(d, "SELECT COUNT(*) FROM arcade_hscores"), "0");
}

// The best scores are read off an index on score, not by sorting every row;
// a file made before the index gets it on the next start, its rows kept.
TEST(GameDatabase, TheHighScoreQueriesUseAnIndexOnScoreEvenOnAnOlderFile) {
  struct Case {
    ScoreTable table;
    const char* name;
    const char* best;
    const char* index;
  };
  const Case cases[] = {
      {ScoreTable::Story, "story_hscores", sql::kBestStoryScores, "story_hscores_best"},
      {ScoreTable::Arcade, "arcade_hscores", sql::kBestArcadeScores, "arcade_hscores_best"},
  };
  TempDir dir;
  {
    // This connection lives only in the inner scope, so it is gone before the game opens the same
    // file. The result of open() is false on success, hence ASSERT_FALSE.
    SqlDatabase old;
    ASSERT_FALSE(old.open(dir.path() / GameDatabase::kFileName));
    for (const char* create : {sql::kCreateStoryScores, sql::kCreateArcadeScores}) ASSERT_TRUE(old.run(create).ok());
    for (const Case& c : cases) {
      // Six scores in no order, one more than the five places: the answer must be sorted and must
      // drop the 100.
      for (int score : {300, 700, 100, 900, 500, 800}) {
        ASSERT_TRUE(old.run(std::string("INSERT INTO ") + c.name + " (username, score) VALUES (?1, ?2)",
                            {std::string("Ana"), std::int64_t{score}})
                        .ok());
      }
    }
  }
  HeadlessGame d(dir.path());
  d.start();
  GameDatabase& db = d.game().database();
  for (const Case& c : cases) {
    // SQLite describes each step of a query plan in the "detail" column. "USING INDEX" with a name
    // shows which index is read, and "TEMP B-TREE" would show that rows are still being sorted
    // separately.
    const SqlResult plan = db.connection().run(std::string("EXPLAIN QUERY PLAN ") + c.best);
    ASSERT_TRUE(plan.ok()) << c.name;
    std::string steps;
    for (const SqlRow& row : plan.rows) steps += row.text("detail").value_or("") + "; ";
    EXPECT_NE(steps.find(std::string("USING INDEX ") + c.index), std::string::npos) << c.name << ": " << steps;
    EXPECT_EQ(steps.find("TEMP B-TREE"), std::string::npos) << c.name << ": " << steps;
    const auto best = db.bestScores(c.table);
    ASSERT_TRUE(best) << c.name;
    std::vector<std::int64_t> scores;
    for (const ScoreRow& r : *best) scores.push_back(r.score);
    EXPECT_EQ(scores, (std::vector<std::int64_t>{900, 800, 700, 500, 300})) << c.name;
  }
}

// Scores another program wrote that are no whole number (a text, a real,
// one too big for any integer) sort above every number: they must not take
// the places of real scores, however many there are.
TEST(GameDatabase, OnlyWholeNumberScoresTakePlaces) {
  TempDir dir;
  HeadlessGame d(dir.path());
  d.start();
  {
    SqlDatabase other;
    // A second connection writes while the game's own stays open, so the next bestScores has to
    // see rows that did not come through recordScore.
    ASSERT_FALSE(other.open(d.databaseFile()));
    // In SQLite's order the three texts, 1e300 and 450.5 all sort above 400. That makes five rows,
    // enough to fill each of the five places if the limit were applied before the other kinds of
    // value are left out.
    ASSERT_TRUE(other.run("INSERT INTO story_hscores (username, score) VALUES ('whole', 400), ('other', 300), "
                          "('huge', 1e300), ('tiny', -1e300), ('part', 450.5), ('word', 'lots'), ('more', 'x'), "
                          "('also', 'y'), ('none', NULL)")
                    .ok());
  }
  const auto best = d.game().database().bestScores(ScoreTable::Story);
  ASSERT_TRUE(best);
  std::vector<std::pair<std::string, std::int64_t>> shown;
  for (const ScoreRow& r : *best) shown.emplace_back(r.username, r.score);
  EXPECT_EQ(shown, (std::vector<std::pair<std::string, std::int64_t>>{{"whole", 400}, {"other", 300}}));
}

// Equal scores keep the order they were reached in: the first to reach a
// score keeps the higher place, on a new file and on one whose index was
// made by an earlier build (ascending, which listed ties newest first).
TEST(GameDatabase, EqualScoresListOldestFirst) {
  struct Case {
    const char* name;
    const char* oldIndex;  // made before the game first opens the file; null: a new file
  };
  const Case cases[] = {
      {"new file", nullptr},
      {"file with the ascending index", "CREATE INDEX story_hscores_score ON story_hscores (score)"},
  };
  for (const Case& c : cases) {
    TempDir dir;
    {
      SqlDatabase old;
      ASSERT_FALSE(old.open(dir.path() / GameDatabase::kFileName));
      ASSERT_TRUE(old.run(sql::kCreateStoryScores).ok());
      if (c.oldIndex != nullptr) {
        ASSERT_TRUE(old.run(c.oldIndex).ok()) << c.name;
      }
    }
    HeadlessGame d(dir.path());
    d.start();
    GameDatabase& db = d.game().database();
    for (const char* name : {"first", "second", "best", "third", "fourth", "fifth", "sixth"}) {
      // Six of the seven names tie at 500 and "best", recorded third, gets 900. The five places
      // then go to "best" and the first four ties, so "fifth" and "sixth" drop out; listing ties
      // newest first would show those two instead.
      const std::int64_t score = std::string(name) == "best" ? 900 : 500;
      ASSERT_TRUE(db.recordScore(ScoreTable::Story, name, score)) << c.name;
    }
    const auto best = db.bestScores(ScoreTable::Story);
    ASSERT_TRUE(best) << c.name;
    std::vector<std::string> names;
    for (const ScoreRow& r : *best) names.push_back(r.username);
    EXPECT_EQ(names, (std::vector<std::string>{"best", "first", "second", "third", "fourth"})) << c.name;
  }
}

TEST(GameDatabase, SavedGamesKeepRisingIdsAfterADelete) {
  TempDir dir;
  HeadlessGame d(dir.path());
  d.start();
  GameDatabase& db = d.game().database();
  ASSERT_TRUE(db.insertSavedGame("Ana", "officer2", "china"));
  ASSERT_TRUE(db.insertSavedGame("Ben", "officer1", "china"));
  const auto newest = db.newestSavedGameId();
  ASSERT_TRUE(newest);
  // Deleting the highest id is the case that matters: a plain SQLite rowid is the largest present
  // plus one, so Cy would get Ben's old id again.
  ASSERT_TRUE(db.deleteSavedGame(*newest));
  ASSERT_TRUE(db.insertSavedGame("Cy", "officer3", "china"));
  EXPECT_GT(db.newestSavedGameId().value_or(0), *newest);
  // The first insert into a new table gets id 1, so this changes Ana's game, which is still listed
  // first.
  ASSERT_TRUE(db.updateProgress(1, "philippines"));
  auto games = db.listSavedGames();
  ASSERT_TRUE(games);
  ASSERT_EQ(games->size(), 2u);
  EXPECT_EQ((*games)[0].country, "philippines");
  EXPECT_EQ((*games)[1].username, "Cy");
}

TEST(GameDatabase, ClearingEmptiesOnlyItsOwnTable) {
  TempDir dir;
  HeadlessGame d(dir.path());
  d.start();
  GameDatabase& db = d.game().database();
  ASSERT_TRUE(db.recordScore(ScoreTable::Story, "Ana", 5));
  ASSERT_TRUE(db.recordScore(ScoreTable::Arcade, "Ben", 6));
  // Both tables hold a row beforehand, so clearing the wrong one, or both, would show in the two
  // queries.
  ASSERT_TRUE(db.clearScores(ScoreTable::Arcade));
  EXPECT_EQ(query(d, "SELECT COUNT(*) FROM arcade_hscores"), "0");
  EXPECT_EQ(query(d, "SELECT username FROM story_hscores"), "Ana");
}

}  // namespace
}  // namespace vh

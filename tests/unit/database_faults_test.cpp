/*
 * Puts the game's SQLite file through faults and checks what is logged, what is refused and what
 * is still in the file afterwards. The cases cover an unusable folder, cut or overwritten files,
 * dropped tables, a full database, a lock held by another process and kills in the middle of
 * writing. Each test gets a fixture with its own temporary folder, and usually a game or database
 * creates the file there before the damage is done. Results are often read through a separate
 * connection, so they show what reached the file and not what the game remembers.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <string>
#include <thread>

#include "data/game_database.hpp"
#include "platform/core/sql_database.hpp"
#include "temp_dir.hpp"
#include "tools/headless/headless_game.hpp"

namespace vh {
namespace {

// The search starts at position 0 and can match only there, so a prefix in the middle of a line
// does not count.
bool loggedStartingWith(const std::vector<std::string>& lines, const std::string& prefix) {
  return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(prefix, 0) == 0; });
}

// Reads through a read-only connection of its own and joins the values of all rows with bars, so a
// row of Ben and 7 gives "Ben|7". Failures come back as text too, which makes a failed comparison
// show the reason.
std::string query(const std::filesystem::path& file, const std::string& sql) {
  SqlDatabase db;
  if (db.open(file, true)) return "<cannot open>";
  SqlResult r = db.run(sql);
  if (!r.ok()) return "<error: " + r.error->message;
  std::string out;
  for (const SqlRow& row : r.rows) {
    for (const SqlValue& v : row.values) {
      if (!out.empty()) out += '|';
      out += toText(v);
    }
  }
  return out;
}

struct Faults : ::testing::Test {
  TempDir dir;
  std::filesystem::path file() const { return dir.path() / "Vardelhold.db"; }
};

TEST_F(Faults, StorageFolderThatCannotHoldTheFileIsReportedAndTheGameGoesOn) {
  // The storage "folder" is a plain file: nothing can be created under it.
  const auto notAFolder = dir.path() / "plain";
  std::ofstream(notAFolder) << "x";
  HeadlessGame d(notAFolder);
  d.start();
  EXPECT_TRUE(loggedStartingWith(d.logLines(), "Error message: "));
  EXPECT_TRUE(loggedStartingWith(d.logLines(), "Details: "));
  d.click(*d.find("btn_story"));
  EXPECT_EQ(d.game().sceneName(), "Select Game");
  // Without a database the call has to report the failure through its result; the game itself
  // keeps running.
  EXPECT_FALSE(d.game().database().recordScore(ScoreTable::Story, "Ana", 10));
}

TEST_F(Faults, TruncatedFileIsReportedAndLeftAlone) {
  {
    // The inner block ends the first game before the file is cut, so the damage is done to a file
    // that this game no longer holds open.
    HeadlessGame d(dir.path());
    d.start();
    ASSERT_TRUE(d.game().database().recordScore(ScoreTable::Story, "Ana", 10));
  }
  const auto size = std::filesystem::file_size(file());
  std::filesystem::resize_file(file(), size / 3);  // a header, then nothing
  HeadlessGame d(dir.path());
  d.start();
  d.game().changeScene("Story_High Scores");
  // The fault may show up when the file is opened or only when the scores are read, so either kind
  // of log line is accepted. The size check below proves that the file was not replaced by a new
  // one.
  EXPECT_TRUE(loggedStartingWith(d.logLines(), "Error message: ") ||
              std::find(d.logLines().begin(), d.logLines().end(), "ERROR") != d.logLines().end());
  EXPECT_EQ(std::filesystem::file_size(file()), size / 3);
}

TEST_F(Faults, TablesDroppedWhileTheGameWasClosedComeBackAtTheMainMenu) {
  {
    HeadlessGame d(dir.path());
    d.start();
    ASSERT_TRUE(d.game().database().recordScore(ScoreTable::Arcade, "Ben", 7));
  }
  {
    // Plays the part of another program: it drops two tables and leaves arcade_hscores, whose row
    // must survive when the game makes the missing ones again.
    SqlDatabase db;
    ASSERT_FALSE(db.open(file()));
    ASSERT_TRUE(db.run("DROP TABLE story_hscores").ok());
    ASSERT_TRUE(db.run("DROP TABLE users_progress").ok());
  }
  HeadlessGame d(dir.path());
  d.start();
  EXPECT_EQ(query(file(), "SELECT COUNT(*) FROM story_hscores"), "0");
  EXPECT_EQ(query(file(), "SELECT COUNT(*) FROM users_progress"), "0");
  EXPECT_EQ(query(file(), "SELECT username, score FROM arcade_hscores"), "Ben|7");
}

TEST_F(Faults, FullDiskIsReportedAndEarlierScoresStay) {
  HeadlessGame d(dir.path());
  d.start();
  GameDatabase& db = d.game().database();
  ASSERT_TRUE(db.recordScore(ScoreTable::Story, "Ana", 10));
  const std::string pages = query(file(), "PRAGMA page_count");
  // Limits the database to the pages it already has, which makes SQLite report it as full without
  // filling a real disk. The limit belongs to this connection, so it has to be set on the game's
  // own.
  ASSERT_TRUE(db.connection().run("PRAGMA max_page_count = " + pages).ok());
  d.clearLog();
  bool failed = false;
  // Space left in the existing pages can still take some rows, so it writes until the first
  // refusal, with 5000 tries as the bound.
  for (int i = 0; i < 5000 && !failed; ++i) failed = !db.recordScore(ScoreTable::Story, std::string(200, 'x'), i);
  EXPECT_TRUE(failed);
  EXPECT_TRUE(loggedStartingWith(d.logLines(), "Error message: "));
  EXPECT_EQ(query(file(), "PRAGMA integrity_check"), "ok");
  EXPECT_EQ(query(file(), "SELECT score FROM story_hscores WHERE username = 'Ana'"), "10");
}

TEST_F(Faults, MomentaryLockByAnotherProgramLosesNoScore) {
  {
    // Creates the file and its tables beforehand, so that the test is about waiting for the lock
    // and not about making the database.
    HeadlessGame d(dir.path());
    d.start();
  }
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // Another program takes the file for 300 ms.
    SqlDatabase other;
    // The exit codes tell which step failed. _exit ends the child at once, without running the
    // test program's exit handlers a second time.
    if (other.open(file())) _exit(2);
    if (!other.run("BEGIN EXCLUSIVE").ok()) _exit(3);
    if (write(ready[1], "x", 1) != 1) _exit(4);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    other.run("COMMIT");
    _exit(0);
  }
  char c = 0;
  // Waits for the child's byte, which is sent only after the exclusive lock is held, so the game
  // below is sure to start while the file is locked.
  ASSERT_EQ(read(ready[0], &c, 1), 1);
  HeadlessGame d(dir.path());
  d.start();
  EXPECT_TRUE(d.game().database().recordScore(ScoreTable::Story, "Ana", 1234));
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(query(file(), "SELECT score FROM story_hscores"), "1234");
  close(ready[0]);
  close(ready[1]);
}

TEST_F(Faults, KilledAtRandomMomentsTheFileStaysWholeAndNoAcknowledgedScoreIsLost) {
  {
    DebugLog log;
    GameDatabase setup(log, dir.path());
    setup.ensureOpen();
    // Provides the saved game with ID 1, which updateProgress changes in every round.
    ASSERT_TRUE(setup.insertSavedGame("Ana", "officer1", "china"));
  }
  // The fixed seed gives the same series of delays in each run, though not the same point of the
  // child's work.
  std::mt19937 rng(20261223);
  int acknowledged = 0;
  for (int round = 0; round < 200; ++round) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(fds[0]);
      DebugLog log;
      GameDatabase db(log, dir.path());
      db.ensureOpen();
      std::string name = "k";
      name += std::to_string(round);
      for (int i = 0;; ++i) {
        if (db.recordScore(ScoreTable::Story, name, i) &&
            db.updateProgress(1, i % 2 ? "dubai" : "china")) {
          // Sends one byte only after both writes have succeeded, so each byte stands for a score
          // that must be found later.
          if (write(fds[1], "+", 1) != 1) _exit(1);
        }
      }
    }
    // The parent must close its copy of the writing end, or the reading loop below would never see
    // the end of the pipe after the child has died.
    close(fds[1]);
    // Once the child is writing, kill it at a random moment of its work.
    char first = 0;
    if (read(fds[0], &first, 1) == 1) acknowledged += 1;
    std::this_thread::sleep_for(std::chrono::microseconds(rng() % 20000));
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    char buf[4096];
    // Collects the bytes that were still in the pipe when the child was killed, one for each
    // acknowledged pass.
    for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;) acknowledged += static_cast<int>(n);
    close(fds[0]);
  }
  // The last child may have died inside a write: the next program to open
  // the file (as the game would) rolls its journal back first. A read-only
  // connection could not, so the check opens the file for writing.
  SqlDatabase db;
  ASSERT_FALSE(db.open(file()));
  SqlResult integrity = db.run("PRAGMA integrity_check");
  ASSERT_TRUE(integrity.ok()) << integrity.error->message;
  EXPECT_EQ(toText(integrity.rows.at(0).values.at(0)), "ok");
  SqlResult count = db.run("SELECT COUNT(*) FROM story_hscores");
  ASSERT_TRUE(count.ok()) << count.error->message;
  // More rows than acknowledged ones are fine: a child killed between storing a score and sending
  // its byte leaves one extra. Fewer would mean a lost score.
  EXPECT_GE(count.rows.at(0).integer("COUNT(*)").value_or(-1), acknowledged);
  EXPECT_GT(acknowledged, 0);
}

// The browser checks its data file before the game opens it: one SQLite
// cannot read is kept as it is while the session plays from memory.
TEST_F(Faults, AnUnreadableDataFileIsToldFromAGoodOneAndNeitherIsChanged) {
  {
    HeadlessGame d(dir.path());
    d.start();
    for (int i = 0; i < 60; ++i) ASSERT_TRUE(d.game().database().recordScore(ScoreTable::Story, std::string(300, 'a'), i));
  }
  const auto bytesOf = [](const std::filesystem::path& f) {
    std::ifstream in(f, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  const std::string good = bytesOf(file());
  ASSERT_GT(good.size(), 4u * 4096) << "a file of several pages";
  std::string damagedPage = good;
  // Overwrites bytes 8192 to 12287, the third page of 4096, and leaves the file's header and
  // length intact, so looking at the header alone would not find the damage.
  std::fill_n(damagedPage.begin() + 2 * 4096, 4096, '\xff');
  struct Case {
    const char* name;
    std::string bytes;
    bool readable;
  };
  for (const Case& c : {Case{"the file as the game wrote it", good, true}, Case{"an empty file", "", true},
                        Case{"garbage", std::string(8192, 'x'), false},
                        Case{"cut to a third", good.substr(0, good.size() / 3), false},
                        Case{"cut inside a page", good.substr(0, good.size() - 100), false},
                        Case{"a page overwritten", damagedPage, false}}) {
    SCOPED_TRACE(c.name);
    const auto copy = dir.path() / "copy.db";
    // The temporary stream is closed at the end of this statement, so the bytes are in the file
    // before the check reads it.
    std::ofstream(copy, std::ios::binary | std::ios::trunc) << c.bytes;
    const std::optional<SqlError> why = unreadableDatabase(copy);
    EXPECT_EQ(!why.has_value(), c.readable) << (why ? why->message + " / " + why->details : "");
    EXPECT_EQ(bytesOf(copy), c.bytes) << "the check changes nothing";
  }
  EXPECT_FALSE(unreadableDatabase(dir.path() / "absent.db").has_value()) << "an absent file is made, not damaged";
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "absent.db"));
}

// The browser copies the data file to its store the moment a save is made:
// it hears of every statement that changed the file, once it is whole, and
// of nothing that only read it.
TEST_F(Faults, TheBackendHearsOfEveryChangeToTheDataFileAndOfNothingElse) {
  HeadlessGame d(dir.path());
  int written = 0;
  std::uintmax_t sizeWhenTold = 0;
  // Notes the file's size at the moment of the call. If more were written afterwards, a file that
  // grew would no longer match that size.
  d.platform().dataWritten = [&] {
    ++written;
    sizeWhenTold = std::filesystem::file_size(file());
  };
  d.start();
  GameDatabase& db = d.game().database();
  struct Case {
    const char* name;
    std::function<bool()> run;
    bool writes;
  };
  // The order matters: the progress case updates the saved game with ID 1 that the case before it
  // has made.
  for (const Case& c : {Case{"a score recorded", [&] { return db.recordScore(ScoreTable::Arcade, "Ana", 40); }, true},
                        Case{"a saved game made", [&] { return db.createSavedGame("Ben", "officer2", "china").has_value(); }, true},
                        Case{"its progress", [&] { return db.updateProgress(1, "dubai"); }, true},
                        Case{"the best scores read", [&] { return db.bestScores(ScoreTable::Arcade).has_value(); }, false},
                        Case{"the saved games listed", [&] { return db.listSavedGames().has_value(); }, false}}) {
    SCOPED_TRACE(c.name);
    // Counts from here for each case, because starting the game and the earlier cases may already
    // have reported writes.
    const int before = written;
    ASSERT_TRUE(c.run());
    EXPECT_EQ(written > before, c.writes);
    if (c.writes) {
      EXPECT_EQ(sizeWhenTold, std::filesystem::file_size(file())) << "told once the file is whole";
      EXPECT_FALSE(std::filesystem::exists(dir.path() / "Vardelhold.db-journal")) << "no transaction left open";
    }
  }
}

}  // namespace
}  // namespace vh

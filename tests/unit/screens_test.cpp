/*
 * Plays a headless game through its screens and checks what the player would see, together with
 * the log, the sounds and the rows in the database file. Each test gets a fresh fixture with its
 * own folder and a game already started at the main menu. It usually jumps to a scene by name,
 * puts the needed values in the shared game state, clicks objects by name and reads the results.
 * State that a scene shows on entry has to be set before the jump, while values used by a button
 * can be set after it. Failures are staged by changing the database through a second connection.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>

#include "app/score_recording.hpp"
#include "bosses/boss_members.hpp"
#include "platform/core/sql_database.hpp"
#include "screens/country_selection.hpp"
#include "play/story_progress.hpp"
#include "temp_dir.hpp"
#include "tools/headless/headless_game.hpp"

namespace vh {
namespace {

struct Screens : ::testing::Test {
  // Declared before the game, so the folder is there when the game is built on it and its object
  // is destroyed after the game.
  TempDir dir;
  HeadlessGame d{dir.path()};
  void SetUp() override { d.start(); }

  GameState& state() { return d.game().state(); }
  // As the boss scene does once its defeat has played out.
  void beatBoss(std::string_view scene) {
    // Takes the progress step from the boss table, so the tests follow the game's own data. A
    // scene name that is not in the table does nothing. The boss's scene need not be the one
    // shown.
    for (const BossMember& b : kBossMembers) {
      if (b.scene == scene) bossBeaten(d.game(), StoryStep{b.progressTo, b.logsProgress});
    }
  }
  const std::string& scene() { return d.game().sceneName(); }
  void go(const char* name) { d.game().changeScene(name); }
  void click(const std::string& name) {
    const DisplayObject* o = d.find(name);
    // A failed assertion here leaves only this helper; the calling test goes on and its later
    // checks run as well.
    ASSERT_NE(o, nullptr) << name << " in " << scene();
    d.click(*o);
  }
  // An absent object gives a marker text, so it cannot pass for one whose text is empty.
  std::string text(const std::string& name) {
    const DisplayObject* o = d.find(name);
    return o ? o->text : "<absent " + name + ">";
  }
  // False for a hidden object and for an absent one alike.
  bool visible(const std::string& name) {
    const DisplayObject* o = d.find(name);
    return o != nullptr && o->visible;
  }
  // Matches a whole line, so looking for "1" does not find "ID: 1".
  bool logged(const std::string& line) {
    return std::find(d.logLines().begin(), d.logLines().end(), line) != d.logLines().end();
  }
  // For lines whose tail varies, such as the database's own error text. Searching backwards from
  // position 0 can match only at the line's start.
  bool loggedStartingWith(const std::string& prefix) {
    return std::any_of(d.logLines().begin(), d.logLines().end(),
                       [&](const std::string& l) { return l.rfind(prefix, 0) == 0; });
  }
  // A failed query gives text in angle brackets, which then shows up in the comparison that fails.
  // Columns are joined with a bar, as in "Ana|0".
  std::string sql(const std::string& query) {
    std::string error;
    return d.query(query, &error).value_or("<error " + error + ">");
  }
  // Breaks a table behind the game's back, through a second connection.
  void dropTable(const char* table) {
    SqlDatabase db;
    // open() is read the other way round from run(): a true value here means that it failed.
    ASSERT_FALSE(db.open(d.databaseFile()));
    ASSERT_TRUE(db.run(std::string("DROP TABLE ") + table).ok());
  }
  // The caller passes the number of events noted just before the action, so stops from earlier
  // scenes are not counted.
  bool stoppedSinceLastEvent(std::size_t before) {
    const auto& e = d.sounds().events();
    for (std::size_t i = before; i < e.size(); ++i) {
      if (e[i].kind == SoundEvent::Kind::StopAll) return true;
    }
    return false;
  }
};

// ---- The main menu ------------------------------------------------------

TEST_F(Screens, TheMainMenusBackdropShowsALivingSkyAndTheOtherMenusHallStandsStill) {
  const auto backdropRole = [this] {
    const std::vector<const DisplayObject*> backdrops = d.platform().display.ofClass("bg_concourse");
    // A role is reported only when there is exactly one backdrop; none or several read as None
    // too.
    return backdrops.size() == 1 ? backdrops.front()->hint.role : DrawHint::Role::None;
  };
  ASSERT_EQ(scene(), "Main Menu");
  EXPECT_EQ(backdropRole(), DrawHint::Role::Sky);
  click("btn_arcade");
  ASSERT_EQ(scene(), "Character Selection");
  EXPECT_EQ(backdropRole(), DrawHint::Role::None);
}

// ---- High scores --------------------------------------------------------

TEST_F(Screens, HighScoresListTheBestFiveHighestFirstAndLogEachRow) {
  // Six scores in mixed order for a list of five: 50 must drop out, and the order must come from
  // the screen's query. The name with an apostrophe and an emoji would break an insert that pasted
  // it into the SQL, or a path that lost non-ASCII bytes.
  for (int score : {100, 600, 300, 900, 50, 1000}) {
    ASSERT_TRUE(d.game().database().recordScore(ScoreTable::Story, score == 600 ? "O'Ná 😀" : "Ana", score));
  }
  // Kept in the other table, so it must not turn up in the story list.
  d.game().database().recordScore(ScoreTable::Arcade, "Arc", 5);
  go("Story_High Scores");
  EXPECT_EQ(text("story_names"), "Ana\nAna\nO'Ná 😀\nAna\nAna\n");
  EXPECT_EQ(text("story_scores"), "1000\n900\n600\n300\n100\n");
  EXPECT_TRUE(logged("O'Ná 😀     600"));
  EXPECT_TRUE(logged("Ana     1000"));
  // The row left out of the list is left out of the log as well.
  EXPECT_FALSE(logged("Ana     50"));

  go("Arcade_High_Scores");
  EXPECT_EQ(text("arcade_names"), "Arc\n");
  EXPECT_EQ(text("arcade_scores"), "5\n");
}

// Each column's text is drawn centred in its box: a box that is one row high
// for one row, five for five, keeps the first row at the top of the table.
TEST_F(Screens, HighScoreRowsStartAtTheTopOfTheTableHoweverManyThereAre) {
  const struct {
    ScoreTable table;
    const char *scene, *names, *scores;
  } cases[] = {{ScoreTable::Story, "Story_High Scores", "story_names", "story_scores"},
               {ScoreTable::Arcade, "Arcade_High_Scores", "arcade_names", "arcade_scores"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.scene);
    ASSERT_TRUE(d.game().database().recordScore(c.table, "One", 10));
    go(c.scene);
    struct Box {
      double top, height;
    };
    // Copies the numbers out because the scene is entered again before they are compared. An
    // absent object gives a height of -1, which the check for a height above 0 catches.
    auto boxOf = [&](const char* name) {
      const DisplayObject* o = d.find(name);
      return o ? Box{o->top(), o->height} : Box{-1, -1};
    };
    const Box names1 = boxOf(c.names), scores1 = boxOf(c.scores);
    // With the first row these make five, so each box must grow to five times its one-row height
    // while its top stays put.
    for (int score : {20, 30, 40, 50}) ASSERT_TRUE(d.game().database().recordScore(c.table, "Ana", score));
    go(c.scene);
    const Box names5 = boxOf(c.names), scores5 = boxOf(c.scores);
    EXPECT_GT(names1.height, 0);
    EXPECT_DOUBLE_EQ(names5.top, names1.top);
    EXPECT_DOUBLE_EQ(names5.height, 5 * names1.height);
    EXPECT_DOUBLE_EQ(scores5.top, scores1.top);
    EXPECT_DOUBLE_EQ(scores5.height, 5 * scores1.height);
  }
}

TEST_F(Screens, EmptyTableGivesEmptyLists) {
  go("Arcade_High_Scores");
  EXPECT_EQ(text("arcade_names"), "");
  EXPECT_EQ(text("arcade_scores"), "");
}

TEST_F(Screens, FailedBestFiveQueryLogsErrorAndLeavesTheListsAlone) {
  go("Story_High Scores");
  const std::string layoutText = text("story_names");
  dropTable("story_hscores");
  // Cleared just before the second visit, so an ERROR line can come only from that visit's query.
  d.clearLog();
  go("Story_High Scores");
  EXPECT_TRUE(logged("ERROR"));
  EXPECT_EQ(text("story_names"), layoutText);
}

TEST_F(Screens, TrashEmptiesOnlyItsOwnTableAndGoesHome) {
  d.game().database().recordScore(ScoreTable::Story, "Ana", 10);
  d.game().database().recordScore(ScoreTable::Arcade, "Ben", 20);
  go("Arcade_High_Scores");
  click("arcadehs_trash_btn");
  EXPECT_EQ(scene(), "Main Menu");
  EXPECT_EQ(sql("SELECT COUNT(*) FROM arcade_hscores"), "0");
  // The story row is still there, which shows that the arcade button emptied one table and not
  // both.
  EXPECT_EQ(sql("SELECT username FROM story_hscores"), "Ana");
}

TEST_F(Screens, FailedTrashLogsErrorAndStays) {
  go("Story_High Scores");
  // Dropped once the screen is up, so the list query has already succeeded and it is the button's
  // delete that fails.
  dropTable("story_hscores");
  click("trash_btn");
  EXPECT_TRUE(logged("ERROR"));
  EXPECT_EQ(scene(), "Story_High Scores");
}

// ---- Recording a score --------------------------------------------------

TEST_F(Screens, ResultsHomeRecordsInTheTableOfTheModeAndShowsIt) {
  const struct {
    // The mode as a number: 1 leads to the story table and 2 to the arcade one.
    int select;
    const char* table;
    const char* screen;
  } cases[] = {{1, "story_hscores", "Story_High Scores"}, {2, "arcade_hscores", "Arcade_High_Scores"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.table);
    go("China_Walkthrough");
    state().select = static_cast<Mode>(c.select);
    state().username = "Ana";
    state().score = 0;  // a score of 0 is recorded like any other
    const ObjectId overlay = d.platform().display.add(DisplayObject{.assetClass = "failed"});
    // Noted after the scene change, so a StopAll found later comes from recordScore.
    const std::size_t before = d.sounds().events().size();
    const std::array<ObjectId, 1> remove{overlay};
    d.game().recordScore(ScoreExit::ResultsHome, remove);
    EXPECT_TRUE(stoppedSinceLastEvent(before));
    EXPECT_EQ(scene(), c.screen);
    // Each case writes to a table of its own, so exactly one row is expected in each.
    EXPECT_EQ(sql(std::string("SELECT username, score FROM ") + c.table), "Ana|0");
    EXPECT_TRUE(logged("Success!"));
    // The new score is in the list at once.
    EXPECT_EQ(text(c.select == 1 ? "story_scores" : "arcade_scores"), "0\n");
  }
}

TEST_F(Screens, ArcadeHomeRecordsOnlyAScoreAboveZero) {
  go("Arcade");
  // Set after entering the scene: the button uses the score as it stands when clicked.
  state().score = 0;
  click("arc_home");
  EXPECT_EQ(scene(), "Main Menu");
  EXPECT_EQ(sql("SELECT COUNT(*) FROM arcade_hscores"), "0");

  go("Arcade");
  state().username = "Kai";
  state().score = 2300;
  const std::size_t before = d.sounds().events().size();
  click("arc_home");
  EXPECT_EQ(scene(), "Arcade_High_Scores");
  // This way out leaves the sounds running, unlike ResultsHome, which stops them all.
  EXPECT_FALSE(stoppedSinceLastEvent(before));
  EXPECT_EQ(sql("SELECT username, score FROM arcade_hscores"), "Kai|2300");
}

TEST_F(Screens, FailedScoreInsertIsReportedAndTheGameStillMovesOn) {
  dropTable("story_hscores");
  go("China_Conveyor");
  // Story mode picks the table that was just dropped, so the insert is sure to fail.
  state().select = Mode::Story;
  d.clearLog();
  d.game().recordScore(ScoreExit::ResultsHome, {});
  EXPECT_TRUE(loggedStartingWith("Error message: "));
  EXPECT_TRUE(loggedStartingWith("Details: "));
  EXPECT_FALSE(logged("Success!"));
  // The failed insert is reported, but the player is still taken to the score screen and not left
  // in the stage.
  EXPECT_EQ(scene(), "Story_High Scores");
}

// ---- New game -----------------------------------------------------------

TEST_F(Screens, FailedSavedGameInsertSavesNothingAndReadsBackNoOtherGame) {
  ASSERT_TRUE(d.game().database().insertSavedGame("Old", "officer1", "dubai"));
  // A leftover value, so the 0 expected below shows that the failed insert cleared it.
  state().row_ID = 1;
  click("btn_story");
  click("newGame");
  click("btn_officer2");
  // The insert fails, yet the newest ID would still answer: Old's saved game.
  SqlDatabase db;
  ASSERT_FALSE(db.open(d.databaseFile()));
  // The trigger refuses new rows but leaves the table readable, which a dropped table would not.
  // Reading back the newest ID would therefore still give 1, the row of another game. Its message
  // is the one looked for in the log.
  ASSERT_TRUE(db.run("CREATE TRIGGER no_new_games BEFORE INSERT ON users_progress BEGIN "
                     "SELECT RAISE(ABORT, 'disk full'); END").ok());
  d.type(*d.find("input_name"), "Ana");
  d.clearLog();
  click("btn_next");
  EXPECT_EQ(scene(), "Country Selection");
  EXPECT_TRUE(logged("Error message: disk full"));
  EXPECT_TRUE(loggedStartingWith("Details: "));
  // 0 stands for no saved game, so later progress has no row to go to.
  EXPECT_EQ(state().row_ID, 0);
  // A successful insert logs the new ID on a line of its own; Old's ID must not appear as if it
  // were new.
  EXPECT_FALSE(logged("1"));
  EXPECT_EQ(sql("SELECT ID, username, country FROM users_progress"), "1|Old|dubai");

  // A boss win later must not overwrite Old's progress.
  go("Boss");
  // Beating this boss sets the progress to philippines, so a stale row ID would show as a change
  // from dubai.
  beatBoss("Boss");
  EXPECT_EQ(sql("SELECT country FROM users_progress WHERE ID = 1"), "dubai");
}

// ---- Countries and story progress --------------------------------------

TEST_F(Screens, LockRuleFollowsTheStoryProgress) {
  const struct {
    const char* progress;
    std::array<bool, 3> locked;
  } cases[] = {
      {"china", {false, true, true}},
      {"philippines", {false, false, true}},
      {"dubai", {false, false, false}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.progress);
    // The rule is checked on its own first, then through the screen, which must agree with it page
    // by page. Progress at philippines, for example, opens pages 0 and 1 and locks page 2.
    for (std::size_t page = 0; page < 3; ++page) EXPECT_EQ(countryLocked(c.progress, page), c.locked[page]);

    state().country = c.progress;
    go("Country Selection");
    for (std::size_t page = 0; page < 3; ++page) {
      if (page > 0) click("next_country");
      EXPECT_EQ(visible("lock_country"), c.locked[page]) << page;
      // The lock and the button to play are never shown together: a locked page offers no way in.
      EXPECT_EQ(visible("btn_goTutorial"), !c.locked[page]) << page;
    }
  }
}

TEST_F(Screens, OpenPageSetsTheCountryToPlayAndItsTutorialNamesIt) {
  // country is how far the story has come, while play_country is the page chosen to play. With all
  // pages open, one step forward picks philippines and leaves the progress alone.
  state().country = "dubai";
  state().username = "Ana";
  go("Country Selection");
  click("next_country");
  EXPECT_EQ(state().play_country, "philippines");
  click("btn_goTutorial");
  EXPECT_EQ(text("tut_balloon"),
            "Hello Ana! You are currently in philippines and we will be helping each other to protect this "
            "country from evil!");
  click("skip_tut1");
  click("btnGo");
  // The walkthrough follows play_country; the progress, dubai, would have led elsewhere.
  EXPECT_EQ(scene(), "Philippines_Walkthrough");
}

TEST_F(Screens, StoryWinsSetTheProgressAndArcadeWinsGoOn) {
  // The first row of an empty table gets ID 1, which the cases below use as row_ID.
  ASSERT_TRUE(d.game().database().insertSavedGame("Ana", "officer2", "dubai"));
  const struct {
    const char* boss;
    const char* country;
    bool logsProgress;
  } cases[] = {
      {"Boss", "philippines", true},  // set, not raised: a replay of China goes back
      {"Boss2", "dubai", false},
      {"Boss3", "dubai", false},      // the end of the story: nothing changes
  };
  // The cases share one saved row and build on each other: dubai goes back to philippines, then up
  // to dubai, and stays there.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.boss);
    go(c.boss);
    state().select = Mode::Story;
    state().row_ID = 1;
    // Set below the full number, so the 3 expected after the win shows that the lives were
    // refilled.
    state().lives = 1;
    d.clearLog();
    beatBoss(c.boss);
    EXPECT_EQ(scene(), "Ending_Game");
    EXPECT_EQ(state().lives, 3);
    EXPECT_EQ(state().country, c.country);
    EXPECT_EQ(sql("SELECT country FROM users_progress WHERE ID = 1"), c.country);
    EXPECT_EQ(logged("progress updated"), c.logsProgress);
  }

  go("Boss2");
  state().select = Mode::Arcade;
  // In story mode this win would set dubai, so philippines staying in place shows that arcade play
  // leaves the progress alone.
  state().country = "philippines";
  beatBoss("Boss2");
  EXPECT_EQ(scene(), "Arcade");
  EXPECT_EQ(state().country, "philippines");
}

TEST_F(Screens, EndingShowsTheOfficerAndSaveRecordsAndReturnsToTheCountries) {
  state().select = Mode::Story;
  state().username = "Ana";
  state().character = "officer3";
  state().score = 5400;
  go("Ending_Game");
  EXPECT_EQ(text("congrats_txt"), "Congratulations Ana! You successfully defeated the boss!");
  EXPECT_TRUE(d.sounds().startedSinceStop("stage_clear"));
  // The figure is found by the officer's own name, so this also shows that the chosen character is
  // the one drawn.
  const DisplayObject* figure = d.find("officer3");
  ASSERT_NE(figure, nullptr);
  EXPECT_EQ(figure->x, 512);
  EXPECT_EQ(figure->y, 255);
  click("save_Story");
  EXPECT_EQ(scene(), "Country Selection");
  EXPECT_EQ(sql("SELECT username, score FROM story_hscores"), "Ana|5400");
  // Once recorded, the score goes back to 0, so it cannot carry over into the next country.
  EXPECT_EQ(state().score, 0);
  EXPECT_TRUE(visible("china_flag"));
}

// ---- Saved games --------------------------------------------------------

TEST_F(Screens, NoSavedGamesGivesAnEmptyGridAndNoGoOrTrash) {
  go("Load Game");
  // The row is absent altogether, not merely hidden.
  EXPECT_EQ(d.find("row#1"), nullptr);
  EXPECT_FALSE(visible("btnGo_Load"));
  EXPECT_FALSE(visible("trash_game"));
}

TEST_F(Screens, LoadingASavedGameAtDubaiOpensAllThreeCountries) {
  ASSERT_TRUE(d.game().database().insertSavedGame("Ana", "officer4", "dubai"));
  go("Load Game");
  click("row#1");
  click("btnGo_Load");
  EXPECT_EQ(scene(), "Country Selection");
  EXPECT_EQ(d.find("row#1"), nullptr);  // the grid went with the screen
  EXPECT_EQ(state().country, "dubai");
  EXPECT_EQ(state().character, "officer4");
  for (int page = 0; page < 3; ++page) {
    if (page > 0) click("next_country");
    EXPECT_FALSE(visible("lock_country")) << page;
  }
  // After the last step the page shown is Dubai's, and play_country has followed it.
  EXPECT_EQ(state().play_country, "dubai");
}

// IDs are SQLite's 64-bit keys: one past 2^31 loads, the next new game gets
// the next ID, and beating China's boss in it saves the progress.
TEST_F(Screens, SavedGamesWithIdsPastThirtyTwoBitsLoadAndKeepTheirProgress) {
  {
    // The block ends the second connection's life before the game reads the row.
    SqlDatabase other;
    ASSERT_FALSE(other.open(d.databaseFile()));
    ASSERT_TRUE(other.run("INSERT INTO users_progress (ID, username, character, country) "
                          "VALUES (3000000000, 'Big', 'officer3', 'philippines')").ok());
  }
  go("Load Game");
  EXPECT_EQ(text("row#1"), "3000000000|Big|officer3|philippines");
  click("row#1");
  // Cut to 32 signed bits this would read as -1294967296, so the check fails if any step on the
  // way narrows the ID.
  EXPECT_EQ(state().row_ID, 3000000000);
  EXPECT_TRUE(logged("ID: 3000000000"));
  click("btnGo_Load");
  EXPECT_EQ(scene(), "Country Selection");

  go("Main Menu");
  click("btn_story");
  click("newGame");
  click("btn_officer2");
  d.type(*d.find("input_name"), "Ana");
  click("btn_next");
  ASSERT_EQ(scene(), "Country Selection");
  // SQLite gives a new row the highest ID plus one.
  EXPECT_EQ(state().row_ID, 3000000001);
  EXPECT_TRUE(logged("3000000001"));

  // The log is cleared so that the two log checks below speak only of this win.
  d.clearLog();
  beatBoss("Boss");
  EXPECT_EQ(sql("SELECT country FROM users_progress WHERE ID = 3000000001"), "philippines");
  EXPECT_TRUE(logged("progress updated"));
  EXPECT_FALSE(loggedStartingWith("Error message: "));
}

// An update that finds no saved game loses the progress as surely as one
// that fails: it is reported, and no success is logged.
TEST_F(Screens, ProgressForASavedGameThatIsGoneIsReportedAsAFailure) {
  state().select = Mode::Story;
  // In SQL an UPDATE that matches no row still succeeds, so this loss shows only in the number of
  // rows changed.
  state().row_ID = 42;  // no such row
  d.clearLog();
  beatBoss("Boss");
  // The story moves on to the ending even though nothing was saved.
  EXPECT_EQ(scene(), "Ending_Game");
  EXPECT_TRUE(logged("Error message: no saved game was updated"));
  EXPECT_TRUE(loggedStartingWith("Details: "));
  EXPECT_FALSE(logged("progress updated"));
}

// ---- Arcade ---------------------------------------------------------------

TEST_F(Screens, ArcadeBadgesHideFromTheFirstUpward) {
  const struct {
    int lives;
    // Badges go out from the first: with 2 lives the first is hidden, with 1 the first two are.
    std::array<bool, 3> shown;
  } cases[] = {{3, {true, true, true}}, {2, {false, true, true}}, {1, {false, false, true}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lives);
    state().lives = c.lives;
    go("Arcade");
    EXPECT_EQ(visible("arcade_badge1"), c.shown[0]);
    EXPECT_EQ(visible("arcade_badge2"), c.shown[1]);
    EXPECT_EQ(visible("arcade_badge3"), c.shown[2]);
  }
  state().lives = 0;  // any other value leaves the layout as it is
  go("Arcade");
  // Compared with the layout's own flags, so the test holds even if the layout's defaults change.
  for (const DisplayObject& o : d.platform().layouts.find("Arcade")->objects) {
    if (o.name.starts_with("arcade_badge")) {
      EXPECT_EQ(visible(o.name), o.visible) << o.name;
    }
  }
}

TEST_F(Screens, HelpAndBackDrawAgainUnlessTheBossIsForced) {
  state().select = Mode::Arcade;
  // The queued numbers are the random draws to come: 0.0 gives pick 1 and 0.99 gives pick 11.
  d.random().queue(0.0);
  go("Arcade");
  EXPECT_EQ(state().rand, 1);
  click("btn_help");
  EXPECT_EQ(scene(), "Illegal_Items_Arcade");
  d.random().queue(0.99);
  click("btnGo");
  EXPECT_EQ(scene(), "Arcade");
  EXPECT_EQ(state().rand, 11);

  // With 8 games played, the return to the arcade gives 12, a pick beyond the 11 that the high
  // draw gave, and no draw is queued for it.
  state().gplayed = 8;
  click("btn_help");
  click("btnGo");
  EXPECT_EQ(state().rand, 12);
  EXPECT_EQ(text("gplayedtext"), "Played: 8");
}

TEST_F(Screens, ArcadeGoStartsTheStageWithTheOldTargetThenRaisesIt) {
  state().select = Mode::Arcade;
  state().arcade_target = 3500;
  state().gplayed = 2;
  state().lives = 2;
  d.random().queue(0.0);  // pick 1: the China walkthrough
  go("Arcade");
  click("arcade_btnGo");
  EXPECT_EQ(scene(), "China_Walkthrough");
  // The stage gets the target as it stood, 3500. Only then does the arcade's own target rise by
  // 1000 to 4500 for the next game, and the count of games played goes from 2 to 3.
  EXPECT_EQ(state().target_score, 3500);
  EXPECT_EQ(text("target_c1"), "3500");
  EXPECT_EQ(state().lives, 2);  // lives carry over in arcade mode
  EXPECT_EQ(state().arcade_target, 4500);
  EXPECT_EQ(state().gplayed, 3);
}

// ---- Boss briefings -----------------------------------------------------

TEST_F(Screens, BriefingRunsItsFourStepsAndOnlyThenStartsTheFight) {
  const struct {
    const char* scene;
    // Where in the music the briefing starts, in milliseconds, and how often it loops; both differ
    // from one boss to the next.
    int offset, loops;
    const char *tutorBalloon, *tutorText, *tutorNext, *bossBalloon, *bossText, *bossNext, *boss;
  } cases[] = {
      {"Tutorial_4", 1000, 100, "tutorballoon", "tut4_tutballoon", "next_tut4", "b1_balloon", "tut4_bossballoon",
       "next_bossballoon", "Boss"},
      {"Tutorial_5", 2000, 200, "tutorballoon2", "tut5_tutballoon", "next_tut5", "b2_balloon", "tut5_bossballoon",
       "next_boss2balloon", "Boss2"},
      {"Tutorial_6", 3000, 300, "tutorballoon3", "tut6_tutballoon", "next_tut6", "b3_balloon", "tut6_bossballoon",
       "next_boss3balloon", "Boss3"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.scene);
    go(c.scene);
    const SoundEvent* music = d.sounds().latestStart("boss_tutorial");
    ASSERT_NE(music, nullptr);
    EXPECT_EQ(music->offsetMs, c.offset);
    EXPECT_EQ(music->loops, c.loops);
    EXPECT_TRUE(visible(c.tutorBalloon));
    EXPECT_FALSE(visible(c.bossBalloon));
    EXPECT_FALSE(visible(c.bossNext));
    EXPECT_EQ(text(c.tutorText),
              "THE BOSS IS HERE AND HE BROUGHT BOMBS WITH HIM! WE NEED TO PREVENT THOSE BOMBS FROM EXPLODING AND "
              "KILL THE BOSS AT ONCE!");

    // First step to second: the tutor's balloon, text and button give way to the boss's.
    click(c.tutorNext);
    EXPECT_FALSE(visible(c.tutorNext));
    EXPECT_FALSE(visible(c.tutorBalloon));
    EXPECT_EQ(text(c.tutorText), "");
    EXPECT_TRUE(visible(c.bossBalloon));
    EXPECT_EQ(text(c.bossText), "YOU CANNOT STOP ME! WE WILL ALL DIE HERE TOGETHER! NOW!!!! BWAHAHAHAHA!");
    EXPECT_TRUE(visible(c.bossText)) << "the boss's line is read over his balloon";
    // The object is still there though hidden. If it answered the click, the boss's line could be
    // skipped.
    d.click(*d.find(c.tutorNext));  // hidden: nothing happens
    EXPECT_EQ(scene(), c.scene);

    // Second step to third: the same tutor button comes back, and its next click starts the fight.
    click(c.bossNext);
    EXPECT_TRUE(visible(c.tutorBalloon));
    EXPECT_FALSE(visible(c.bossBalloon));
    EXPECT_EQ(text(c.bossText), "");
    EXPECT_FALSE(visible(c.bossNext));
    EXPECT_TRUE(visible(c.tutorNext));
    EXPECT_EQ(text(c.tutorText),
              "DEFEAT THE BOSS BY RAPIDLY CLICKING ON HIM AS HE MOVES AROUND THE SCREEN. TAP ON THOSE BOMBS BEFORE "
              "THEY EXPLODE. GOOD LUCK!");
    // The music has played on through the steps without being stopped.
    EXPECT_TRUE(d.sounds().startedSinceStop("boss_tutorial"));

    click(c.tutorNext);
    EXPECT_EQ(scene(), c.boss);
    // Entering the fight stops the briefing's music.
    EXPECT_FALSE(d.sounds().startedSinceStop("boss_tutorial"));
  }
}

TEST_F(Screens, LaterTutorialsGreetByNameAndLeadToTheirItemLists) {
  state().username = "Ana";
  // Decides which country's conveyor the item list leads to.
  state().play_country = "dubai";
  go("Tutorial_2");
  EXPECT_EQ(text("tut2_balloon"),
            "Great job Ana! You did good in capturing those bad people but this is just the beginning.");
  for (int i = 0; i < 3; ++i) click("next_tut2");
  EXPECT_EQ(scene(), "Illegal_Items_2");
  click("btnGo_Con");
  EXPECT_EQ(scene(), "Dubai_Conveyor");

  go("Tutorial_3");
  click("next_tut3");
  EXPECT_EQ(text("tut3_balloon"),
            "Your last task is to sort the handheld items as they pass through the airport x-ray scanner.");
  // Skipping goes straight to the item list, from which the back button returns to the tutorial.
  click("skip_tut3");
  EXPECT_EQ(scene(), "Illegal_Items_3");
  EXPECT_TRUE(d.sounds().startedSinceStop("hereitcomes"));
  click("go5_back");
  EXPECT_EQ(scene(), "Tutorial_3");
}

}  // namespace
}  // namespace vh

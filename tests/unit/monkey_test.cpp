// The random-input checker itself: its command line and its checks.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "data/game_database.hpp"
#include "platform/core/debug_log.hpp"
#include "platform/sound/sound_output.hpp"
#include "platform/core/temp_folder.hpp"
#include "bosses/boss_members.hpp"
#include "play/story_progress.hpp"
#include "tools/monkey/health_watch.hpp"
#include "tools/monkey/monkey.hpp"
#include "tools/monkey/monkey_args.hpp"
#include "tools/monkey/monkey_checks.hpp"
#include "tools/monkey/save_ledger.hpp"
#include "tools/headless/headless_game.hpp"

namespace vh {
namespace {

// Run and Help rows compare seed and events, so "--seed 3 --help" still has to give seed 3 and the
// default 10000 events. For a Wrong row only the presence of a message is checked; its seed and
// events columns are never looked at.
TEST(MonkeyArgs, EachCommandLineIsReadAsMeant) {
  using A = MonkeyArgs::Action;
  struct Case {
    std::vector<std::string> args;
    A action;
    // Unsigned and 64 bits wide, so that the largest such number, 18446744073709551615, can be
    // given as a seed while -1 is refused.
    std::uint64_t seed;
    std::int64_t events;
  };
  const std::vector<Case> cases = {
      {{}, A::Run, 1, 10000},
      {{"--seed", "7"}, A::Run, 7, 10000},
      {{"--events", "50", "--seed", "18446744073709551615"}, A::Run, 18446744073709551615u, 50},
      {{"--help"}, A::Help, 1, 10000},
      {{"-h"}, A::Help, 1, 10000},
      {{"--seed", "3", "--help"}, A::Help, 3, 10000},
      {{"--frobnicate"}, A::Wrong, 1, 10000},
      {{"--seed"}, A::Wrong, 1, 10000},
      {{"--seed", "x"}, A::Wrong, 1, 10000},
      {{"--seed", "-1"}, A::Wrong, 1, 10000},
      {{"--events", "-5"}, A::Wrong, 1, 10000},
      {{"--events", "12abc"}, A::Wrong, 1, 10000},
      {{"--seed", "3", "extra"}, A::Wrong, 3, 10000},
  };
  for (const Case& c : cases) {
    std::string line;
    // The words are joined only to label a failure; the parser gets them as separate arguments.
    for (const std::string& w : c.args) line += w + " ";
    SCOPED_TRACE(line);
    const MonkeyArgs a = parseMonkeyArgs(c.args);
    EXPECT_EQ(a.action, c.action);
    if (c.action == A::Wrong) {
      EXPECT_FALSE(a.wrong.empty());
    } else {
      EXPECT_EQ(a.seed, c.seed);
      EXPECT_EQ(a.events, c.events);
    }
  }
}

// A long run's memory stays flat: neither the sounds the game makes nor its
// debug log are all kept.
TEST(MonkeyRun, KeepsOnlyTheNewestSoundsAndNoLog) {
  ScopedTempFolder dir("vardelhold-monkey-test");
  const MonkeyResult r = runMonkey(1, 20000, dir.path());
  ASSERT_FALSE(r.failure) << *r.failure;
  // Unless far more sounds were made than may be kept, the limit checked next would hold even if
  // none were ever dropped.
  EXPECT_GT(r.soundsRecorded, static_cast<std::int64_t>(4 * kMonkeyKeepsSounds)) << "too few sounds to tell";
  EXPECT_LE(r.soundsKept, static_cast<std::int64_t>(kMonkeyKeepsSounds));
  // One event writes a few lines at most; before, the log held all of them.
  EXPECT_LT(r.logLinesKept, 100);
}

// A limit of 0 means no limit: 1000 events in, 1000 kept. With a limit of 8, three events are all
// kept, while of 1000 at most the 8 newest remain.
TEST(SoundRecorder, KeepsEverythingOrOnlyTheNewest) {
  struct Case {
    std::size_t limit;
    int events;
    // An upper bound and not the exact count: a recorder with a limit may keep fewer, as long as
    // the newest is among them.
    std::size_t keptAtMost;
  };
  for (const Case c : {Case{0, 1000, 1000}, Case{8, 3, 3}, Case{8, 1000, 8}, Case{1, 5, 1}}) {
    SCOPED_TRACE(std::to_string(c.limit) + " / " + std::to_string(c.events));
    SoundRecorder r;
    r.keepAtMost(c.limit);
    for (int i = 0; i < c.events; ++i) {
      // The index goes into atMs, so the checks below can tell which events are left: after 1000
      // events the last one must hold 999. Each fourth event (i = 3, 7, 11 and so on) is a
      // StopAll, so both kinds pass through the limit.
      r.record(SoundEvent{.kind = i % 4 == 3 ? SoundEvent::Kind::StopAll : SoundEvent::Kind::Play,
                          .name = std::to_string(i),
                          .atMs = i});
      // Checked after each event and not just at the end, so a list that outgrows its limit for a
      // while and is trimmed later fails too.
      ASSERT_LE(r.events().size(), c.keptAtMost);
    }
    // recorded() counts what came in, whether it was kept or not.
    EXPECT_EQ(r.recorded(), c.events);
    // Calling back() on an empty list is undefined, so the test has to stop here if nothing was
    // kept.
    ASSERT_FALSE(r.events().empty());
    EXPECT_EQ(r.events().back().atMs, c.events - 1) << "the newest is always kept";
    if (c.limit == 0) {
      EXPECT_EQ(r.events().size(), static_cast<std::size_t>(c.events));
    }
    // Oldest first, with no gaps among those kept.
    for (std::size_t i = 1; i < r.events().size(); ++i) EXPECT_EQ(r.events()[i].atMs, r.events()[i - 1].atMs + 1);
  }
}

// What the game wrote into the file against what the monkey saw it save.
TEST(SaveLedger, ReportsEveryWayTheFileDiffersFromWhatWasSaved) {
  using Game = std::function<void(GameDatabase&)>;
  using Seen = std::function<void(SaveLedger&)>;
  // game works on a real database file and seen on a new ledger, each written out by hand. That
  // lets a case make the two sides disagree in exactly one way, and says then holds a piece of the
  // report that must come out.
  struct Case {
    const char* name;
    Game game;
    Seen seen;
    const char* says;  // "" when the two agree
  };
  // The first saved game in a new file gets ID 1. The cases rely on this and pass 1 to later calls
  // without asking for the ID.
  const auto makeAna = [](GameDatabase& db) { db.createSavedGame("Ana", "officer2", "china"); };
  const auto sawAna = [](SaveLedger& l) { l.created("Ana", "officer2", "china"); };
  const std::vector<Case> cases = {
      {"nothing saved", [](GameDatabase&) {}, [](SaveLedger&) {}, ""},
      {"a saved game as made", makeAna, sawAna, ""},
      {"a saved game with another name", [](GameDatabase& db) { db.createSavedGame("Ana B", "officer2", "china"); },
       sawAna, "saved game 1 holds 1 \"Ana B\""},
      {"a saved game with another officer", [](GameDatabase& db) { db.createSavedGame("Ana", "officer3", "china"); },
       sawAna, "expected 1 \"Ana\" \"officer2\""},
      {"a saved game nobody made", makeAna, [](SaveLedger&) {}, "a saved game the game never made: 1 \"Ana\""},
      {"a saved game lost", [](GameDatabase&) {}, sawAna, "a saved game is missing: 1 \"Ana\""},
      {"progress as saved",
       [&](GameDatabase& db) {
         makeAna(db);
         db.updateProgress(1, "philippines");
       },
       [&](SaveLedger& l) {
         sawAna(l);
         l.progressed(1, "philippines");
       },
       ""},
      {"progress not saved", makeAna,
       [&](SaveLedger& l) {
         sawAna(l);
         // The file still has "china", so the expected text runs across both halves of the report:
         // the end of what was found and the start of what was expected.
         l.progressed(1, "dubai");
       },
       "\"china\", expected 1 \"Ana\" \"officer2\" \"dubai\""},
      {"progress of a trashed game changes nothing",
       [&](GameDatabase& db) {
         makeAna(db);
         db.deleteSavedGame(1);
       },
       [&](SaveLedger& l) {
         sawAna(l);
         l.trashed(1);
         // Progress noted for a trashed ID must not bring the game back into the ledger; otherwise
         // it would be reported as missing from the file.
         l.progressed(1, "dubai");
       },
       ""},
      {"a trashed game still there", makeAna,
       [&](SaveLedger& l) {
         sawAna(l);
         // Only the ledger hears of the trashing. A game it has dropped is reported in the same
         // words as one that was never made.
         l.trashed(1);
       },
       "a saved game the game never made: 1"},
      {"the wrong game trashed",
       [](GameDatabase& db) {
         db.createSavedGame("Ana", "officer2", "china");
         db.createSavedGame("Ben", "officer1", "china");
         // The file loses game 2 while the ledger drops game 1. So Ana is left over in the file
         // and Ben is missing from it; the text looked for is the one about the leftover game 1.
         db.deleteSavedGame(2);
       },
       [](SaveLedger& l) {
         l.created("Ana", "officer2", "china");
         l.created("Ben", "officer1", "china");
         l.trashed(1);
       },
       "a saved game the game never made: 1"},
      {"IDs are not used again",
       [](GameDatabase& db) {
         db.createSavedGame("Ana", "officer2", "china");
         db.deleteSavedGame(1);
         db.createSavedGame("Ben", "officer1", "china");
       },
       [](SaveLedger& l) {
         l.created("Ana", "officer2", "china");
         l.trashed(1);
         // Ben gets ID 2 although game 1 is gone. The ledger has to count on in the same way as
         // the database, or it would look for Ben under the wrong ID.
         EXPECT_EQ(l.created("Ben", "officer1", "china"), 2);
       },
       ""},
      {"scores as recorded",
       [](GameDatabase& db) {
         db.recordScore(ScoreTable::Story, "Ana", 120);
         db.recordScore(ScoreTable::Arcade, "Ben", 300);
         // The same name a second time, now with a score of 0: the file and the ledger have to
         // treat such an entry alike.
         db.recordScore(ScoreTable::Story, "Ana", 0);
       },
       [](SaveLedger& l) {
         l.recorded(ScoreTable::Story, "Ana", 120);
         l.recorded(ScoreTable::Arcade, "Ben", 300);
         l.recorded(ScoreTable::Story, "Ana", 0);
       },
       ""},
      {"a score with another value", [](GameDatabase& db) { db.recordScore(ScoreTable::Story, "Ana", 121); },
       [](SaveLedger& l) { l.recorded(ScoreTable::Story, "Ana", 120); },
       "score 1 of the story table is \"Ana\" 121, expected \"Ana\" 120"},
      {"a score under another name", [](GameDatabase& db) { db.recordScore(ScoreTable::Arcade, "Anna", 5); },
       [](SaveLedger& l) { l.recorded(ScoreTable::Arcade, "Ana", 5); }, "score 1 of the arcade table is \"Anna\" 5"},
      {"a score in the other table", [](GameDatabase& db) { db.recordScore(ScoreTable::Arcade, "Ana", 5); },
       [](SaveLedger& l) { l.recorded(ScoreTable::Story, "Ana", 5); }, "a recorded score is missing from the story table: \"Ana\" 5"},
      {"a score lost", [](GameDatabase&) {}, [](SaveLedger& l) { l.recorded(ScoreTable::Arcade, "Ana", 5); },
       "a recorded score is missing from the arcade table"},
      {"a score nobody recorded", [](GameDatabase& db) { db.recordScore(ScoreTable::Story, "Ana", 5); },
       [](SaveLedger&) {}, "a score nobody recorded is in the story table: \"Ana\" 5"},
      {"an emptied table",
       [](GameDatabase& db) {
         db.recordScore(ScoreTable::Story, "Ana", 5);
         db.clearScores(ScoreTable::Story);
         db.recordScore(ScoreTable::Story, "Ben", 7);
       },
       [](SaveLedger& l) {
         l.recorded(ScoreTable::Story, "Ana", 5);
         l.cleared(ScoreTable::Story);
         // Recorded after the clearing, so the ledger must forget Ana's 5 and still expect Ben's
         // 7.
         l.recorded(ScoreTable::Story, "Ben", 7);
       },
       ""},
      {"a table that was not emptied", [](GameDatabase& db) { db.recordScore(ScoreTable::Arcade, "Ana", 5); },
       [](SaveLedger& l) {
         l.recorded(ScoreTable::Arcade, "Ana", 5);
         l.cleared(ScoreTable::Arcade);
       },
       "a score nobody recorded is in the arcade table"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Made inside the loop so that each case begins with an empty file; with games left over from
    // the case before, the first new one would not get ID 1.
    ScopedTempFolder dir("vardelhold-monkey-test");
    DebugLog log;
    GameDatabase db(log, dir.path());
    db.ensureOpen();
    c.game(db);
    SaveLedger ledger;
    c.seen(ledger);
    const auto differs = ledger.differences(db.file());
    if (std::string(c.says).empty()) {
      EXPECT_FALSE(differs) << *differs;
    } else {
      ASSERT_TRUE(differs);
      // Any part of the report will do, so a case can name just the words that matter to it.
      EXPECT_NE(differs->find(c.says), std::string::npos) << *differs;
    }
  }
}

// A data folder whose file holds what this game never saved: the monkey's
// look at the file before the first event finds it.
TEST(MonkeyRun, ReportsAFileThatHoldsWhatTheGameNeverSaved) {
  struct Case {
    const char* name;
    std::function<void(GameDatabase&)> seed;
    const char* says;
  };
  const Case cases[] = {
      {"a saved game", [](GameDatabase& db) { db.createSavedGame("Eve", "officer1", "dubai"); },
       "a saved game the game never made: 1 \"Eve\" \"officer1\" \"dubai\""},
      {"a story score", [](GameDatabase& db) { db.recordScore(ScoreTable::Story, "Eve", 900); },
       "a score nobody recorded is in the story table: \"Eve\" 900"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScopedTempFolder dir("vardelhold-monkey-test");
    {
      // The enclosing block ends the life of db before runMonkey() opens the same folder, so the
      // seeding and the run do not hold the file at the same time.
      DebugLog log;
      GameDatabase db(log, dir.path());
      db.ensureOpen();
      c.seed(db);
    }
    const MonkeyResult r = runMonkey(1, 1000, dir.path());
    ASSERT_TRUE(r.failure) << "the monkey saw nothing wrong";
    EXPECT_NE(r.failure->find(c.says), std::string::npos) << *r.failure;
    // A check made only later in the run would find the same difference, but with a count above 0.
    EXPECT_EQ(r.events, 0) << "found only at event " << r.events;
  }
}

// Each boss's health is its own: only a rise of the same boss within one
// fight breaks the rule.
TEST(HealthWatch, EachBossHealthOnlyFallsWithinAFight) {
  // One reading of a boss: the fight it was taken in, the boss, and his health, which is signed
  // because a last hit can take it below zero.
  struct Look {
    std::uint64_t generation;
    std::size_t boss;
    long health;
  };
  struct Case {
    const char* name;
    std::vector<Look> looks;
    int breaksAt;  // index of the look that breaks the rule, -1 for none
  };
  // A reading is compared with the last one of the same boss in the same generation. Boss 1 going
  // from 2600 to 2700 breaks the rule at index 2, though boss 0 was read in between. Below zero
  // counts as 0: from -4 to 0 is no rise, from -4 to 1 is. A new generation starts afresh, so 15
  // may become 2200, but 2201 after that is a rise.
  const std::vector<Case> cases = {
      {"falls", {{1, 0, 2200}, {1, 0, 2185}, {1, 0, 10}}, -1},
      {"rises", {{1, 0, 2200}, {1, 0, 2185}, {1, 0, 2186}}, 2},
      {"two bosses, each on his own", {{1, 0, 1000}, {1, 1, 2700}, {1, 2, 3200}, {1, 0, 990}, {1, 1, 2600}}, -1},
      {"the second boss rises", {{1, 1, 2600}, {1, 0, 100}, {1, 1, 2700}}, 2},
      {"a finishing tap settles below zero at 0", {{1, 2, -4}, {1, 2, 0}}, -1},
      {"from below zero to above it", {{1, 2, -4}, {1, 2, 1}}, 1},
      {"from 0 on, no rise", {{1, 1, 0}, {1, 1, 1}}, 1},
      {"a new fight starts full", {{1, 0, 15}, {2, 0, 2200}, {2, 0, 2201}}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new watch for each case, since the cases use the same generation and boss numbers again.
    HealthWatch watch;
    int broke = -1;
    for (std::size_t i = 0; i < c.looks.size(); ++i) {
      const Look& l = c.looks[i];
      // observe() stands on the left of && so that it runs for each look. The other way round,
      // looks after the first break would never reach the watch.
      if (watch.observe(l.generation, l.boss, l.health) && broke < 0) broke = static_cast<int>(i);
    }
    EXPECT_EQ(broke, c.breaksAt);
  }
}

// No stage or fight begins with no lives left.
TEST(MonkeyChecks, AStageOrFightEnteredWithNoLivesIsReported) {
  // Lives are 0 in each row but Boss3's, so the other rows differ only in scene and mode: entering
  // a stage or fight in arcade mode is reported, entering a menu is not.
  struct Case {
    const char* scene;
    Mode select;
    int lives;
    bool reported;
  };
  const Case cases[] = {
      {"China_Conveyor", Mode::Arcade, 0, true}, {"Dubai_Handheld", Mode::Arcade, 0, true},
      {"Boss2", Mode::Arcade, 0, true},          {"Boss3", Mode::Arcade, 1, false},
      {"Arcade", Mode::Arcade, 0, false},        {"Main Menu", Mode::Arcade, 0, false},
      {"China_Walkthrough", Mode::Story, 0, false},  // a story stage gives back all three lives
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.scene) + " with lives " + std::to_string(c.lives));
    ScopedTempFolder dir("vardelhold-monkey-test");
    HeadlessGame d(dir.path());
    d.start();
    MonkeyChecks checks(d);
    // The untouched game has to pass first, so that a report further down can only come from the
    // scene change.
    ASSERT_FALSE(checks.check(true));
    d.game().state().select = c.select;
    d.game().state().lives = c.lives;
    // The lives are set ahead of before(), so that nothing but the scene change lies between it
    // and after().
    checks.before("");
    d.game().changeScene(c.scene);
    checks.after();
    const auto broken = checks.check(false);
    EXPECT_EQ(broken.has_value(), c.reported) << broken.value_or("");
    if (broken) {
      EXPECT_NE(broken->find(std::string("\"") + c.scene + "\" was entered with lives 0"), std::string::npos)
          << *broken;
    }
  }
}

// The checks follow the game through its own screens: each thing it saves is
// noted once, as the monkey would see it, and the file agrees at every step.
TEST(MonkeyChecks, NoteWhatTheGameSavesAsItSavesIt) {
  ScopedTempFolder dir("vardelhold-monkey-test");
  HeadlessGame d(dir.path());
  d.start();
  MonkeyChecks checks(d);
  // Presses one object with the checks around the click. before() and after() have to enclose it,
  // as they are how the checks learn what the press did. The ASSERT leaves only this lambda, so
  // the test itself goes on with the next press.
  const auto press = [&](const std::string& name) {
    const DisplayObject* o = d.find(name);
    ASSERT_NE(o, nullptr) << name << " in " << d.game().sceneName();
    checks.before(name);
    d.click(*o);
    checks.after();
    const auto broken = checks.check(false);
    EXPECT_FALSE(broken) << name << ": " << *broken;
  };
  // The counts stand in the order made, progressed, trashed, recorded, emptied: {1, 1, 0, 1, 0} is
  // one game made, one step of progress and one score.
  const auto tally = [&] {
    const SaveLedger::Tally& t = checks.saves();
    return std::vector<std::int64_t>{t.made, t.progressed, t.trashed, t.recorded, t.emptied};
  };

  for (const char* b : {"btn_story", "newGame", "btn_officer3"}) press(b);
  // The apostrophe has to reach the file and the ledger alike, or the comparisons after btn_next
  // would differ.
  d.type(*d.find("input_name"), "O'Neil");
  press("btn_next");
  EXPECT_EQ(tally(), (std::vector<std::int64_t>{1, 0, 0, 0, 0}));

  // A fight won: the saved game moves on; save on the ending records the score.
  d.game().changeScene("Boss");
  d.game().state().score = 1234;
  // bossBeaten() is called directly and not through press(), so before() and after() have to be
  // called by hand for the saved progress to be noted.
  checks.before("");
  bossBeaten(d.game(), StoryStep{kBossMembers[0].progressTo, kBossMembers[0].logsProgress});
  checks.after();
  EXPECT_FALSE(checks.check(false));
  press("save_Story");
  EXPECT_EQ(tally(), (std::vector<std::int64_t>{1, 1, 0, 1, 0}));
  EXPECT_FALSE(checks.check(true));

  press("go1_back");
  for (const char* b : {"loadGame", "row#1", "trash_game"}) press(b);
  EXPECT_EQ(tally(), (std::vector<std::int64_t>{1, 1, 1, 1, 0}));

  // Home leaves the table as it is; trash empties it.
  d.game().changeScene("Main Menu");
  // One tally after both visits is enough: if leaving by home_btn counted as emptying too, the
  // last number would be 2 and not 1.
  for (const char* b : {"btn_highscore", "HS_Story", "home_btn", "btn_highscore", "HS_Story", "trash_btn"}) press(b);
  EXPECT_EQ(tally(), (std::vector<std::int64_t>{1, 1, 1, 1, 1}));
  EXPECT_FALSE(checks.check(true));
}

}  // namespace
}  // namespace vh

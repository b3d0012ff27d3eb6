/*
 * Plays the menu side of the game through a headless build and checks which scene follows which
 * button, what happens to the sounds, and what is kept or cleared on the way. A test finds display
 * objects by name, clicks them or enters a scene directly, then reads the result back from the
 * scene name, the live game state, the scheduler's counts and the log of sound events. The sound
 * log keeps growing while a game runs, so the tests compare it before and after a click, or look
 * only at what started since the last stop.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/core/stage.hpp"
#include "temp_dir.hpp"
#include "tools/headless/headless_game.hpp"

namespace vh {
namespace {

struct Shell : ::testing::Test {
  // Declared before the game, whose initialiser reads its path. Members are destroyed in reverse
  // order, so the folder also outlives the game.
  TempDir dir;
  HeadlessGame d{dir.path()};
  void SetUp() override { d.start(); }

  // Returns void because the ASSERT macros need it. A missing object ends only this helper, so the
  // test body carries on after the failure, and the message gives the scene that was searched.
  void click(const std::string& name) {
    const DisplayObject* o = d.find(name);
    ASSERT_NE(o, nullptr) << name << " in " << d.game().sceneName();
    d.click(*o);
  }
  // Counts over the whole log, including the stop made while the game started. A single figure
  // therefore means little, and callers compare two of them.
  std::size_t stopCount() const {
    std::size_t n = 0;
    for (const SoundEvent& e : d.sounds().events()) n += e.kind == SoundEvent::Kind::StopAll ? 1 : 0;
    return n;
  }
  const SoundEvent& lastEvent() const { return d.sounds().events().back(); }
};

TEST_F(Shell, MainMenuKeepsAwakeStopsSoundsResetsTheRunAndPlaysTheTitleMusic) {
  EXPECT_TRUE(d.device().keptAwake);
  const auto& events = d.sounds().events();
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].kind, SoundEvent::Kind::StopAll);
  EXPECT_EQ(events[1].name, "airplane");
  EXPECT_EQ(events[1].offsetMs, 0);
  EXPECT_EQ(events[1].loops, 10);

  // A reference to the live state, not a copy: the assignment below overwrites the running game's
  // values, and the later reads see what the scene change did to them.
  GameState& s = d.game().state();
  // Each field that the menu resets gets a value different from its reset value, such as 1 life
  // against 3 or a target of 5500 against 1500, so a field left out of the reset shows up.
  s = GameState{.username = "Ana", .character = "officer3", .country = "dubai", .play_country = "dubai",
                .select = Mode::Arcade, .score = 4200, .temp_score = 3000, .combo = 12, .lives = 1, .target_score = 5500,
                .arcade_target = 5500, .gplayed = 4, .row_ID = 7, .rand = 12};
  d.game().changeScene("Main Menu");
  EXPECT_EQ(s.score, 0);
  EXPECT_EQ(s.temp_score, 0);
  EXPECT_EQ(s.combo, 0);
  EXPECT_EQ(s.lives, 3);
  EXPECT_EQ(s.select, Mode::None);
  EXPECT_EQ(s.target_score, 0);
  EXPECT_EQ(s.arcade_target, 1500);
  EXPECT_EQ(s.gplayed, 0);
  // Never reset: the player and the saved game stay.
  EXPECT_EQ(s.username, "Ana");
  EXPECT_EQ(s.character, "officer3");
  EXPECT_EQ(s.country, "dubai");
  EXPECT_EQ(s.play_country, "dubai");
  EXPECT_EQ(s.row_ID, 7);
  EXPECT_EQ(s.rand, 12);
}

TEST_F(Shell, TitleHalvesSlideThirtyPixelsAFrameAndStopJustPastTheCentre) {
  const double centre = kStageWidth / 2.0;
  double left = d.find("title_left")->x;
  double right = d.find("title_right")->x;
  // Each half has to begin on its own side, or ending beyond the centre would prove nothing about
  // a slide.
  ASSERT_LT(left, centre);
  ASSERT_GT(right, centre);
  for (int frame = 0; frame < 120; ++frame) {
    d.frames(1);
    const double nl = d.find("title_left")->x, nr = d.find("title_right")->x;
    EXPECT_LE(nl - left, 30.0);
    EXPECT_LE(right - nr, 30.0);
    // Steps of 0, 15 and 30 pass, so a half that has already stopped is accepted, while a step of
    // 20 leaves a remainder of 5 and fails.
    EXPECT_EQ(std::fmod(nl - left, 15.0), 0.0);
    left = nl;
    right = nr;
  }
  // The halves cross: the left one ends up to 15 pixels to the right of the centre, the right one
  // up to 15 to its left, and neither may rest exactly on it.
  EXPECT_GT(left, centre);
  EXPECT_LE(left, centre + 15);
  EXPECT_LT(right, centre);
  EXPECT_GE(right, centre - 15);
  // Once in, the titles leave the menu nothing to do each frame, so the
  // loop may sleep through the frames until something is due.
  EXPECT_FALSE(d.platform().scheduler.hasUpdates());

  // A new visit starts the slide again from the layout's places.
  click("btn_credits");
  click("home_credits");
  EXPECT_LT(d.find("title_left")->x, centre);
  EXPECT_GT(d.find("title_right")->x, centre);
}

TEST_F(Shell, LeavingASceneEndsItsUpdatesAndTimers) {
  EXPECT_EQ(d.platform().scheduler.liveUpdateCount(), 2u);
  click("btn_credits");
  // The counts are taken after one more frame, so updates that are only dropped when the next
  // frame runs still pass.
  d.frames(1);
  EXPECT_EQ(d.platform().scheduler.liveUpdateCount(), 0u);
  EXPECT_EQ(d.platform().scheduler.liveTimerCount(), 0u);
}

// From a scene, a button leads to a scene; whether it stops the sounds first.
struct Transition {
  const char* from;
  const char* button;
  const char* to;
  // Not checked for rows that lead to the main menu, since that scene stops the sounds itself.
  bool stops;
};

TEST_F(Shell, ButtonsLeadWhereTheSceneFlowSays) {
  const Transition cases[] = {
      {"Main Menu", "btn_story", "Select Game", true},
      {"Main Menu", "btn_arcade", "Character Selection", true},
      {"Main Menu", "btn_highscore", "High_Scores", true},
      {"Main Menu", "btn_credits", "Credits", true},
      {"Select Game", "newGame", "Character Selection", true},
      {"Select Game", "loadGame", "Load Game", true},
      {"Select Game", "SG_home_btn", "Main Menu", true},
      {"Credits", "home_credits", "Main Menu", true},
      {"High_Scores", "HS_Story", "Story_High Scores", true},
      {"High_Scores", "HS_Arcade", "Arcade_High_Scores", true},
      {"High_Scores", "HS_home_btn", "Main Menu", true},
      {"Story_High Scores", "home_btn", "Main Menu", true},
      {"Arcade_High_Scores", "arcadehs_home_btn", "Main Menu", true},
      {"Load Game", "loadgoBack_SG", "Select Game", true},
      {"Character Selection", "newgoBack_SG", "Select Game", true},
      {"Country Selection", "btn_goTutorial", "Tutorial_1", true},
      {"Country Selection", "go1_back", "Select Game", true},
      {"Tutorial_1", "skip_tut1", "Illegal_Items", false},
      {"Tutorial_1", "go2_back", "Country Selection", true},
      {"Tutorial_2", "skip_tut2", "Illegal_Items_2", false},
      {"Tutorial_3", "skip_tut3", "Illegal_Items_3", false},
      {"Illegal_Items", "go3_back", "Tutorial_1", true},
      {"Illegal_Items_2", "go4_back", "Tutorial_2", true},
      {"Illegal_Items_3", "go5_back", "Tutorial_3", true},
      {"Illegal_Items_Arcade", "btnGo", "Arcade", true},
      {"Arcade", "btn_help", "Illegal_Items_Arcade", false},
  };
  for (const Transition& t : cases) {
    SCOPED_TRACE(std::string(t.from) + " / " + t.button);
    d.game().changeScene(t.from);
    // Has to follow the scene change: entering the main menu stops all sounds, which would end
    // this one before the click under test.
    d.platform().sound.play(synth::soundId("bomb_explode"), 0, 1);  // something playing before the click
    const std::size_t stopsBefore = stopCount();
    click(t.button);
    EXPECT_EQ(d.game().sceneName(), t.to);
    // The menu's own stop on entry would hide whether the button had made one.
    if (std::string(t.to) != "Main Menu") {
      // Two views of one fact. For skip_tut1, which does not stop, the count must stay equal and
      // the bomb must still count as started since the last stop.
      EXPECT_EQ(stopCount() > stopsBefore, t.stops);
      EXPECT_EQ(d.sounds().startedSinceStop("bomb_explode"), !t.stops);
    }
  }
}

TEST_F(Shell, ItemListsStartTheStageOfTheCountryBeingPlayed) {
  const struct {
    const char* list;
    const char* button;
    const char* country;
    const char* stage;
  } cases[] = {
      {"Illegal_Items", "btnGo", "china", "China_Walkthrough"},
      {"Illegal_Items", "btnGo", "dubai", "Dubai_Walkthrough"},
      {"Illegal_Items_2", "btnGo_Con", "philippines", "Philippines_Conveyor"},
      {"Illegal_Items_3", "btnGo_Hand", "dubai", "Dubai_Handheld"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stage);
    d.game().changeScene(c.list);
    // Set after the list is entered and just before the click, so the stage has to be chosen when
    // the button is handled. The same btnGo leads to China or Dubai by this value alone.
    d.game().state().play_country = c.country;
    const std::size_t stopsBefore = stopCount();
    click(c.button);
    EXPECT_EQ(d.game().sceneName(), c.stage);
    EXPECT_GT(stopCount(), stopsBefore);
  }
}

// The skip button makes no stop, so the tutorial's sound is still current in the item list, and
// the Go button is what ends it.
TEST_F(Shell, TutorialSoundPlaysOnIntoTheItemListUntilGo) {
  d.game().changeScene("Tutorial_1");
  click("skip_tut1");
  EXPECT_EQ(d.game().sceneName(), "Illegal_Items");
  EXPECT_TRUE(d.sounds().startedSinceStop("hereitcomes"));
  EXPECT_EQ(d.sounds().latestStart("hereitcomes")->offsetMs, 1000);
  click("btnGo");
  EXPECT_FALSE(d.sounds().startedSinceStop("hereitcomes"));
}

TEST_F(Shell, GoingHomeWithoutStoppingLeavesOnlyTheTitleMusic) {
  click("btn_arcade");
  ASSERT_TRUE(d.sounds().startedSinceStop("hereitcomes"));
  click("story_home");
  EXPECT_EQ(d.game().sceneName(), "Main Menu");
  // The menu must stop first and start its music second. In the other order this list would be
  // empty.
  const auto playing = d.sounds().playingSinceStop();
  ASSERT_EQ(playing.size(), 1u);
  EXPECT_EQ(playing[0].name, "airplane");
}

TEST_F(Shell, ArcadeBackButtonKeepsTheModeForTheNextNewGame) {
  click("btn_arcade");
  click("newgoBack_SG");
  EXPECT_EQ(d.game().sceneName(), "Select Game");
  EXPECT_EQ(d.game().state().select, Mode::Arcade);
  click("newGame");
  click("btn_officer1");
  d.type(*d.find("input_name"), "Kai");
  // With story mode this button would lead to Country Selection, so arriving in Arcade shows that
  // the mode outlived the trip back through Select Game.
  click("btn_next");
  EXPECT_EQ(d.game().sceneName(), "Arcade");
}

// Enter on a keyboard arrives as one record and does what NEXT does, only
// where NEXT could be pressed.
TEST_F(Shell, EnterOnTheNameSubmitsItAsNextDoes) {
  const struct {
    const char* mode;
    bool pickOfficer;
    const char* name;
    // A null pointer marks a row whose name is accepted, which is then checked against the stored
    // username. Other rows give the exact text of the label.
    const char *scene, *required;
  } cases[] = {
      {"btn_arcade", false, "Kai", "Character Selection", ""},  // NEXT is not up yet
      {"btn_arcade", true, "", "Character Selection", "* REQUIRED"},
      {"btn_arcade", true, "Kai", "Arcade", nullptr},
      {"btn_story", true, "Ana", "Country Selection", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.mode) + " " + c.name);
    d.game().changeScene("Main Menu");
    click(c.mode);
    // Story mode passes through Select Game, while the arcade button goes straight to Character
    // Selection.
    if (std::string(c.mode) == "btn_story") click("newGame");
    if (c.pickOfficer) click("btn_officer2");
    d.type(*d.find("input_name"), c.name);
    d.platform().input.queue({.kind = InputRecord::Kind::Submit});
    // The record is only queued above; this frame gives the game its chance to handle it.
    d.frames(1);
    EXPECT_EQ(d.game().sceneName(), c.scene);
    if (c.required != nullptr) {
      EXPECT_EQ(d.find("required_txt")->text, c.required);
    } else {
      EXPECT_EQ(d.game().state().username, c.name);
    }
  }
}

// Picking an officer changes the visibility of scene objects. The second visit has to start from
// the layout again, or the NEXT button would be up before an officer is chosen.
TEST_F(Shell, EnteringASceneAgainShowsItsLayoutAsAtFirst) {
  click("btn_story");
  click("newGame");
  EXPECT_FALSE(d.find("btn_next")->visible);
  click("btn_officer3");
  EXPECT_TRUE(d.find("btn_next")->visible);
  EXPECT_TRUE(d.find("img_check3")->visible);
  EXPECT_EQ(d.game().state().character, "officer3");
  click("newgoBack_SG");
  click("newGame");
  EXPECT_FALSE(d.find("btn_next")->visible);
  EXPECT_FALSE(d.find("img_check3")->visible);
}

TEST_F(Shell, ChangeOfSceneRunsTheNewSetUpBeforeTheHandlerGoesOn) {
  // The arcade Go button counts the game only after the picked game is set up.
  GameState& s = d.game().state();
  s.select = Mode::Arcade;
  s.gplayed = 4;  // the fifth game is always the forced boss
  // The count has to be in place before this call, because entering Arcade already picks the game:
  // rand is 12 before Go is clicked.
  d.game().changeScene("Arcade");
  EXPECT_EQ(s.rand, 12);
  EXPECT_EQ(d.find("gplayedtext")->text, "Played: 4");
  click("arcade_btnGo");
  EXPECT_EQ(d.game().sceneName(), "Boss3");
  EXPECT_EQ(s.gplayed, 5);
  // One step of 1000 above the 1500 set by the main menu. The first game of a run gives the same
  // 2500 in the next test, so the step does not grow with the games played.
  EXPECT_EQ(s.arcade_target, 2500);
}

TEST_F(Shell, ReturningHomeMidArcadeRunStartsTheNextRunFresh) {
  click("btn_arcade");
  click("btn_officer2");
  d.type(*d.find("input_name"), "Kai");
  click("btn_next");
  click("arcade_btnGo");
  GameState& s = d.game().state();
  EXPECT_EQ(s.gplayed, 1);
  EXPECT_EQ(s.arcade_target, 2500);
  // Jumps out of the picked game without playing it, which leaves the score at 0.
  d.game().changeScene("Arcade");
  click("arc_home");  // score 0: straight home
  EXPECT_EQ(d.game().sceneName(), "Main Menu");
  EXPECT_EQ(s.gplayed, 0);
  EXPECT_EQ(s.arcade_target, 1500);
}

}  // namespace
}  // namespace vh

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "boss_play.hpp"
#include "conveyor_play.hpp"
#include "handheld_play.hpp"
#include "walkthrough_play.hpp"

namespace vh {
namespace {

// The retry and home buttons of the failed results, the same frame's in every
// stage kind and fight. A row's `lose` makes a fresh game, enters in a mode
// with what the player brings and plays it to the failed results in that
// kind's own way.
struct Entry {
  int select;
  int score = 0;
  int combo = 0;
  const char* playCountry = nullptr;  // left as it is
};
using Lose = std::function<void(std::unique_ptr<StagePlay>& game, const Entry& entry)>;

// A started game of the kind, owned by `game`, with the entry's state.
template <class Play>
Play& fresh(std::unique_ptr<StagePlay>& game, const Entry& entry) {
  auto play = std::make_unique<Play>();
  Play& p = *play;
  game = std::move(play);
  p.d.start();
  p.state().score = entry.score;
  p.state().combo = entry.combo;
  if (entry.playCountry != nullptr) p.state().play_country = entry.playCountry;
  return p;
}

// Three legal passengers tapped.
void walkthroughLost(std::unique_ptr<StagePlay>& game, const Entry& entry) {
  WalkthroughPlay& p = fresh<WalkthroughPlay>(game, entry);
  p.enter(entry.select, 2);
  for (int i = 0; i < 3; ++i) {
    p.untilTappable();
    p.tapPerson();
    p.queuePassenger(2);
    p.untilNext();
  }
}

// Three legal bags tapped on a country's belt; the next spawn tick ends it.
template <const conveyor_play::Country& country>
void conveyorLost(std::unique_ptr<StagePlay>& game, const Entry& entry) {
  conveyor_play::ConveyorPlay& p = fresh<conveyor_play::ConveyorPlay>(game, entry);
  p.enter(country, entry.select);
  p.queueLegalFillers();
  for (int i = 0; i < 3; ++i) {
    p.untilNextSpawn();
    p.d.tap(*p.newestBag());
  }
  p.untilNextSpawn();
}

// Philippines: a right sort, then three legal trays into the bad bin; the
// last life lost ends the stage at once.
void handheldLostAllLives(std::unique_ptr<StagePlay>& game, const Entry& entry) {
  using namespace handheld_play;
  HandheldPlay& p = fresh<HandheldPlay>(game, entry);
  p.enter(kPhilippines, kLegal, entry.select);
  p.sortCorrectly(kIllegal);  // combo 4
  for (int i = 0; i < 3; ++i) {
    p.queueTray(kIllegal);
    p.dropGood();
  }
  EXPECT_EQ(p.state().lives, 0);
  EXPECT_EQ(p.tray(), nullptr);
  EXPECT_FALSE(p.visible("p3_badge1_hand"));
}

// China, on its last life: one legal tray into the bad bin.
void handheldLostLastLife(std::unique_ptr<StagePlay>& game, const Entry& entry) {
  using namespace handheld_play;
  HandheldPlay& p = fresh<HandheldPlay>(game, entry);
  p.state().arcade_target = 9000;
  p.enter(kChina, kLegal, entry.select);
  p.state().lives = 1;
  p.queueTray(kLegal);
  p.dropBad();
}

// The boss clock runs out with the score changed in the fight.
Lose bossLost(const BossMember& boss, int lives, std::function<int(int select)> scoreInFight) {
  return [&boss, lives, scoreInFight](std::unique_ptr<StagePlay>& game, const Entry& entry) {
    BossPlay& p = fresh<BossPlay>(game, entry);
    p.enter(boss, entry.select, lives);
    p.state().score = scoreInFight(entry.select);
    p.fields(boss).secondsLeft = 1;
    p.d.waitMs(1000);
  };
}

void press(HeadlessGame& d, const char* button, bool click) {
  const DisplayObject* o = d.find(button);
  ASSERT_NE(o, nullptr) << button;
  if (click) d.click(*o);
  else d.tap(*o);
}

struct RetryCase {
  std::string kind;
  Entry entry;
  Lose lose;
  const char* result = "result";  // the stage's own name for its result
  std::optional<int> scoreAtResults;
  std::optional<double> retryX;
  bool clicks = false;  // the results buttons answer clicks, else taps
  std::string briefing;  // where retry leads
  std::optional<int> comboBack;
  std::string music;
  bool musicPlaysOn = true;  // over the briefing, else retry stops it
  const char* briefingGo = nullptr;  // the briefing's button back into the stage, when checked
  const char* stage = nullptr;
  std::optional<int> tempScoreBack;
};

std::vector<RetryCase> retryCases() {
  std::vector<RetryCase> cases{
      {.kind = "walkthrough", .entry = {.select = 1, .score = 700, .combo = 4}, .lose = walkthroughLost,
       .briefing = "Illegal_Items", .music = "BG", .briefingGo = "btnGo", .stage = "China_Walkthrough"},
      {.kind = "conveyor", .entry = {.select = 1, .score = 700, .combo = 4, .playCountry = "philippines"},
       .lose = conveyorLost<conveyor_play::kPhilippines>, .result = "p2_result", .scoreAtResults = 400,
       .briefing = "Illegal_Items_2", .music = "excite_sfx", .briefingGo = "btnGo_Con",
       .stage = "Philippines_Conveyor", .tempScoreBack = 700},
      {.kind = "handheld", .entry = {.select = 1, .score = 800, .combo = 3, .playCountry = "philippines"},
       .lose = handheldLostAllLives, .result = "p3_result", .clicks = true, .briefing = "Illegal_Items_3",
       .comboBack = 0, .music = "handheld_sfx", .briefingGo = "btnGo_Hand", .stage = "Philippines_Handheld"},
  };
  for (const BossMember& b : kBossMembers) {
    cases.push_back({.kind = std::string(b.scene), .entry = {.select = 1, .score = 700},
                     .lose = bossLost(b, 3, [](int) { return 950; }), .retryX = 950, .clicks = !b.answersTap,
                     .briefing = std::string(sceneName(b.briefing)), .music = std::string(b.music.view()),
                     .musicPlaysOn = false});
  }
  return cases;
}

TEST(ResultsButtons, RetryRestoresTheEntryScoreAndLeadsToTheBriefingKeepingAStagesMusic) {
  for (const RetryCase& k : retryCases()) {
    SCOPED_TRACE(k.kind);
    std::unique_ptr<StagePlay> game;
    ASSERT_NO_FATAL_FAILURE(k.lose(game, k.entry));
    StagePlay& p = *game;
    HeadlessGame& d = p.d;
    ASSERT_EQ(p.field(k.result), "failed");
    if (k.scoreAtResults) {
      EXPECT_EQ(p.state().score, *k.scoreAtResults);
    }
    EXPECT_NE(d.find("failed"), nullptr);
    EXPECT_NE(d.find("homebtn"), nullptr);
    EXPECT_EQ(d.find("go"), nullptr);
    const DisplayObject* retry = d.find("retry");
    ASSERT_NE(retry, nullptr);
    if (k.retryX) {
      EXPECT_EQ(retry->x, *k.retryX);
    }

    press(d, "retry", k.clicks);
    EXPECT_EQ(d.game().sceneName(), k.briefing);
    EXPECT_EQ(p.state().score, k.entry.score);
    if (k.comboBack) {
      EXPECT_EQ(p.state().combo, *k.comboBack);
    }
    EXPECT_EQ(d.sounds().startedSinceStop(k.music), k.musicPlaysOn);
    if (k.briefingGo == nullptr) continue;
    ASSERT_NE(d.find(k.briefingGo), nullptr);
    d.click(*d.find(k.briefingGo));
    EXPECT_EQ(d.game().sceneName(), k.stage);
    EXPECT_FALSE(d.sounds().startedSinceStop(k.music));
    EXPECT_EQ(p.state().lives, 3);
    if (k.tempScoreBack) {
      EXPECT_EQ(p.state().temp_score, *k.tempScoreBack);
    }
  }
}

struct HomeCase {
  std::string kind;
  Entry entry;
  Lose lose;
  const char* result = "result";
  std::optional<int> scoreSetOverResults;  // before home
  int recorded = 0;
  bool clicks = false;
  std::string music;
};

TEST(ResultsButtons, HomeRecordsTheScoreInTheTableOfTheMode) {
  const struct {
    const char* table;
    const char* screen;
  } modes[] = {{"story_hscores", "Story_High Scores"}, {"arcade_hscores", "Arcade_High_Scores"}};  // by select - 1
  const Lose boss3 = bossLost(kBoss3, 1, [](int select) { return 1234 + select; });
  const std::string bossMusic(kBoss3.music.view());
  const HomeCase cases[] = {
      {.kind = "walkthrough", .entry = {.select = 1}, .lose = walkthroughLost, .music = "BG"},
      {.kind = "walkthrough", .entry = {.select = 2}, .lose = walkthroughLost, .scoreSetOverResults = 420,
       .recorded = 420, .music = "BG"},
      {.kind = "conveyor", .entry = {.select = 1}, .lose = conveyorLost<conveyor_play::kChina>, .result = "c2_result",
       .scoreSetOverResults = 420, .recorded = 420, .music = "excite_sfx"},
      {.kind = "conveyor", .entry = {.select = 2}, .lose = conveyorLost<conveyor_play::kChina>, .result = "c2_result",
       .scoreSetOverResults = 420, .recorded = 420, .music = "excite_sfx"},
      {.kind = "handheld", .entry = {.select = 1, .score = 640}, .lose = handheldLostLastLife, .result = "c3_result",
       .recorded = 590, .clicks = true, .music = "handheld_sfx"},
      {.kind = "handheld", .entry = {.select = 2, .score = 640}, .lose = handheldLostLastLife, .result = "c3_result",
       .recorded = 590, .clicks = true, .music = "handheld_sfx"},
      {.kind = "Boss3", .entry = {.select = 1}, .lose = boss3, .recorded = 1235, .clicks = !kBoss3.answersTap,
       .music = bossMusic},
      {.kind = "Boss3", .entry = {.select = 2}, .lose = boss3, .recorded = 1236, .clicks = !kBoss3.answersTap,
       .music = bossMusic},
  };
  for (const HomeCase& k : cases) {
    const auto& mode = modes[k.entry.select - 1];
    SCOPED_TRACE(k.kind + " " + mode.table);
    std::unique_ptr<StagePlay> game;
    ASSERT_NO_FATAL_FAILURE(k.lose(game, k.entry));
    StagePlay& p = *game;
    HeadlessGame& d = p.d;
    ASSERT_EQ(p.field(k.result), "failed");
    EXPECT_EQ(d.find("retry") != nullptr, k.entry.select == 1);  // no retry in the Arcade
    if (k.scoreSetOverResults) p.state().score = *k.scoreSetOverResults;
    EXPECT_EQ(p.state().score, k.recorded);
    press(d, "homebtn", k.clicks);
    EXPECT_EQ(d.game().sceneName(), mode.screen);
    EXPECT_FALSE(d.sounds().startedSinceStop(k.music));
    std::string error;
    EXPECT_EQ(d.query(std::string("SELECT username, score FROM ") + mode.table, &error).value_or(error),
              "Ana|" + std::to_string(k.recorded));
  }
}

}  // namespace
}  // namespace vh

/*
 * Plays boss fights on a simulated clock with queued random draws and checks what the game then
 * shows, stores, logs and plays. A test enters a fight, queues the draws the next event will take,
 * moves time by frames or milliseconds, and reads the outcome from named fields, display objects,
 * the log or the database. Queues must follow the order in which the game draws. Rare states are
 * reached by writing a boss's fields directly, such as its health or tick counter. Tests that go
 * through several bosses leave each fight scene before entering the next.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "boss_play.hpp"
#include "platform/core/sql_database.hpp"
#include "platform/core/stage.hpp"

namespace vh {
namespace {

constexpr int kW = kStageWidth;
constexpr int kH = kStageHeight;

// Joins the boss driver to the shared test base and adds what several tests need: queued points
// and rolls, lookups on the display, and input of the kind the boss answers.
struct BossFightTest : StageTest<BossPlay> {
  // Draws that give these whole numbers.
  void queuePoint(int x, int y) {
    // The bound is one above the stage size because both edges can be drawn: x runs from 0 to kW
    // inclusive. x is queued before y, as the game draws them.
    queueBelow(x, kW + 1);
    queueBelow(y, kH + 1);
  }
  // A roll runs from 1 to 100. The tests show that 1 and 2 release a rune and 3 does not.
  void queueRoll(int roll) { queueOneTo(roll, 100); }

  // Null while no boss is on the display: during the countdown, after a win and after a loss.
  const DisplayObject* theBoss(const BossMember& b) { return d.find(std::string(b.bossClass)); }
  // Ids rather than pointers, so that a test can still ask about a bomb after it may have left the
  // display.
  std::vector<ObjectId> bombIds() {
    std::vector<ObjectId> ids;
    for (const DisplayObject* o : d.platform().display.ofClass(kBombClass)) ids.push_back(o->id);
    return ids;
  }
  // Runs until the boss clock has ticked once more.
  void nextBossTick(const BossMember& b) {
    // secondsBoss counts the ticks handled so far. The limit of 40 frames ends the loop if the
    // clock has stopped and the number no longer changes.
    const std::string name = std::string(b.fieldPrefix) + "secondsBoss";
    const int now = number(name);
    for (int i = 0; i < 40 && number(name) == now; ++i) d.frames(1);
  }
  // An ASSERT in a helper leaves only the helper; the calling test goes on after a missing boss,
  // with the failure recorded.
  void tapBoss(const BossMember& b) {
    const DisplayObject* o = theBoss(b);
    ASSERT_NE(o, nullptr);
    if (b.answersTap) d.tap(*o);
    else d.click(*o);
  }
};

TEST_F(BossFightTest, SetUpCountdownAndTheBossComesOnTheFourthTick) {
  for (const BossMember& b : kBossMembers) {
    SCOPED_TRACE(b.scene);
    // Start from the opposite of the boss's own setting, so that a change shows. A boss with
    // touchPoints must turn false into true; one without must leave the true it found.
    const bool touchBefore = !b.touchPoints;
    d.device().touchPoints = touchBefore;
    state().score = 480;
    state().combo = 7;
    const std::int64_t entry = d.platform().nowMs();
    // Mode 1 is the story and mode 2 the arcade. One life is passed in to show that a story fight
    // starts with 3 whatever came before, while score and combo carry over. The countdown is left
    // out so that the state at entry can be checked.
    enter(b, 1, 1, false);
    EXPECT_EQ(state().lives, 3);
    EXPECT_EQ(state().temp_score, 480);
    EXPECT_EQ(state().combo, 7);
    EXPECT_EQ(text("boss_username"), "Ana");
    EXPECT_EQ(text("score_boss"), "480");
    EXPECT_EQ(text("timer_boss"), "60");
    EXPECT_TRUE(visible("portrait2"));
    EXPECT_FALSE(visible("MCdscore_status"));
    EXPECT_FALSE(visible("MCddamage_status"));
    // Boss 2 leaves the touch mode as it was.
    EXPECT_EQ(d.device().touchPoints, b.touchPoints ? true : touchBefore);
    // The music starts at entry, not when play begins. The entry time is compared again after the
    // countdown to show that it was not started twice.
    const SoundEvent* music = d.sounds().latestStart(std::string(b.music.view()));
    ASSERT_NE(music, nullptr);
    EXPECT_EQ(music->atMs, entry);
    EXPECT_EQ(music->offsetMs, 1000);
    EXPECT_EQ(music->loops, 100);
    const std::string p(b.fieldPrefix);
    EXPECT_EQ(field(p + "maxHP"), std::to_string(b.maxHP));
    EXPECT_EQ(field(p + "currentHP"), std::to_string(b.maxHP));
    EXPECT_EQ(field(p + "percentHP"), "1");
    EXPECT_EQ(field(b.clockField.data()), "60");
    EXPECT_EQ(field(p + "secondsBoss"), "0");
    EXPECT_EQ(field(p + "HighW"), std::to_string(kW));
    EXPECT_EQ(field(p + "HighH"), std::to_string(kH));
    EXPECT_EQ(field(p + "countdown_boss"), "4");
    EXPECT_EQ(field(std::string(b.runePrefix) + "chance"), "0");

    // The text counts down while secs_boss counts up: after 3 ticks it shows 4 - 3 = 1. The boss
    // must still be absent then, and come with the fourth tick.
    d.waitMs(3000);
    EXPECT_EQ(text("ready_boss"), "1");
    EXPECT_EQ(field(p + "secs_boss"), "3");
    EXPECT_EQ(theBoss(b), nullptr);
    d.waitMs(1000);
    EXPECT_EQ(text("ready_boss"), "");
    ASSERT_NE(theBoss(b), nullptr);
    // Put at the centre; the walk of the same frame takes him one step.
    EXPECT_LE(std::abs(theBoss(b)->x - kW / 2.0), 1);
    EXPECT_LE(std::abs(theBoss(b)->y - kH / 2.0), 1);
    EXPECT_EQ(d.sounds().latestStart(std::string(b.music.view()))->atMs, entry);  // no second start
    d.game().changeScene("Main Menu");
  }
}

TEST_F(BossFightTest, Boss1WalksToADrawnDestinationAndItsBombFliesToTheSharedTarget) {
  enter(kBoss1, 1);
  // The first fight since start-up: he heads for (0, 0) until the first tick.
  EXPECT_EQ(theBoss(kBoss1)->x, 511);
  EXPECT_EQ(theBoss(kBoss1)->y, 299);
  // The first boss tick draws the destination before the bomb target, so the points are queued in
  // that order. (420, 280) is far enough from the edges to stay as drawn.
  queuePoint(420, 280);   // the destination
  queuePoint(1000, 590);  // the bomb target: moved 50 px in from the edges
  d.waitMs(1000);
  EXPECT_EQ(number("destinationX"), 420);
  EXPECT_EQ(number("destinationY"), 280);
  EXPECT_EQ(number("DBombX"), 950);
  EXPECT_EQ(number("DBombY"), 540);
  ASSERT_EQ(bombIds().size(), 1u);
  const DisplayObject* boss = theBoss(kBoss1);
  const DisplayObject* bomb = d.find("Bomb");
  // The bomb starts where the boss stood and makes 8 steps a frame.
  EXPECT_EQ(bomb->x, boss->x + 1 + 8);
  EXPECT_EQ(bomb->y, boss->y - 1 + 8);
  // A second of walking toward (0, 0) has taken him above y 280, so he now goes down while x still
  // falls toward 420: one pixel a frame on each axis.
  const double bx = boss->x, by = boss->y;
  d.frames(3);
  EXPECT_EQ(boss->x, bx - 3);
  EXPECT_EQ(boss->y, by + 3);
  // Diagonally until one coordinate matches, then on to the point, where he stands.
  d.waitMs(3000);
  ASSERT_NE(theBoss(kBoss1), nullptr);
  EXPECT_EQ(theBoss(kBoss1)->x, 420);
  EXPECT_EQ(theBoss(kBoss1)->y, 280);
  // A second bomb turns the first, still in flight, toward the new shared target.
  fields(0).secondsBoss = 12;
  queuePoint(1000, 590);
  d.waitMs(1000);
  fields(0).secondsBoss = 18;
  queuePoint(100, 100);
  d.waitMs(1000);
  const std::vector<ObjectId> ids = bombIds();
  ASSERT_EQ(ids.size(), 3u);
  d.waitMs(4000);
  // The first bomb is left out: its fuse ends 7 s after it was made, which falls within the 4 s
  // just waited. The other two must both rest on the last target, although the earlier one was
  // sent toward (950, 540).
  for (const ObjectId id : {ids[1], ids[2]}) {
    const DisplayObject* b = d.platform().display.get(id);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->x, 100);
    EXPECT_EQ(b->y, 100);
  }
  // A fight later: he heads for the destination the last one left.
  const int lastX = fields(0).destinationX, lastY = fields(0).destinationY;
  d.game().changeScene("Main Menu");
  enter(kBoss1, 1);
  EXPECT_EQ(theBoss(kBoss1)->x, 512 + (lastX > 512 ? 1 : -1));
  EXPECT_EQ(theBoss(kBoss1)->y, 300 + (lastY > 300 ? 1 : -1));
}

// How many bombs the boss clock tick n (1-based) and what runs with it
// bring, as each boss's rules tell it.
int expectedBombs(const BossMember& b, int n) {
  // Summed over a fight this gives the totals in the schedule test. Boss 1: t = 0, 6, ... 48 makes
  // 9, since t = 54 leaves only 6 on the clock. Boss 2: 20 pairs on multiples of 3 and 10 more on
  // multiples of 6 make 60. Boss 3: 5 fives at t = 11 to 55 and 12 routes of 6 make 97.
  const int t = n - 1;  // ticks handled before
  if (n > 60 && b.moves != BossMoves::Route) return 0;  // the clock is out
  if (b.scene == "Boss") return (t % 6 == 0 && 60 - t > 7) ? 1 : 0;
  if (b.scene == "Boss2") return (t % 3 == 0 ? 2 : 0) + (t % 6 == 0 ? 2 : 0);
  int bombs = (t != 0 && t % 11 == 0) ? 5 : 0;
  // A route starts every 5 ticks and drops a pair 1, 3 and 5 ticks later. The one started at tick
  // 56 drops its last pair at tick 61, after the fight is lost, which is why the cut-off above
  // excepts route bosses.
  for (int start = 1; start <= 56; start += 5) {
    if (n == start + 1 || n == start + 3 || n == start + 5) bombs += 2;
  }
  return bombs;
}

// Runs one tick beyond the 60 of the clock, because Boss 3's last route ends at tick 61. The table
// holds whole-fight totals; expectedBombs checks the same fight tick by tick.
TEST_F(BossFightTest, EachBossClockScheduleOverAWholeFightLostOnTime) {
  struct Case {
    const BossMember& boss;
    int bombs, destinations, teleports, routes;
  } cases[] = {
      {kBoss1, 9, 12, 0, 0},
      {kBoss2, 60, 20, 10, 0},
      {kBoss3, 97, 0, 0, 12},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.boss.scene);
    const std::string p(c.boss.fieldPrefix);
    // The largest number of bombs in a fight is 97, so 99 lives cannot run out and the loss can
    // only come from the clock.
    enter(c.boss, 2, 99);  // arcade lives carry over: enough for every explosion
    d.clearLog();
    std::set<ObjectId> seen;
    int bombs = 0, destinations = 0, teleports = 0;
    int lastDest = -1, lastTele = -1;
    for (int n = 1; n <= 61; ++n) {
      SCOPED_TRACE(n);
      d.waitMs(1000);
      int fresh = 0;
      // A bomb stays for several seconds and would be counted again at each look; insert reports
      // true only the first time its id is seen.
      for (ObjectId id : bombIds()) fresh += seen.insert(id).second ? 1 : 0;
      EXPECT_EQ(fresh, expectedBombs(c.boss, n));
      bombs += fresh;
      // Packs a point into one number for comparison: (420, 280) becomes 4200280. y stays far
      // below 10000, so two different points cannot give the same number. The start value of -1
      // matches no point, so the first draw counts as a change.
      const int dest = number(p + "destinationX") * 10000 + number(p + "destinationY");
      if (c.boss.moves == BossMoves::Destination && dest != lastDest) ++destinations;
      lastDest = dest;
      const int tele = number(p + "TeleX") * 10000 + number(p + "TeleY");
      // A boss with teleportEvery 0 does not teleport, and its changes are not counted. For the
      // others a jump may come only when the ticks handled before are a multiple of 6. The
      // tolerance of 1 px allows for the walking step of the same frame.
      if (c.boss.teleportEvery != 0 && tele != lastTele) {
        ++teleports;
        EXPECT_EQ((n - 1) % 6, 0);
        EXPECT_LE(std::abs(theBoss(c.boss)->x - number(p + "TeleX")), 1);
      }
      lastTele = tele;
      if (n < 60) {
        EXPECT_EQ(text("timer_boss"), std::to_string(60 - n));
        EXPECT_EQ(d.find("failed"), nullptr);
      }
      if (n == 60) {
        // Lost on time at the tick that shows "0".
        EXPECT_EQ(text("timer_boss"), "0");
        EXPECT_EQ(field("result"), "failed");
        EXPECT_NE(d.find("failed"), nullptr);
        EXPECT_EQ(theBoss(c.boss), nullptr);
        EXPECT_NE(d.find("homebtn"), nullptr);
        EXPECT_EQ(d.find("retry"), nullptr);  // arcade
      }
    }
    EXPECT_EQ(bombs, c.bombs);
    EXPECT_EQ(destinations, c.destinations);
    EXPECT_EQ(teleports, c.teleports);
    // This line is logged when a route ends, so its count equals the routes completed: 12 for Boss
    // 3, from starts at ticks 1 to 56.
    EXPECT_EQ(logCount("Move elapsed: 5"), static_cast<std::size_t>(c.routes));
    // The counter stops at 60 although the loop waited for 61 seconds: the loss ends the boss
    // clock, even while a route is still finishing.
    EXPECT_EQ(field(p + "secondsBoss"), "60");
    d.waitMs(2000);
    EXPECT_TRUE(bombIds().empty());  // the clock at 0 spares them all
    d.game().changeScene("Main Menu");
  }
}

TEST_F(BossFightTest, Boss3JumpsAlongItsRouteAndWalksBackToTheCentre) {
  enter(kBoss3, 1);
  // Three points are drawn in one tick, in the order 1, 2, 3. A coordinate within 50 px of an edge
  // moves 50 px inward, the limit included: 50 becomes 100 and 974 becomes 924, while 549 is just
  // short of 550 and stays.
  queuePoint(50, 100);   // at the margin: (100, 100)
  queuePoint(20, 580);   // (70, 530)
  queuePoint(974, 549);  // (924, 549)
  d.waitMs(1000);
  EXPECT_EQ(field("boss3_destinationX"), "100");
  EXPECT_EQ(field("boss3_destinationY"), "100");
  EXPECT_EQ(field("boss3_destinationX3"), "924");
  EXPECT_EQ(field("boss3_destinationY3"), "549");
  EXPECT_EQ(field("boss3_destinationX2"), "70");
  EXPECT_EQ(field("boss3_destinationY2"), "530");
  EXPECT_EQ(field("boss3_walkX"), "512");
  EXPECT_EQ(field("boss3_walkY"), "300");
  EXPECT_TRUE(bombIds().empty());
  // Two bombs are made at the second tick and each draws a target. 5 lies within the wider bomb
  // margin, so it becomes 105.
  queuePoint(500, 500);
  queuePoint(5, 5);  // bomb margins are 100 px
  d.waitMs(1000);
  EXPECT_EQ(logCount("Move elapsed: 1"), 1u);
  // Put on the first point, then one step toward the centre.
  EXPECT_EQ(theBoss(kBoss3)->x, 101);
  EXPECT_EQ(theBoss(kBoss3)->y, 101);
  ASSERT_EQ(bombIds().size(), 2u);
  EXPECT_EQ(d.find("Bomb#2")->x, 105);
  EXPECT_EQ(d.find("Bomb#2")->y, 105);
  // He walks one pixel a frame on each axis, so ten frames take him from 101 to 111.
  d.frames(10);
  EXPECT_EQ(theBoss(kBoss3)->x, 111);
  while (logCount("Move elapsed: 3") == 0) d.frames(1);
  // The third step of the route puts him on the second point, (70, 530), and the walk of that
  // frame moves him one pixel right and up, toward the centre.
  EXPECT_EQ(theBoss(kBoss3)->x, 71);
  EXPECT_EQ(theBoss(kBoss3)->y, 529);
}

TEST_F(BossFightTest, DamageByComboTruncatedAndDoubled) {
  struct Case {
    int comboBefore;
    bool doubleDamage, doubleScore;
    int hpTaken, points;
  } cases[] = {
      {0, false, false, 16, 2},   {9, false, false, 16, 11},   {10, false, false, 17, 12},
      {19, false, false, 17, 21}, {90, false, false, 25, 92},  {99, false, false, 25, 100},
      {0, true, false, 31, 2},    {4, true, false, 31, 6},     {11, true, false, 33, 13},
      {95, true, false, 50, 97},  {11, false, true, 17, 26},   {11, true, true, 33, 26},
  };
  enter(kBoss1, 1);
  BossFields& f = fields(0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.comboBefore);
    // Full health again for each case, so that the bar's scale and the damage are both measured
    // from 2200.
    f.currentHP = 2200;
    f.doubleDamageOn = c.doubleDamage;
    f.doubleScoreOn = c.doubleScore;
    state().combo = c.comboBefore;
    state().score = 100;
    d.clearLog();
    // Each hit rolls for a rune, so the roll must be queued before the tap. It stays in the chance
    // field, where 51 is checked below.
    queueNoRune();
    tapBoss(kBoss1);
    EXPECT_EQ(2200 - f.currentHP, c.hpTaken);
    EXPECT_EQ(state().score, 100 + c.points);
    EXPECT_EQ(text("score_boss"), std::to_string(100 + c.points));
    EXPECT_EQ(state().combo, std::min(99, c.comboBefore + 1));
    EXPECT_EQ(logCount("DEALT DOUBLE DAMAGE!"), c.doubleDamage ? 1u : 0u);
    EXPECT_TRUE(d.sounds().startedSinceStop("punch"));
    EXPECT_DOUBLE_EQ(d.find("barColor")->scaleX, f.currentHP / 2200.0);
    EXPECT_EQ(number("boss1_chance"), 51);
  }
}

// A win takes two taps: a hit may leave the health below 0 with the boss still standing, and only
// the next tap ends the fight.
TEST_F(BossFightTest, FinishingTapDefeatSequenceAndTheStoryProgressEachWinWrites) {
  struct Case {
    const BossMember& boss;
    std::string countryBefore, countryAfter;
    bool logs;
  } cases[] = {
      {kBoss1, "dubai", "philippines", true},
      {kBoss2, "philippines", "dubai", false},
      {kBoss3, "dubai", "dubai", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.boss.scene);
    // The win updates the saved game that row_ID names, so a real row is made first and both the
    // state and the row start from the same country.
    const auto id = d.game().database().createSavedGame("Ana", "officer2", c.countryBefore);
    ASSERT_TRUE(id.has_value());
    state().row_ID = *id;
    state().country = c.countryBefore;
    enter(c.boss, 1);
    const std::string p(c.boss.fieldPrefix);
    BossFields& f = fields(c.boss);
    // Even the weakest hit takes more than 10, so this one leaves a negative number, which the
    // finishing tap then sets to 0.
    f.currentHP = 10;
    queueNoRune();
    tapBoss(c.boss);  // the hit below 0 is an ordinary hit
    EXPECT_LT(f.currentHP, 0);
    ASSERT_NE(theBoss(c.boss), nullptr);
    // Lets him walk on, then notes where he stands. The position has to be read before the
    // finishing tap, which removes him and puts the defeat sprite in the same place.
    d.waitMs(500);
    const double x = theBoss(c.boss)->x, y = theBoss(c.boss)->y;
    d.clearLog();
    queueNoRune();
    tapBoss(c.boss);  // the finishing tap
    EXPECT_EQ(logCount("You win!"), 1u);
    EXPECT_EQ(field(p + "currentHP"), "0");
    EXPECT_EQ(theBoss(c.boss), nullptr);
    const DisplayObject* defeat = d.find(std::string(c.boss.defeatClass));
    ASSERT_NE(defeat, nullptr);
    EXPECT_EQ(defeat->x, x);
    EXPECT_EQ(defeat->y, y);
    d.frames(1);
    // The sprite goes to the centre by up to 7 px a frame on each axis and does not overshoot:
    // from x 500 it reaches 507, from 510 it stops at 512.
    EXPECT_EQ(std::abs(defeat->x - x) + std::abs(defeat->y - y), std::min(7.0, std::abs(kW / 2.0 - x)) +
                                                                     std::min(7.0, std::abs(kH / 2.0 - y)));
    // The defeat sprite answers with a punch: a click on Boss 2's and Boss 3's.
    const std::size_t punches = std::count_if(d.sounds().events().begin(), d.sounds().events().end(),
                                              [](const SoundEvent& e) { return e.name == "punch"; });
    // Both kinds of input are sent, but the sprite answers one of them, so the number of punches
    // must rise by exactly 1.
    d.tap(*defeat);
    d.click(*defeat);
    EXPECT_EQ(std::count_if(d.sounds().events().begin(), d.sounds().events().end(),
                            [](const SoundEvent& e) { return e.name == "punch"; }),
              static_cast<long>(punches + 1));
    const int clock = number(c.boss.clockField.data());
    // The scene changes 5 s after the finishing tap. The wait is split to show that the fight
    // scene is still there shortly before.
    d.waitMs(4900);
    EXPECT_EQ(number(c.boss.clockField.data()), clock);  // the clock stopped
    EXPECT_EQ(d.find(std::string(c.boss.defeatClass))->x, kW / 2.0);
    EXPECT_EQ(d.game().sceneName(), c.boss.scene);
    d.waitMs(100);
    EXPECT_EQ(d.game().sceneName(), "Ending_Game");
    EXPECT_EQ(state().lives, 3);
    EXPECT_EQ(state().country, c.countryAfter);
    EXPECT_EQ(logCount("progress updated"), c.logs ? 1u : 0u);
    std::string error;
    // Reads the row itself, so the test covers what was saved and not just the state in memory.
    EXPECT_EQ(d.query("SELECT country FROM users_progress WHERE ID=" + std::to_string(*id), &error),
              c.countryAfter);
    EXPECT_FALSE(d.sounds().startedSinceStop(std::string(c.boss.music.view())));
  }
}

TEST_F(BossFightTest, AnArcadeWinReturnsToArcadeWithLivesScoreAndComboCarried) {
  state().score = 3000;
  enter(kBoss2, 2, 2);
  // With the health already at 0 the first tap finishes the fight. It adds neither points nor
  // combo, so 3000 and 40 must come out unchanged.
  fields(1).currentHP = 0;
  state().combo = 40;
  // The finishing tap rolls too; its rune vanishes at its first frame.
  queueRoll(2);
  queueBelow(0, 4);
  queueBelow(3, 4);
  tapBoss(kBoss2);
  EXPECT_EQ(field("runes"), "1");
  d.frames(1);
  // With the fight won, the rune goes without the log line of one that has crossed the stage.
  EXPECT_EQ(field("runes"), "0");
  EXPECT_EQ(logCount("PU GONE! 1"), 0u);
  d.waitMs(5000);
  EXPECT_EQ(d.game().sceneName(), "Arcade");
  EXPECT_EQ(state().lives, 2);
  EXPECT_EQ(state().score, 3000);
  EXPECT_EQ(state().combo, 40);
}

TEST_F(BossFightTest, AnExplosionCostsALifeAndTheLossComesAtTheNextBossTick) {
  enter(kBoss1, 2, 1);
  state().combo = 30;
  // Play begins at 4000, so this tick and its bomb come at 5000 and the seventh fuse tick at
  // 12000.
  d.waitMs(1000);  // tick 1: a bomb
  ASSERT_EQ(bombIds().size(), 1u);
  d.waitMs(6000);  // its 6th fuse tick
  EXPECT_EQ(bombIds().size(), 2u);  // tick 7 made the second
  d.clearLog();
  d.frames(1);
  EXPECT_EQ(logCount("Bomb exploded!"), 0u);
  while (logCount("Bomb exploded!") == 0) d.frames(1);
  EXPECT_EQ(d.platform().nowMs(), 12000);  // 7 s after it was made
  EXPECT_EQ(logCount("lives=0"), 1u);
  EXPECT_EQ(state().combo, 0);
  EXPECT_TRUE(d.sounds().startedSinceStop("bomb_explode"));
  EXPECT_FALSE(visible("badge1_boss"));
  EXPECT_EQ(d.find("failed"), nullptr);  // only the boss clock decides
  // The boss tick at 12000 had already run when the bomb went off, so the loss waits for the one
  // at 13000.
  d.waitMs(900);
  EXPECT_EQ(d.find("failed"), nullptr);
  d.waitMs(100);
  EXPECT_EQ(field("result"), "failed");
  EXPECT_EQ(d.find("retry"), nullptr);
  // The second bomb, made at 11000, would go off at 18000. It is gone much earlier, and without a
  // further explosion.
  d.waitMs(1000);
  EXPECT_TRUE(bombIds().empty());  // no lives left: spared at the next fuse tick
  EXPECT_EQ(logCount("Bomb exploded!"), 1u);
}

TEST_F(BossFightTest, ALifeRuneCollectedInThatSecondSavesTheFight) {
  enter(kBoss1, 2, 1);
  d.waitMs(8000);  // the first bomb explodes at 12000
  while (state().lives > 0) d.frames(1);
  queueRoll(2);
  queueBelow(0, 4);  // from the left
  queueBelow(0, 4);  // a life
  // A tap with no lives left still hits and rolls while the boss has health, which is what makes
  // this rescue possible.
  tapBoss(kBoss1);
  EXPECT_EQ(logCount("Runes spawned!"), 1u);
  EXPECT_EQ(logCount("1 spawned!"), 1u);
  const DisplayObject* rune = d.find("pu1");
  ASSERT_NE(rune, nullptr);
  EXPECT_EQ(rune->x, -50);
  EXPECT_EQ(rune->y, kH / 2.0);
  d.tap(*rune);
  EXPECT_EQ(state().lives, 1);
  EXPECT_TRUE(visible("badge1_boss"));
  EXPECT_EQ(d.find("pu1"), nullptr);
  d.waitMs(1000);
  EXPECT_EQ(field("result"), "");
  EXPECT_NE(theBoss(kBoss1), nullptr);
  // Nine ticks have run from 5000 to 13000: 60 - 9 = 51.
  EXPECT_EQ(number("StageTimer_boss"), 51);
}

// Between the explosion that takes the last life and the next clock tick, a
// finishing tap must not win: the fight is lost at that tick. A life won
// back in that second makes the finishing tap count again.
TEST_F(BossFightTest, AFinishingTapWithNoLivesLeftWinsNothingUnlessALifeCameBack) {
  // Each boss is played both ways. Without a life the tap must change nothing: no win, no points,
  // no rune, and the boss stays until his next tick.
  for (const bool lifeBack : {false, true}) {
    for (const BossMember& b : kBossMembers) {
      SCOPED_TRACE(std::string(b.scene) + (lifeBack ? " with a life back" : ""));
      enter(b, 2, 1);
      while (state().lives > 0) d.frames(1);  // the first bomb explodes
      fields(b).currentHP = -3;  // as a last hit leaves it
      if (lifeBack) state().lives = 1;  // what a life rune does
      const int score = state().score;
      d.clearLog();
      tapBoss(b);
      EXPECT_EQ(logCount("You win!"), lifeBack ? 1u : 0u);
      if (!lifeBack) {
        EXPECT_EQ(state().score, score);
        EXPECT_EQ(logCount("Runes spawned!"), 0u);
        EXPECT_NE(theBoss(b), nullptr);
        nextBossTick(b);
        EXPECT_EQ(field("result"), "failed");
        EXPECT_EQ(theBoss(b), nullptr);
      }
      d.game().changeScene("Main Menu");
    }
  }
}

TEST_F(BossFightTest, EachBossSparesItsBombsByItsOwnHealthRule) {
  // A last hit leaves the health negative and the finishing tap sets it to 0. Boss 1 spares bombs
  // in both states; Bosses 2 and 3 only at exactly 0, so their bombs burn on between the two taps.
  struct Case {
    const BossMember& boss;
    int hp;
    bool spared;
  } cases[] = {
      {kBoss1, -3, true}, {kBoss1, 0, true},  {kBoss2, -3, false},
      {kBoss2, 0, true},  {kBoss3, -3, false}, {kBoss3, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.boss.scene) + " " + std::to_string(c.hp));
    enter(c.boss, 1);
    while (bombIds().empty()) d.frames(1);
    const ObjectId first = bombIds().front();
    fields(c.boss).currentHP = c.hp;
    // One second takes in a fuse tick, where a bomb is spared. The first bomb is followed by its
    // id, because new ones may appear meanwhile.
    d.waitMs(1000);
    const auto ids = bombIds();
    EXPECT_EQ(std::find(ids.begin(), ids.end(), first) == ids.end(), c.spared);
    d.game().changeScene("Main Menu");
  }
}

TEST_F(BossFightTest, ATappedBombScoresAndRollsAndNeverExplodes) {
  for (const BossMember& b : kBossMembers) {
    SCOPED_TRACE(b.scene);
    enter(b, 1);
    while (bombIds().empty()) d.frames(1);
    state().combo = 4;
    state().score = 10;
    fields(b).doubleScoreOn = true;
    d.clearLog();
    queueRoll(3);  // a roll of 3 releases nothing
    const DisplayObject* bomb = d.find("Bomb#1");
    if (b.answersTap) {
      d.click(*bomb);  // the wrong kind of input does nothing
      EXPECT_EQ(logCount("You clicked a bomb!"), 0u);
      d.tap(*bomb);
    } else {
      d.tap(*bomb);
      EXPECT_EQ(logCount("You clicked a bomb!"), 0u);
      d.click(*bomb);
    }
    EXPECT_EQ(logCount("You clicked a bomb!"), 1u);
    EXPECT_EQ(state().combo, 5);
    // A bomb is worth 50 plus the new combo, doubled here: 2 * (50 + 5) = 110.
    EXPECT_EQ(state().score, 10 + 2 * 55);
    EXPECT_EQ(number(std::string(b.runePrefix) + "chance"), 3);
    EXPECT_EQ(logCount("Runes spawned!"), 0u);
    d.game().changeScene("Main Menu");
  }
}

TEST_F(BossFightTest, RunesEnterAtTheEdgeMiddlesAndCrossAt25PxWithDrift) {
  struct Case {
    // Sides 1 to 4 are left, top, right and bottom. A rune starts 50 px outside the middle of its
    // side and moves 25 px a frame toward the opposite one.
    int side;
    double x, y, dx, dy;
  } cases[] = {{1, -50, kH / 2.0, 25, 0}, {2, kW / 2.0, -50, 0, 25}, {3, kW + 50.0, kH / 2.0, -25, 0},
               {4, kW / 2.0, kH + 50.0, 0, -25}};
  enter(kBoss1, 1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.side);
    d.clearLog();
    queueRoll(2);
    queueBelow(c.side - 1, 4);
    queueBelow(3, 4);  // a time rune
    tapBoss(kBoss1);
    const DisplayObject* rune = d.find("pu4");
    ASSERT_NE(rune, nullptr);
    EXPECT_EQ(rune->x, c.x);
    EXPECT_EQ(rune->y, c.y);
    // Each frame draws a drift of 1 to 10 px and its direction, applied across the line of travel.
    // A draw of 6 means 7 px, and 0 makes it negative.
    queueBelow(6, 10);  // drift 7
    queueBelow(0, 2);   // up or left
    d.frames(1);
    EXPECT_EQ(rune->x, c.x + c.dx - (c.dx == 0 ? 7 : 0));
    EXPECT_EQ(rune->y, c.y + c.dy - (c.dy == 0 ? 7 : 0));
    // The longest crossing, about 1124 px from side to side, takes some 45 frames, so 100 are
    // enough and a stuck rune still ends the loop.
    for (int i = 0; i < 100 && d.find("pu4") != nullptr; ++i) d.frames(1);
    EXPECT_EQ(logCount("PU GONE! " + std::to_string(c.side)), 1u);
  }
}

// A drawn rune that would bring nothing is replaced by kind 4: a life at 3 lives, double damage
// while it runs, double score while it runs. The other period being active changes nothing, as
// cases 2 and 3 show.
TEST_F(BossFightTest, RuneKindsAreSubstitutedByTheTimeRune) {
  struct Case {
    int kind, lives, dd, ds, released;
  } cases[] = {
      {1, 3, 0, 0, 4}, {1, 2, 0, 0, 1}, {2, 3, 1, 0, 4}, {2, 3, 0, 1, 2},
      {3, 3, 0, 1, 4}, {3, 3, 1, 0, 3}, {4, 1, 1, 1, 4},
  };
  enter(kBoss2, 2);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    state().lives = c.lives;
    fields(1).doubleDamageOn = c.dd == 1;
    fields(1).doubleScoreOn = c.ds == 1;
    d.clearLog();
    queueRoll(1);
    queueBelow(0, 4);
    queueBelow(c.kind - 1, 4);
    tapBoss(kBoss2);
    EXPECT_EQ(logCount(std::to_string(c.released) + " spawned!"), 1u);
    const std::string cls = "pu" + std::to_string(c.released);
    // The topmost of its class: the rune, above the layout's indicators.
    const DisplayObject* rune = d.find(cls);
    ASSERT_NE(rune, nullptr);
    EXPECT_EQ(field("runes"), "1");
    d.tap(*rune);  // Boss 2's runes answer a click only
    EXPECT_EQ(field("runes"), "1");
    d.click(*rune);
    EXPECT_EQ(field("runes"), "0");
  }
}

TEST_F(BossFightTest, DoubleDamageForFourteenSecondsAndTheTimeRuneRaisesTheBossClock) {
  enter(kBoss1, 1);
  state().combo = 10;
  state().score = 0;
  queueRoll(2);
  queueBelow(1, 4);
  queueBelow(1, 4);  // double damage
  tapBoss(kBoss1);   // a hit at combo 11 too
  const int afterHit = state().score;
  const DisplayObject* rune = d.find("pu2");
  d.click(*rune);
  EXPECT_EQ(field("runes"), "1");  // Boss 1's runes answer a tap
  d.tap(*rune);
  EXPECT_EQ(field("runes"), "0");
  EXPECT_EQ(state().combo, 12);
  // The rune is worth 50 plus the new combo: the hit made it 11 and the rune 12, so 62.
  EXPECT_EQ(state().score, afterHit + 62);
  EXPECT_TRUE(visible("MCddamage_status"));
  EXPECT_EQ(field("boss1_ddamage_status"), "1");
  fields(0).currentHP = 2200;
  queueNoRune();
  tapBoss(kBoss1);
  // The combo is now 13: twice 16.3 is 32.6, and 2200 - 32.6 is truncated to 2167, so 33 are
  // taken.
  EXPECT_EQ(fields(0).currentHP, 2200 - 33);
  d.waitMs(13000);
  EXPECT_EQ(field("boss1_ddamage_status"), "1");
  d.waitMs(1000);
  EXPECT_EQ(logCount("DAMAGE TIMED: 15"), 1u);
  EXPECT_EQ(field("boss1_ddamage_status"), "0");
  EXPECT_FALSE(visible("MCddamage_status"));

  // The clock shows 7 or less: no bombs; a time rune brings them back.
  fields(0).secondsLeft = 7;
  fields(0).secondsBoss = 17;  // tick 18 has a bomb only with more than 7 on the clock
  d.waitMs(1000);
  const std::size_t bombs = bombIds().size();
  queueRoll(2);
  queueBelow(0, 4);
  queueBelow(3, 4);
  tapBoss(kBoss1);
  d.tap(*d.find("pu4"));
  // The clock was set to 7, fell to 6 in the second just waited, and the rune adds 15.
  EXPECT_EQ(number("StageTimer_boss"), 6 + 15);
  EXPECT_EQ(text("timer_boss"), "21");
  // 24 is a multiple of 6, so a bomb is due at the next tick, and with 21 on the clock it is made.
  fields(0).secondsBoss = 24;
  d.waitMs(1000);
  EXPECT_EQ(bombIds().size(), bombs + 1);
}

TEST_F(BossFightTest, OnceTheHealthIsGoneRunesVanishAndPeriodsEndLeavingTheIndicator) {
  enter(kBoss3, 1);
  queueRoll(2);
  queueBelow(2, 4);
  queueBelow(2, 4);  // double score
  tapBoss(kBoss3);
  d.tap(*d.find("pu3"));
  EXPECT_TRUE(visible("MCdscore_status"));
  queueRoll(2);
  queueBelow(2, 4);
  queueBelow(3, 4);
  tapBoss(kBoss3);
  ASSERT_NE(d.find("pu4"), nullptr);
  fields(2).currentHP = 0;
  d.frames(1);
  EXPECT_EQ(d.find("pu4"), nullptr);
  // The period would last 14 s; with no health left it ends within one. The indicator is not
  // hidden then, unlike at a normal end.
  d.waitMs(1000);
  EXPECT_EQ(field("boss3_dscore_status"), "0");
  EXPECT_TRUE(visible("MCdscore_status"));
}

}  // namespace
}  // namespace vh

namespace vh {
namespace {

TEST_F(BossFightTest, AFailedProgressUpdateIsReportedAndTheEndingFollows) {
  state().row_ID = 1;
  {
    // Another hand took the saved games away: the update cannot run.
    SqlDatabase other;
    // open returns an error if there is one, so an empty result means success. The inner block
    // destroys this second connection before the fight starts.
    ASSERT_FALSE(other.open(d.databaseFile()).has_value());
    ASSERT_TRUE(other.run("DROP TABLE users_progress").ok());
  }
  enter(kBoss1, 1);
  fields(0).currentHP = 0;
  queueNoRune();
  tapBoss(kBoss1);
  // Cleared after the finishing tap, so the lines searched below come from the defeat sequence and
  // the ending.
  d.clearLog();
  d.waitMs(5000);
  EXPECT_EQ(d.game().sceneName(), "Ending_Game");
  // The story moves on in memory even though nothing could be saved.
  EXPECT_EQ(state().country, "philippines");
  const auto& lines = d.logLines();
  const auto error = std::find_if(lines.begin(), lines.end(),
                                  [](const std::string& l) { return l.starts_with("Error message: "); });
  // Must stop the test here: with no match, error + 1 below would step past the end of the lines.
  ASSERT_NE(error, lines.end());
  EXPECT_NE(error->find("users_progress"), std::string::npos);
  ASSERT_NE(error + 1, lines.end());
  EXPECT_TRUE((error + 1)->starts_with("Details: "));
}

}  // namespace
}  // namespace vh

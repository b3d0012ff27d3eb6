// A call reported once to its round: the tally scores it, the HUD shows the
// new score and hearts, and the renderers hear of it where it was judged.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "stage_fixture.hpp"
#include "stages/stage_round.hpp"

namespace vh {
namespace {

using Kind = Feedback::Kind;
using Verdict = Call::Verdict;

// The scene is entered once for the test, and the rows of its table then share one HUD, device and
// display list. Whatever piles up there is compared with a reading taken just before the call.
struct RoundJudge : StageTest<StagePlay> {
  const StageMember& member = kStageMembers[0];

  // The stage's HUD on screen, arcade mode, so the lives are as the case gives them.
  void SetUp() override {
    StageTest<StagePlay>::SetUp();
    enterAs(std::string(member.scene), 2, 3, "officer1");
  }

  // Counts the badges showing but not which they are: with two hearts left, it does not matter
  // which badge is hidden.
  int heartsShown() {
    int n = 0;
    for (std::string_view badge : member.badges) n += visible(std::string(badge)) ? 1 : 0;
    return n;
  }
  // Lists each badge in the member's order, shown or hidden, so a heart just lost is included. The
  // result of find is dereferenced unchecked, so every badge must still be on the display.
  std::vector<ObjectId> hearts() {
    std::vector<ObjectId> ids;
    for (std::string_view badge : member.badges) ids.push_back(d.find(std::string(badge))->id);
    return ids;
  }
};

TEST_F(RoundJudge, ACallIsScoredShownAndToldOnce) {
  constexpr SceneKit::Point kAt{300, 200};
  // Only handed in through call.moved and expected back as a feedback target; the test never looks
  // it up on the display.
  constexpr ObjectId kBoss = 77;
  struct Case {
    const char* what;
    Call call;
    std::vector<ObjectId> moved;             // what the call's own effect moves
    bool doubleScore;
    int score, combo, lives;                 // before
    int scoreAfter, comboAfter, livesAfter;
    int rights, wrongs;                      // counted for the results
    std::vector<Kind> told;                  // in the order told
    bool buzz;
  };
  // A default right call grows the combo from 4 to 5 before adding it: 300 + 100 + 5 = 405. Double
  // score doubles the whole 105, giving 510, and comboAsPoints adds the earlier 4 too, giving 409.
  // The boss hit earns 1 + 12 = 13. A default wrong call takes 50, so 20 stops at 0, while 20 - 70
  // without the floor reaches -50.
  static const Case kCases[] = {
      {"a right call: the award and the grown combo",
       {.at = kAt}, {}, false, 300, 4, 3, 405, 5, 3, 1, 0, {Kind::Judged}, false},
      {"a right call under double score: twice over",
       {.at = kAt}, {}, true, 300, 4, 3, 510, 5, 3, 1, 0, {Kind::Judged}, false},
      {"a right call that adds the combo the player had first",
       {.comboAsPoints = true, .at = kAt}, {}, false, 300, 4, 3, 409, 5, 3, 1, 0, {Kind::Judged}, false},
      {"a boss hit: his flash, then the points",
       {.award = 1, .at = kAt, .effect = Kind::BossHit}, {kBoss}, false, 100, 11, 3, 113, 12, 3, 1, 0,
       {Kind::BossHit, Kind::Judged}, false},
      {"a wrong call: the penalty, the combo and a heart; it buzzes",
       {.verdict = Verdict::Wrong, .at = kAt}, {}, false, 300, 4, 3, 250, 0, 2, 0, 1,
       {Kind::Judged, Kind::LifeLost}, true},
      {"a wrong call below the penalty stops at zero",
       {.verdict = Verdict::Wrong, .at = kAt}, {}, true, 20, 0, 1, 0, 0, 0, 0, 1,
       {Kind::Judged, Kind::LifeLost}, true},
      {"a loss of its own, below zero and no heart",
       {.verdict = Verdict::Wrong, .loss = {.points = 70, .floorAtZero = false, .costsLife = false}, .at = kAt},
       {}, false, 20, 3, 3, -50, 0, 3, 0, 1, {Kind::Judged}, true},
      {"a bomb gone off: a heart and the combo, no points, no call counted",
       {.verdict = Verdict::Penalty, .at = kAt, .effect = Kind::BombExploded}, {}, false, 300, 4, 2, 300, 0, 1, 0, 0,
       {Kind::BombExploded, Kind::LifeLost}, true},
      {"a call with nowhere to draw it: scored and shown, only the heart told",
       {.verdict = Verdict::Wrong}, {}, false, 300, 4, 3, 250, 0, 2, 0, 1, {Kind::LifeLost}, false},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    // The previous row's results are still in the state, so all three values are set again before
    // the round is built.
    state().score = c.score;
    state().combo = c.combo;
    state().lives = c.lives;
    bool doubleScore = c.doubleScore;
    SceneKit kit(d.game());
    Round round(kit, frameConfigOf(member), doubleScore, {[] {}, [] {}});
    round.showBadges();  // the hearts as the round found them
    const DisplayList& display = d.platform().display;
    // Feedback from earlier rows can still be in the list; the last serial marks where this row's
    // begins.
    const std::uint64_t from = display.told().empty() ? 0 : display.told().back().serial;
    const std::size_t buzzes = d.device().buzzes.size();

    Call call = c.call;
    call.moved = c.moved;
    round.judge(call);

    EXPECT_EQ(state().score, c.scoreAfter);
    EXPECT_EQ(state().combo, c.comboAfter);
    EXPECT_EQ(state().lives, c.livesAfter);
    EXPECT_EQ(round.tally().rights(), c.rights);
    EXPECT_EQ(round.tally().wrongs(), c.wrongs);
    EXPECT_EQ(text(std::string(member.scoreLabel)), std::to_string(c.scoreAfter));
    EXPECT_EQ(heartsShown(), c.livesAfter);
    EXPECT_EQ(d.device().buzzes.size(), buzzes + (c.buzz ? 1 : 0));

    std::vector<Kind> told;
    for (const Feedback& f : display.told()) {
      if (f.serial <= from) continue;
      told.push_back(f.kind);
      // Handled before the position checks, because a call with no place still tells of the lost
      // heart.
      if (f.kind == Kind::LifeLost) {
        EXPECT_EQ(f.targets, hearts());
        continue;
      }
      EXPECT_EQ(f.x, kAt.x);
      EXPECT_EQ(f.y, kAt.y);
      if (f.kind != Kind::Judged) {
        EXPECT_EQ(f.targets, c.moved);
        continue;
      }
      // The points it really gave, not the award.
      EXPECT_EQ(f.right, c.call.verdict == Verdict::Right);
      // Where the floor cuts the penalty short, 20 to 0, the points told are -20 and not -50.
      EXPECT_EQ(f.points, c.scoreAfter - c.score);
      // A wrong call is not marked doubled even while double score is on.
      EXPECT_EQ(f.doubled, c.doubleScore && c.call.verdict == Verdict::Right);
      EXPECT_EQ(f.comboBefore, c.combo);
      EXPECT_EQ(f.combo, c.comboAfter);
    }
    // Compares order and number together, so feedback told twice or swapped fails the row.
    EXPECT_EQ(told, c.told);
  }
}

}  // namespace
}  // namespace vh

/*
 * Runs the boss fights from one class, with the differences between bosses read from kBossMembers
 * by index. setUp() resets the fight's fields and registers the walk and a stopped clock; when the
 * countdown ends, the round calls startPlay(), which shows the boss and starts that clock. From
 * then on bossTick() plans moves and bombs each second and alone decides a loss, while taps go
 * through tapBoss() to hit() or defeat(). A win ends in defeatTick(), which leaves the scene. The
 * round, the runes and the bombs work on the same fight fields.
 */
#include "bosses/boss_fight.hpp"

#include "bosses/boss_points.hpp"
#include "platform/core/number_text.hpp"
#include "platform/core/platform.hpp"
#include "platform/core/stage.hpp"
#include "play/story_progress.hpp"
#include "play/rune_rows.hpp"

namespace vh {

namespace {

constexpr int kW = kStageWidth;
constexpr int kH = kStageHeight;
constexpr int kPointMargin = 50;  // destinations, teleports and route points
constexpr int kGlideSteps = 7;    // per frame, the defeat sprite toward the centre
constexpr int kDefeatEndsAt = 5;  // defeat timer counter: 5 s
constexpr int kRouteTicks = 5;
constexpr int kFightSeconds = 60;
constexpr int kHitAward = 1;      // a hit scores as a right call: 1 + combo
constexpr NeededObjects kOwnObjects{"barColor"};

// A fight's objects: its round's and the health bar.
template <std::size_t Boss>
std::span<const std::string_view> objectsOf() {
  // Static because the span returned points into it and has to outlive the call.
  static constexpr auto kObjects = roundObjects(frameConfigOf(kBossMembers[Boss])) + kOwnObjects;
  return kObjects.all();
}

bool on(const DisplayObject& o, int x, int y) { return o.x == x && o.y == y; }

}  // namespace

// The parts are built from one another: round_ needs fields_, runes_ needs the tally of round_,
// and bombs_ needs both. Members are initialised in the order the class declares them, so that
// order has to match.
BossFight::BossFight(SceneHost& host, std::size_t boss)
    : Scene(host),
      index_(boss),
      fields_(host.bossFields(boss)),
      round_(kit(), frameConfigOf(kBossMembers[boss]), fields_.doubleScoreOn,
             {[this] { startPlay(); }, [this] { stopPlay(); }}),
      runes_(kit(), kFightRunes, round_.tally(), fields_.chance, kFightRuneSpeed, kBossMembers[boss].answersTap,
             Runes::Round{.over = [this] { return fields_.currentHP <= 0; },
                          .addSeconds =
                              [this](int seconds) {
                                // Only the time left grows. secondsBoss, which sets the rhythm of
                                // moves and bombs, is untouched, so a fight can run past its 60
                                // seconds without skipping a beat.
                                fields_.secondsLeft += seconds;
                                showBossClock();
                              },
                          .showBadges = [this] { round_.showBadges(); },
                          .showScore = [this] { round_.showScore(); },
                          .doubleDamageOn = &fields_.doubleDamageOn}),
      bombs_(kit(), kBossMembers[boss], fields_, round_, runes_) {}

void BossFight::setUp() {
  round_.setUp();
  BossFields& f = fields();
  f.maxHP = boss().maxHP;
  f.currentHP = f.maxHP;
  f.percentHP = 1;
  // He walks from the start, although he is put on screen only when the
  // countdown ends.
  walk_ = onFrame([this] { moveBoss(); });
  // Registered stopped; startPlay() starts it after the countdown. It has no tick limit because
  // added seconds can lengthen the fight.
  bossTimer_ = every(1000, Scheduler::kUnlimited, [this] { bossTick(); }, false);
  f.secondsBoss = 0;
  f.secondsLeft = kFightSeconds;
  f.HighH = kH;
  f.HighW = kW;
  f.LowH = 0;
  f.LowW = 0;
  f.chance = 0;
  f.doubleScoreOn = false;
  f.doubleDamageOn = false;
  if (boss().moves == BossMoves::Route) {
    f.walkX = kW / 2;
    f.walkY = kH / 2;
  }
}

void BossFight::startPlay() {
  boss_ = addSprite(std::string(boss().bossClass), kW / 2.0, kH / 2.0);
  DisplayObject* b = sprite(boss_);
  b->hint.role = DrawHint::Role::Boss;
  b->input.answersAtPress = true;
  if (boss().answersTap) b->input.tap = [this] { tapBoss(); };
  else b->input.click = [this] { tapBoss(); };
  startTimer(bossTimer_);
}

// Bomb fuses are not stopped here: each one removes its own bomb at its next tick once it sees the
// lives, health or clock gone.
void BossFight::stopPlay() {
  if (boss_ != 0) removeSprite(boss_);
  boss_ = 0;
  detachTimer(bossTimer_);
  detachFrame(walk_);
}

// --- The boss clock -------------------------------------------------------

void BossFight::bossTick() {
  // One second of the fight. The checks use the time before this tick is counted, so the first
  // tick has t = 0, which every interval divides: a move, and the bomb and teleport if the boss
  // has them, come at once.
  BossFields& f = fields();
  const BossMember& m = boss();
  if (f.secondsLeft > 0 && state().lives > 0) {
    const int t = f.secondsBoss;
    // Unlike the other intervals, moveEvery has no zero meaning off; it must not be zero, or the
    // remainder divides by zero.
    if (t % m.moveEvery == 0) planMove();
    if (m.bombEvery != 0 && t % m.bombEvery == 0 && f.secondsLeft > m.bombsOnlyAbove) dropBomb();
    if (m.teleportEvery != 0 && t % m.teleportEvery == 0) teleport();
    // Time zero is ruled out, so with burstEvery at 10 the first burst comes at t = 10, on the
    // eleventh tick.
    if (m.burstEvery != 0 && t != 0 && t % m.burstEvery == 0) {
      for (int i = 0; i < m.burstSize; ++i) dropBomb();
    }
    ++f.secondsBoss;
    --f.secondsLeft;
    showBossClock();
  }
  // Called after the count, so the tick that takes secondsLeft from 1 to 0 also shows the results.
  bossFailed();
}

// Only the boss clock decides a loss, so a life won back before its next
// tick saves the fight.
void BossFight::bossFailed() {
  if (fields().secondsLeft > 0 && state().lives > 0) return;
  const BossFields& f = fields();
  round_.showResults(FightSummary{.bombsWentOff = bombs_.wentOff(), .health = f.currentHP, .maxHealth = f.maxHP});
}

void BossFight::planMove() {
  if (boss().moves == BossMoves::Route) {
    startRoute();
    return;
  }
  // With flanking bombs the random draws run bomb, destination, bomb. Changing that order changes
  // what a given seed plays.
  if (boss().bombsFlankMove) dropBomb();
  BossFields& f = fields();
  randomBossPoint(platform().random, f, f.destinationX, f.destinationY, kPointMargin);
  if (boss().bombsFlankMove) dropBomb();
}

// Only the sprite's place changes. The walking goal stays, so moveBoss() takes him on toward it
// from the new spot.
void BossFight::teleport() {
  BossFields& f = fields();
  randomBossPoint(platform().random, f, f.TeleX, f.TeleY, kPointMargin);
  dropBomb();
  if (DisplayObject* b = sprite(boss_)) {
    b->x = f.TeleX;
    b->y = f.TeleY;
  }
  dropBomb();
}

// Draws three points at once and visits them on the first, third and fifth tick of a five-tick
// timer. Between jumps moveBoss() draws him back toward the walk point.
void BossFight::startRoute() {
  BossFields& f = fields();
  RandomSource& random = platform().random;
  randomBossPoint(random, f, f.destinationX, f.destinationY, kPointMargin);
  randomBossPoint(random, f, f.destinationX2, f.destinationY2, kPointMargin);
  randomBossPoint(random, f, f.destinationX3, f.destinationY3, kPointMargin);
  // The centre lies far from the edges; the rule leaves it where it is.
  if (f.walkX <= kPointMargin) f.walkX += kPointMargin;
  if (f.walkY <= kPointMargin) f.walkY += kPointMargin;
  if (f.walkX + kPointMargin >= kW) f.walkX -= kPointMargin;
  if (f.walkY + kPointMargin >= kH) f.walkY -= kPointMargin;

  // The route runs to its end whatever becomes of the fight; it reads the
  // shared points when it jumps, so a newer route's points win.
  auto counter = std::make_shared<int>(1);
  // Each route has its own counter, kept alive by the callback that shares it, so overlapping
  // routes count apart while sharing their points.
  every(1000, kRouteTicks, [this, counter] {
    BossFields& p = fields();
    log("Move elapsed: " + std::to_string(*counter));
    if (*counter == 1) jump(p.destinationX, p.destinationY);
    else if (*counter == 3) jump(p.destinationX2, p.destinationY2);
    else if (*counter == 5) jump(p.destinationX3, p.destinationY3);
    *counter += 1;
  });
}

void BossFight::jump(int x, int y) {
  if (DisplayObject* b = sprite(boss_)) {
    b->x = x;
    b->y = y;
  }
  for (int i = 0; i < boss().bombsPerJump; ++i) dropBomb();
}

void BossFight::moveBoss() {
  DisplayObject* b = sprite(boss_);
  // The walk is registered before the countdown, when there is no boss sprite to move.
  if (b == nullptr) return;
  const BossFields& f = fields();
  const bool toCentre = boss().moves == BossMoves::Route;
  stepToward(b->x, toCentre ? f.walkX : f.destinationX);
  stepToward(b->y, toCentre ? f.walkY : f.destinationY);
}

// --- Hits and the defeat --------------------------------------------------

void BossFight::tapBoss() {
  if (won_) return;
  // Out of lives, the fight is lost at the next clock tick: a finishing tap
  // in that second wins nothing, unless a life rune gave a life back.
  if (fields().currentHP <= 0 && state().lives <= 0) return;
  // Rolled before the health is looked at, so the finishing tap has its chance of a rune too.
  // Winning takes a tap of its own: a hit that brings the health from 10 to -5 does not end the
  // fight, the next tap does, and the clock can still run out in between.
  runes_.roll();
  if (fields().currentHP <= 0) {
    defeat();
    return;
  }
  hit();
}

void BossFight::hit() {
  GameState& s = state();
  BossFields& f = fields();
  play("punch", 0, 0);
  // Drawing only: the boss flashes and is knocked back; the points rise
  // where he was touched, under the player's eyes.
  Call call{.award = kHitAward, .effect = Feedback::Kind::BossHit, .moved = {boss_}};
  if (const DisplayObject* b = sprite(boss_)) call.at = kit().touchPointOn(*b);
  // Has to come before the damage is worked out, since judging the hit is what raises the combo.
  round_.judge(call);
  // The damage grows with the combo the hit made.
  double damage = 15 + s.combo / 10.0;
  if (f.doubleDamageOn) {
    damage *= 2;
    log("DEALT DOUBLE DAMAGE!");
  }
  // With the combo at 7 the damage is 15.7, so 100 health becomes 84.3 and is kept as 84; doubled,
  // it is 31.4 and leaves 68. Below zero the cut goes the other way: 10 less 15.7 is kept as -5.
  f.currentHP = static_cast<int>(f.currentHP - damage);  // toward zero
  updateHealthBar();
}

void BossFight::updateHealthBar() {
  BossFields& f = fields();
  // A fraction despite the name: 84 of 100 gives 0.84, used directly as the bar's scale. The cast
  // keeps the division from being done in whole numbers.
  f.percentHP = static_cast<double>(f.currentHP) / f.maxHP;
  object(kOwnObjects["barColor"]).scaleX = f.percentHP;
}

void BossFight::defeat() {
  won_ = true;
  // The last hit may have left the health below zero. Exactly zero matters to the bombs still on
  // screen, since some bosses' fuses spare the player only at that value.
  fields().currentHP = 0;
  log("You win!");
  // With the clock gone bossFailed() is no longer reached, so a win cannot turn into a loss while
  // the defeat plays.
  detachTimer(bossTimer_);
  detachFrame(walk_);
  // The defeat sprite appears where the boss stood, so his place is read before his sprite is
  // removed.
  const DisplayObject* b = sprite(boss_);
  defeat_ = addSprite(std::string(boss().defeatClass), b ? b->x : kW / 2.0, b ? b->y : kH / 2.0);
  removeSprite(boss_);
  boss_ = 0;
  DisplayObject* d = sprite(defeat_);
  d->input.answersAtPress = true;
  auto punch = [this] { play("punch", 0, 0); };
  if (boss().defeatAnswersTap) d->input.tap = punch;
  else d->input.click = punch;
  glide_ = onFrame([this] { glideDefeat(); });
  // Shared with the timer's callback so the count lasts from tick to tick; defeatTick() changes it
  // by reference.
  auto counter = std::make_shared<int>(1);
  // The 30 repeats are not used up: defeatTick() detaches the timer on its fifth tick.
  defeatTimer_ = every(1000, 30, [this, counter] { defeatTick(*counter); });
}

void BossFight::glideDefeat() {
  DisplayObject* d = sprite(defeat_);
  if (d == nullptr) return;
  for (int i = 0; i < kGlideSteps; ++i) {
    stepToward(d->x, kW / 2);
    stepToward(d->y, kH / 2);
  }
  if (on(*d, kW / 2, kH / 2)) detachFrame(glide_);
}

// The counter starts at 1, so four ticks raise it to 5 and the fifth ends the defeat. Nothing
// touches the counter after the timer is detached, as its callback holds it, and bossBeaten()
// comes last because it leaves the scene.
void BossFight::defeatTick(int& counter) {
  if (counter == kDefeatEndsAt) {
    detachTimer(defeatTimer_);
    detachFrame(glide_);
    removeSprite(defeat_);
    defeat_ = 0;
    bossBeaten(host(), StoryStep{boss().progressTo, boss().logsProgress});  // leaves the scene
    return;
  }
  counter += 1;
}

// --- Values by name -------------------------------------------------------

std::optional<std::string> BossFight::field(std::string_view name) const {
  // Names are tried in order: the clock, the round's own, the rune flags and counts, then those
  // with the boss's prefix. An earlier match hides a later one, and an unknown name gives nullopt.
  if (name == boss().clockField || name == "stageClock") return std::to_string(fields_.secondsLeft);
  if (auto value = round_.field(name)) return value;
  const BossFields& f = fields();
  const std::string runes(boss().runePrefix);
  if (name == runes + "chance") return std::to_string(f.chance);
  if (name == runes + "dscore_status") return f.doubleScoreOn ? "1" : "0";
  if (name == runes + "ddamage_status") return f.doubleDamageOn ? "1" : "0";
  if (name == "bombs") return std::to_string(bombs_.onScreen());
  if (name == "runes") return std::to_string(runes_.onScreen());

  const std::string_view prefix = boss().fieldPrefix;
  if (!name.starts_with(prefix)) return std::nullopt;
  const std::string_view base = name.substr(prefix.size());
  if (base == "percentHP") {
    return shortestNumberText(f.percentHP);
  }
  // These two are kept by the round under other names, so the call is passed on.
  if (base == "countdown_boss") return round_.field("countdown");
  if (base == "secs_boss") return round_.field("readyTicks");
  struct Named {
    std::string_view name;
    int BossFields::*value;
  };
  // Member pointers let one loop read the current value of any whole-number field; percentHP is a
  // double and is handled above.
  static constexpr Named kNamed[] = {
      {"maxHP", &BossFields::maxHP},
      {"currentHP", &BossFields::currentHP},
      {"StageTimer_boss", &BossFields::secondsLeft},
      {"secondsBoss", &BossFields::secondsBoss},
      {"HighW", &BossFields::HighW},
      {"HighH", &BossFields::HighH},
      {"LowW", &BossFields::LowW},
      {"LowH", &BossFields::LowH},
      {"destinationX", &BossFields::destinationX},
      {"destinationY", &BossFields::destinationY},
      {"destinationX2", &BossFields::destinationX2},
      {"destinationY2", &BossFields::destinationY2},
      {"destinationX3", &BossFields::destinationX3},
      {"destinationY3", &BossFields::destinationY3},
      {"DBombX", &BossFields::DBombX},
      {"DBombY", &BossFields::DBombY},
      {"TeleX", &BossFields::TeleX},
      {"TeleY", &BossFields::TeleY},
      {"walkX", &BossFields::walkX},
      {"walkY", &BossFields::walkY},
  };
  for (const Named& n : kNamed) {
    if (base == n.name) return std::to_string(f.*n.value);
  }
  return std::nullopt;
}

// The index is one less than the boss's number and must agree with objectsOf below, or a scene
// would be given another boss's objects.
std::unique_ptr<Scene> makeBoss1(SceneHost& host) { return std::make_unique<BossFight>(host, 0); }
std::unique_ptr<Scene> makeBoss2(SceneHost& host) { return std::make_unique<BossFight>(host, 1); }
std::unique_ptr<Scene> makeBoss3(SceneHost& host) { return std::make_unique<BossFight>(host, 2); }
std::span<const std::string_view> boss1Objects() { return objectsOf<0>(); }
std::span<const std::string_view> boss2Objects() { return objectsOf<1>(); }
std::span<const std::string_view> boss3Objects() { return objectsOf<2>(); }

}  // namespace vh

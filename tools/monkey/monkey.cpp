/*
 * Throws a seeded stream of random input and frames at the headless game and stops at the first
 * broken rule. run calls step for each event; step draws what to do and carries it out through
 * act, which puts the checks' before and after around each delivery, and check then judges the
 * outcome. A run depends on the number and order of draws from rng_, so adding, dropping or moving
 * a draw changes what a given seed plays.
 */
#include "tools/monkey/monkey.hpp"

#include <random>
#include <vector>

#include "tools/monkey/monkey_checks.hpp"
#include "tools/headless/headless_game.hpp"

namespace vh {

namespace {

class Monkey {
 public:
  Monkey(std::uint64_t seed, const std::filesystem::path& dir) : rng_(seed), driver_(dir) {
    // The game has its own random source beside rng_. It is seeded before start, so draws made
    // during start-up replay as well.
    driver_.random().seed(seed);
    driver_.keepSoundsAtMost(kMonkeyKeepsSounds);
    driver_.start();
  }

  // The loop includes both ends: 3 events mean three steps and four checks. On a failure
  // result.events stays at the event that broke the rule.
  MonkeyResult run(std::int64_t events) {
    MonkeyResult result;
    // Event 0: the file is compared before any input, as the game found it.
    for (std::int64_t i = 0; i <= events; ++i) {
      if (i > 0) step();
      result.events = i;
      const auto kept = static_cast<std::int64_t>(driver_.sounds().events().size());
      if (kept > result.soundsKept) result.soundsKept = kept;
      // No rule reads the debug log; it would only grow.
      const auto lines = static_cast<std::int64_t>(driver_.logLines().size());
      if (lines > result.logLinesKept) result.logLinesKept = lines;
      driver_.clearLog();
      // The full comparison with the database is asked for at every 200th event and at the last: a
      // run of 450 asks at 0, 200, 400 and 450.
      if (auto broken = checks_.check(i % 200 == 0 || i == events)) {
        result.failure = "event " + std::to_string(i) + " in scene \"" + driver_.game().sceneName() + "\": " + *broken;
        break;
      }
    }
    result.scenesVisited = static_cast<std::int64_t>(checks_.scenesReached());
    result.saves = checks_.saves();
    result.soundsRecorded = driver_.sounds().recorded();
    return result;
  }

 private:
  // n must be above 0. The generator's sequence is fixed by the C++ standard and the remainder
  // adds nothing of its own, whereas std::uniform_int_distribution may give other numbers on
  // another library.
  int below(int n) { return static_cast<int>(rng_() % static_cast<std::uint64_t>(n)); }
  // Works in tenths: a max of 600 gives 0.0 to 599.9, never 600 itself.
  double coord(double max) { return static_cast<double>(rng_() % static_cast<std::uint64_t>(max * 10)) / 10.0; }

  // Something on screen that answers input, chosen at random.
  const DisplayObject* anyTarget(bool wantTap) {
    std::vector<const DisplayObject*> candidates;
    for (const DisplayObject* o : driver_.platform().display.objects()) {
      if (!o->visible) continue;
      if (wantTap ? static_cast<bool>(o->input.tap) : static_cast<bool>(o->input.click)) candidates.push_back(o);
    }
    // Returns without a draw, as below cannot take 0; the event then passes with no input at all.
    if (candidates.empty()) return nullptr;
    return candidates[static_cast<std::size_t>(below(static_cast<int>(candidates.size())))];
  }

  // Joins up to five pieces, or none, picked to strain SQL quoting and text handling. The length
  // of the list sets the range of a draw, so a new piece changes the runs of existing seeds.
  std::string randomText() {
    static const std::vector<std::string> pieces = {"a", "Z", " ", "'", "\"", ";", "--", "%s", "\\", "😀", "é",
                                                    "ע", "\xcc\x81", "Ana", "DROP TABLE users_progress;"};
    std::string s;
    const int n = below(6);
    for (int i = 0; i < n; ++i) s += pieces[static_cast<std::size_t>(below(static_cast<int>(pieces.size())))];
    return s;
  }

  // Every input and frame goes through here, so the checks see what each one changed.
  template <typename Deliver>
  void act(const std::string& aimed, Deliver deliver) {
    checks_.before(aimed);
    deliver();
    checks_.after();
  }
  // One act for each frame, so that after sees each change of scene; ten frames in one act could
  // pass through a scene unseen.
  void frames(int count) {
    for (int i = 0; i < count; ++i) act(kNothing, [this] { driver_.frames(1); });
  }
  std::string nameAt(double x, double y) const {
    const DisplayList& d = driver_.platform().display;
    const auto id = d.hitTest(x, y);
    const DisplayObject* o = id ? d.get(*id) : nullptr;
    return o ? o->name : kNothing;
  }

  // Out of 100 rolls, 30 click and 18 tap an object, 7 tap and 5 click a random point, 6 drag, 4
  // type, 2 turn the wheel and 28 only run frames.
  void step() {
    const int roll = below(100);
    if (roll < 30) {
      if (const DisplayObject* o = anyTarget(false)) act(o->name, [&] { driver_.click(*o); });
    } else if (roll < 48) {
      if (const DisplayObject* o = anyTarget(true)) act(o->name, [&] { driver_.tap(*o); });
    } else if (roll < 55) {
      // y before x, and below the steps before the object: the order the
      // draws were always taken in, so a seed plays the run it always did.
      const double y = coord(600), x = coord(1024);
      act(nameAt(x, y), [&] { driver_.tapAt(x, y); });
    } else if (roll < 60) {
      const double y = coord(600), x = coord(1024);
      act(nameAt(x, y), [&] { driver_.clickAt(x, y); });
    } else if (roll < 66) {
      const auto objects = driver_.platform().display.objects();
      if (!objects.empty()) {
        // Good only until the press: the press or the frames after it may remove the object, so
        // its name is copied first and the release is aimed by that copy.
        const DisplayObject* o = objects[static_cast<std::size_t>(below(static_cast<int>(objects.size())))];
        // A release answers only for the object pressed.
        const std::string pressed = o->name;
        act(pressed, [&] { driver_.press(*o); });
        frames(below(3));
        const double y = coord(600), x = coord(1024);
        act(kNothing, [&] { driver_.move(x, y); });
        frames(below(3));
        act(pressed, [&] { driver_.release(); });
      }
    } else if (roll < 70) {
      for (const DisplayObject* o : driver_.platform().display.objects()) {
        if (o->kind == ObjectKind::TextField) {
          // Only the first text field in the list is typed into; the break ends the loop right
          // after.
          act(o->name, [&] { driver_.type(*o, randomText()); });
          break;
        }
      }
    } else if (roll < 72) {
      const auto objects = driver_.platform().display.objects();
      if (!objects.empty()) {
        // Gives -2 to 2, so a turn of 0 steps is tried too.
        const int steps = below(5) - 2;
        const DisplayObject* o = objects[static_cast<std::size_t>(below(static_cast<int>(objects.size())))];
        act(o->name, [&] { driver_.wheel(*o, steps); });
      }
    } else {
      // Rolls of 72 to 94 run 1 to 10 frames; the last five rolls run up to 120, which gives
      // longer timers a chance to fire.
      frames(1 + below(roll < 95 ? 10 : 120));
    }
  }

  inline static const std::string kNothing;

  std::mt19937_64 rng_;
  // Has to stay above checks_: members are built in the order declared, and checks_ takes a
  // reference to the driver.
  HeadlessGame driver_;
  MonkeyChecks checks_{driver_};
};

}  // namespace

// The monkey and its game are gone when this returns, so the caller can then delete the data
// folder.
MonkeyResult runMonkey(std::uint64_t seed, std::int64_t events, const std::filesystem::path& dataDir) {
  Monkey monkey(seed, dataDir);
  return monkey.run(events);
}

}  // namespace vh

#include "tools/monkey/monkey.hpp"

#include <random>
#include <set>
#include <vector>

#include "app/scene_table.hpp"
#include "tools/scenario/test_driver.hpp"

namespace vh {

namespace {

class Monkey {
 public:
  Monkey(std::uint64_t seed, const std::filesystem::path& dir) : rng_(seed), driver_(dir) {
    driver_.random().seed(seed);
    driver_.keepSoundsAtMost(kMonkeyKeepsSounds);
    driver_.start();
  }

  MonkeyResult run(std::int64_t events) {
    MonkeyResult result;
    for (std::int64_t i = 1; i <= events; ++i) {
      step();
      result.events = i;
      const auto kept = static_cast<std::int64_t>(driver_.sounds().events().size());
      if (kept > result.soundsKept) result.soundsKept = kept;
      // No rule reads the debug log; it would only grow.
      const auto lines = static_cast<std::int64_t>(driver_.logLines().size());
      if (lines > result.logLinesKept) result.logLinesKept = lines;
      driver_.clearLog();
      if (auto broken = check(i % 200 == 0 || i == events)) {
        result.failure = "event " + std::to_string(i) + " in scene \"" + driver_.game().sceneName() + "\": " + *broken;
        break;
      }
    }
    result.scenesVisited = static_cast<std::int64_t>(scenes_.size());
    result.soundsRecorded = driver_.sounds().recorded();
    return result;
  }

 private:
  int below(int n) { return static_cast<int>(rng_() % static_cast<std::uint64_t>(n)); }
  double coord(double max) { return static_cast<double>(rng_() % static_cast<std::uint64_t>(max * 10)) / 10.0; }

  // Something on screen that answers input, chosen at random.
  const DisplayObject* anyTarget(bool wantTap) {
    std::vector<const DisplayObject*> candidates;
    for (const DisplayObject* o : driver_.platform().display.objects()) {
      if (!o->visible) continue;
      if (wantTap ? static_cast<bool>(o->input.tap) : static_cast<bool>(o->input.click)) candidates.push_back(o);
    }
    if (candidates.empty()) return nullptr;
    return candidates[static_cast<std::size_t>(below(static_cast<int>(candidates.size())))];
  }

  std::string randomText() {
    static const std::vector<std::string> pieces = {"a", "Z", " ", "'", "\"", ";", "--", "%s", "\\", "😀", "é",
                                                    "ע", "\xcc\x81", "Ana", "DROP TABLE users_progress;"};
    std::string s;
    const int n = below(6);
    for (int i = 0; i < n; ++i) s += pieces[static_cast<std::size_t>(below(static_cast<int>(pieces.size())))];
    return s;
  }

  void step() {
    const int roll = below(100);
    if (roll < 30) {
      if (const DisplayObject* o = anyTarget(false)) driver_.click(*o);
    } else if (roll < 48) {
      if (const DisplayObject* o = anyTarget(true)) driver_.tap(*o);
    } else if (roll < 55) {
      driver_.tapAt(coord(1024), coord(600));
    } else if (roll < 60) {
      driver_.clickAt(coord(1024), coord(600));
    } else if (roll < 66) {
      const auto objects = driver_.platform().display.objects();
      if (!objects.empty()) {
        const DisplayObject* o = objects[static_cast<std::size_t>(below(static_cast<int>(objects.size())))];
        driver_.press(*o);
        driver_.frames(below(3));
        driver_.move(coord(1024), coord(600));
        driver_.frames(below(3));
        driver_.release();
      }
    } else if (roll < 70) {
      for (const DisplayObject* o : driver_.platform().display.objects()) {
        if (o->kind == ObjectKind::TextField) {
          driver_.type(*o, randomText());
          break;
        }
      }
    } else if (roll < 72) {
      const auto objects = driver_.platform().display.objects();
      if (!objects.empty()) {
        driver_.wheel(*objects[static_cast<std::size_t>(below(static_cast<int>(objects.size())))], below(5) - 2);
      }
    } else {
      driver_.frames(1 + below(roll < 95 ? 10 : 120));
    }
  }

  std::optional<std::string> check(bool withDatabase) {
    const Game& game = driver_.game();
    const GameState& s = game.state();
    if (!sceneNamed(game.sceneName())) return "no known scene is shown: \"" + game.sceneName() + "\"";
    scenes_.insert(game.sceneName());
    if (s.lives < 0 || s.lives > 3) return "lives out of 0..3: " + std::to_string(s.lives);
    if (s.combo < 0 || s.combo > 99) return "combo out of 0..99: " + std::to_string(s.combo);

    const std::uint64_t generation = game.sceneGeneration();
    if (generation != generation_) {
      generation_ = generation;
      health_.reset();
    }
    const Platform& p = driver_.platform();
    if (p.display.countNotOwnedBy(generation) != 0) return "a sprite of a scene that was left is still on screen";
    if (p.scheduler.liveNotOwnedBy(generation) != 0) return "a timer or frame update of a scene that was left is alive";
    if (driver_.game().database().connectionsOpened() > 1) return "a second database connection was opened";

    for (const char* field : {"currentHP", "boss2_currentHP", "boss3_currentHP"}) {
      if (const Scene* scene = game.scene()) {
        if (auto hp = scene->field(field)) {
          const long value = std::stol(*hp);
          // A finishing tap may set a health already below zero to exactly 0.
          const bool settledAtZero = value == 0 && health_ && *health_ < 0;
          if (health_ && value > *health_ && !settledAtZero) {
            return std::string("the boss's health rose (") + field + ")";
          }
          health_ = value;
        }
      }
    }

    if (withDatabase) {
      for (auto [table, sql] : {std::pair{ScoreTable::Story, "SELECT COUNT(*) FROM story_hscores"},
                                std::pair{ScoreTable::Arcade, "SELECT COUNT(*) FROM arcade_hscores"}}) {
        std::string error;
        const auto rows = driver_.query(sql, &error);
        const int expected = driver_.game().database().recordedSinceClear(table);
        if (!rows) return "the score tables cannot be read: " + error;
        if (std::stoi(*rows) != expected) {
          return std::string("a recorded score is missing: ") + sql + " gives " + *rows + ", expected " +
                 std::to_string(expected);
        }
      }
    }
    return std::nullopt;
  }

  std::mt19937_64 rng_;
  TestDriver driver_;
  std::set<std::string> scenes_;
  std::uint64_t generation_ = 0;
  std::optional<long> health_;
};

}  // namespace

MonkeyResult runMonkey(std::uint64_t seed, std::int64_t events, const std::filesystem::path& dataDir) {
  Monkey monkey(seed, dataDir);
  return monkey.run(events);
}

}  // namespace vh

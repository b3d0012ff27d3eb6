/*
 * Checks the game from outside by comparing how it stood before and after each act. before copies
 * the scene, state and a few on-screen details; after sees which scene was reached, and watchSaves
 * works out from that move what the game should have saved and enters it in the ledger. check then
 * tests the live state and compares the ledger with the database file. before and after must come
 * as a pair around each delivery, since after reads what before stored.
 */
#include "tools/monkey/monkey_checks.hpp"

#include <string_view>

#include "play/scene_id.hpp"
#include "stages/stage_members.hpp"

namespace vh {

namespace {

bool isStageOrFight(std::string_view scene) {
  for (const StageMember& m : kStageMembers) {
    if (m.scene == scene) return true;
  }
  for (const BossMember& b : kBossMembers) {
    if (b.scene == scene) return true;
  }
  return false;
}

// Results go into the table of the mode being played, so callers pass the state from before the
// press.
ScoreTable tableOfMode(const GameState& s) { return isStoryMode(s) ? ScoreTable::Story : ScoreTable::Arcade; }

// The buttons that empty a score table (the other way off those screens
// leads to the main menu too).
struct Emptying {
  std::string_view scene, button;
  ScoreTable table;
};
constexpr std::array<Emptying, 2> kEmptying = {{
    {"Story_High Scores", "trash_btn", ScoreTable::Story},
    {"Arcade_High_Scores", "arcadehs_trash_btn", ScoreTable::Arcade},
}};

}  // namespace

MonkeyChecks::MonkeyChecks(HeadlessGame& driver) : d_(driver) {
  for (std::size_t i = 0; i < kBossMembers.size(); ++i) {
    // Built once, as check reads them after each event. The index is the boss's place in
    // kBossMembers, which health_ uses too.
    healthFields_[i] = std::string(kBossMembers[i].fieldPrefix) + "currentHP";
  }
}

void MonkeyChecks::before(const std::string& aimed) {
  const Game& g = d_.game();
  aimed_ = aimed;
  scene_ = g.sceneName();
  generation_ = g.sceneGeneration();
  // A copy, because the act may change the name, score or row ID that the ledger needs as they
  // stood when the button was pressed.
  state_ = g.state();
  // Cleared each time, so that a name or trash button seen in an earlier scene cannot count for
  // this act.
  typedName_.clear();
  trashShown_ = false;
  if (scene_ == "Character Selection") {
    // Read now because the field goes with its scene, while the saved game is only noticed once
    // the next scene is up.
    if (const DisplayObject* name = d_.find("input_name")) typedName_ = name->text;
  } else if (scene_ == "Load Game") {
    const DisplayObject* trash = d_.find("trash_game");
    trashShown_ = trash != nullptr && trash->visible;
  }
}

void MonkeyChecks::after() {
  const Game& g = d_.game();
  // The same generation means that no scene was left, and the only save looked for in that case is
  // a trashed game.
  if (g.sceneGeneration() == generation_) {
    // Only the trash press hides the trash button without leaving.
    const DisplayObject* trash = trashShown_ ? d_.find("trash_game") : nullptr;
    if (trashShown_ && (trash == nullptr || !trash->visible)) {
      ledger_.trashed(state_.row_ID);
      // Makes the next check compare the database, even between the periodic comparisons.
      saved_ = true;
    }
    return;
  }
  const std::string& to = g.sceneName();
  // Looked at only on entering a scene: lives may run out during a stage, but none may begin with
  // 0.
  if (isStageOrFight(to) && g.state().lives <= 0) {
    broke("\"" + to + "\" was entered with lives " + std::to_string(g.state().lives) + " (from \"" + scene_ + "\")");
  }
  watchSaves(to);
}

// Recognises each save by the scene left and the scene reached. The mode, name and score come from
// state_, taken before the act, and only the new row ID from the state after it.
void MonkeyChecks::watchSaves(const std::string& to) {
  const GameState& now = d_.game().state();
  const std::string& from = scene_;
  if (from == "Character Selection" && to == "Country Selection" && isStoryMode(state_)) {
    // The ledger works out the ID the new row should get, and the game must have kept that same
    // one.
    const std::int64_t id = ledger_.created(typedName_, state_.character, "china");
    saved_ = true;
    if (static_cast<std::int64_t>(now.row_ID) != id) {
      broke("the new saved game has ID " + std::to_string(id) + ", the game keeps " + std::to_string(now.row_ID));
    }
  }
  if (const BossMember* boss = bossRowOf(from); boss && to == "Ending_Game" && isStoryMode(state_)) {
    // A boss with no progressTo moves no saved game on, so the ledger stays as it is.
    if (!boss->progressTo.empty()) {
      ledger_.progressed(state_.row_ID, std::string(boss->progressTo));
      saved_ = true;
    }
  }
  // The presses that record GameState's name and score: home on a result,
  // home on the Arcade screen (which leads to the main menu for a score of 0)
  // and save on the ending.
  const bool resultsHome = isStageOrFight(from) && (to == "Story_High Scores" || to == "Arcade_High_Scores");
  const bool arcadeHome = from == "Arcade" && to == "Arcade_High_Scores";
  const bool saveStory = from == "Ending_Game" && to == "Country Selection";
  if (resultsHome || arcadeHome || saveStory) {
    // The ending records to Story and the Arcade screen to Arcade; only a result screen depends on
    // the mode.
    const ScoreTable table = saveStory ? ScoreTable::Story : arcadeHome ? ScoreTable::Arcade : tableOfMode(state_);
    ledger_.recorded(table, state_.username, state_.score);
    saved_ = true;
  }
  for (const Emptying& e : kEmptying) {
    if (from == e.scene && aimed_ == e.button && to == "Main Menu") {
      ledger_.cleared(e.table);
      saved_ = true;
    }
  }
}

// Returns the first broken rule found, or nothing. withDatabase forces the comparison with the
// file, which otherwise happens only after a noted save.
std::optional<std::string> MonkeyChecks::check(bool withDatabase) {
  if (broken_) return broken_;
  const Game& game = d_.game();
  const GameState& s = game.state();
  if (!sceneNamed(game.sceneName())) return "no known scene is shown: \"" + game.sceneName() + "\"";
  // A set, so a scene visited again is not counted twice.
  scenes_.insert(game.sceneName());
  if (s.lives < 0 || s.lives > 3) return "lives out of 0..3: " + std::to_string(s.lives);
  if (s.combo < 0 || s.combo > 99) return "combo out of 0..99: " + std::to_string(s.combo);

  const std::uint64_t generation = game.sceneGeneration();
  const Platform& p = d_.platform();
  // Sprites and timers carry the generation of the scene that made them, so one with another
  // number has outlived its scene.
  if (p.display.countNotOwnedBy(generation) != 0) return "a sprite of a scene that was left is still on screen";
  if (p.scheduler.liveNotOwnedBy(generation) != 0) return "a timer or frame update of a scene that was left is alive";
  if (d_.game().database().connectionsOpened() > 1) return "a second database connection was opened";

  if (const Scene* scene = game.scene()) {
    for (std::size_t boss = 0; boss < healthFields_.size(); ++boss) {
      // A scene without this boss has no such field and is passed over, so the loop needs no list
      // of which boss fights where.
      if (auto hp = scene->field(healthFields_[boss])) {
        // The generation goes along so that a new try at the same fight, which may start at full
        // health, does not count as a rise.
        if (auto rose = health_.observe(generation, boss, std::stol(*hp))) return rose;
      }
    }
  }

  if (withDatabase || saved_) {
    saved_ = false;
    if (auto differs = ledger_.differences(d_.databaseFile())) return differs;
  }
  return std::nullopt;
}

}  // namespace vh

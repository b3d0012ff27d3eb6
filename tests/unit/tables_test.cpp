/*
 * Cross-checks the game's constant tables against the layouts and picture catalogue of a started
 * headless game, so that a misspelt scene, object or class name fails here. The fixture starts a
 * new game in a temporary folder for each test, and its lookups turn a name into a yes or no. The
 * tests go from scenes and layouts to the stage, boss and arcade tables that refer to them.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "app/scene_table.hpp"
#include "arcade/arcade_picks.hpp"
#include "bosses/boss_members.hpp"
#include "stages/countries.hpp"
#include "stages/stage_members.hpp"
#include "temp_dir.hpp"
#include "tools/headless/headless_game.hpp"

namespace vh {
namespace {

struct Tables : ::testing::Test {
  // Must stay declared before the game: members are built in order and destroyed in reverse, so
  // the folder exists before the game gets its path and outlives it.
  TempDir dir;
  HeadlessGame d{dir.path()};
  void SetUp() override { d.start(); }

  // An unknown scene gives false, just like a missing object, so a wrong scene name fails the
  // expectation without a null dereference.
  bool placed(std::string_view scene, std::string_view name) {
    const SceneLayout* layout = d.platform().layouts.find(std::string(scene));
    if (layout == nullptr) return false;
    for (const DisplayObject& o : layout->objects) {
      if (o.name == name) return true;
    }
    return false;
  }
  bool isScene(std::string_view name) { return sceneNamed(name).has_value(); }
  bool isClass(std::string_view name) { return d.platform().catalogue.has(std::string(name)); }
};

TEST_F(Tables, EveryOneOfTheThirtyThreeScenesHasOneLayout) {
  std::set<std::string_view> names;
  for (const SceneEntry& e : sceneTable()) {
    names.insert(e.name);
    EXPECT_NE(d.platform().layouts.find(std::string(e.name)), nullptr) << e.name;
  }
  // The set drops repeated names. With each entry found above, equal counts of 33 also rule out a
  // layout that no scene uses.
  EXPECT_EQ(names.size(), 33u);
  EXPECT_EQ(d.platform().layouts.all().size(), 33u);
}

TEST_F(Tables, EverySceneSetsUpWithoutMissingObjectsAndLayoutNamesAreUnique) {
  for (const SceneEntry& e : sceneTable()) {
    SCOPED_TRACE(std::string(e.name));
    // Clearing first ties the log lines read below to this scene's set-up.
    d.clearLog();
    d.game().changeScene(e.name);
    EXPECT_EQ(d.game().sceneName(), e.name);
    // rfind with position 0 tests only the start of the line: "missing object x" gives 0, other
    // lines give npos.
    for (const std::string& line : d.logLines()) EXPECT_EQ(line.rfind("missing object", 0), std::string::npos) << line;
    std::set<std::string> seen;
    for (const DisplayObject& o : d.platform().layouts.find(std::string(e.name))->objects) {
      // Unnamed objects may repeat within a layout.
      if (o.name.empty()) continue;
      EXPECT_TRUE(seen.insert(o.name).second) << "twice: " << o.name;
    }
  }
}

TEST_F(Tables, EveryPlacedPictureClassIsCatalogued) {
  for (const auto& [scene, layout] : d.platform().layouts.all()) {
    for (const DisplayObject& o : layout.objects) {
      if (!o.assetClass.empty()) {
        EXPECT_TRUE(isClass(o.assetClass)) << scene << ": " << o.assetClass;
      }
    }
  }
}

TEST_F(Tables, StageMembersNameRealScenesObjectsAndClasses) {
  for (const StageMember& m : kStageMembers) {
    SCOPED_TRACE(std::string(m.scene));
    EXPECT_TRUE(isScene(m.scene));
    for (std::string_view n : {m.nameLabel, m.scoreLabel, m.targetLabel, m.clockLabel, m.readyLabel}) {
      EXPECT_TRUE(placed(m.scene, n)) << n;
    }
    for (std::string_view n : m.badges) EXPECT_TRUE(placed(m.scene, n)) << n;
    // The combo label is optional; an empty one means there is nothing to look up.
    if (!m.comboLabel.empty()) {
      EXPECT_TRUE(placed(m.scene, m.comboLabel));
    }
    for (std::string_view n : kSharedHudObjects) EXPECT_TRUE(placed(m.scene, n)) << n;
    EXPECT_EQ(countryById(m.country).id, m.country);
  }
  for (std::string_view c : kResultsClasses) EXPECT_TRUE(isClass(c)) << c;
  std::set<std::string_view> routines, clocks;
  for (const StageMember& m : kStageMembers) {
    routines.insert(m.runeRoutine);
    clocks.insert(m.clockField);
  }
  // Repeats collapse in the sets, so exactly nine different names must occur across the rows.
  EXPECT_EQ(routines.size(), 9u);
  EXPECT_EQ(clocks.size(), 9u);
  for (std::string_view rune : {"pu1", "pu2", "pu3", "pu4"}) EXPECT_TRUE(isClass(rune)) << rune;
}

TEST_F(Tables, BossMembersNameRealScenesObjectsAndClasses) {
  for (const BossMember& b : kBossMembers) {
    SCOPED_TRACE(std::string(b.scene));
    EXPECT_TRUE(isScene(b.scene));
    EXPECT_TRUE(isClass(b.bossClass));
    EXPECT_TRUE(isClass(b.defeatClass));
    for (std::string_view n : kBossHudObjects) EXPECT_TRUE(placed(b.scene, n)) << n;
    for (std::string_view n : kSharedHudObjects) EXPECT_TRUE(placed(b.scene, n)) << n;
  }
  EXPECT_TRUE(isClass(kBombClass));
}

// Scenes are named by SceneId in the tables, so the build checks that they
// exist; what is left is that the twelve picks are twelve different games.
TEST_F(Tables, ArcadePicksAreTwelveDifferentGames) {
  std::set<SceneId> picks(kArcadePicks.begin(), kArcadePicks.end());
  EXPECT_EQ(picks.size(), 12u);
}

}  // namespace
}  // namespace vh

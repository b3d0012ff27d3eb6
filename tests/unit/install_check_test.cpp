/*
 * Damages copies of the game's assets and checks that the start-up check reports each fault
 * against the right file, in words that lead to it. A test works on a temporary copy, spoils a
 * layout, the catalogue or a piece of art, then runs either the layout loader alone or the full
 * check, which also takes the list of what each scene needs. Most assertions search the returned
 * problems for one that fits, since a single fault may cause several. The rules for whole numbers
 * are tested on the layout parser directly, without files.
 */
#include "platform/core/install_check.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/scene_table.hpp"
#include "platform/core/layout.hpp"
#include "play/scene_id.hpp"
#include "temp_dir.hpp"

namespace vh {
namespace {

namespace fs = std::filesystem;

// The build has to define this macro as the path of the real assets. The tests only copy from here
// and do their damage in the copy.
const fs::path kAssets = VARDELHOLD_ASSET_DIR;

// Bytes that are no JSON at all, as a broken download or disk leaves them.
void writeJunk(const fs::path& file) {
  // Binary mode keeps the bytes the same on each platform, and truncation removes the old content,
  // so no valid remainder follows the junk.
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  // The same bytes on each run: 17, 168, 63 and so on. As 151 is odd, 256 steps pass through each
  // byte value once, so the 512 bytes hold each value twice.
  for (int i = 0; i < 512; ++i) out.put(static_cast<char>((i * 151 + 17) % 256));
}

// Changes the first match only, so the text to find must be specific enough to hit the intended
// place.
void replaceIn(const fs::path& file, const std::string& from, const std::string& to) {
  std::ifstream in(file);
  // The extra parentheses around the first iterator keep this from being read as a function
  // declaration.
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  in.close();
  const auto at = text.find(from);
  // Without this, an asset whose wording had changed would stay undamaged, and the later failure
  // would seem to come from the check itself.
  ASSERT_NE(at, std::string::npos) << from << " in " << file;
  text.replace(at, from.size(), to);
  // The temporary stream is flushed and closed at the end of this statement, so the check that
  // follows reads the complete text.
  std::ofstream(file, std::ios::trunc) << text;
}

// The file and the word must match in one and the same problem. Paths are compared as written,
// without resolving them, so callers build theirs from the same assets folder that they pass to
// the check.
bool names(const std::vector<InstallProblem>& problems, const fs::path& file, const std::string& word = "") {
  return std::any_of(problems.begin(), problems.end(), [&](const InstallProblem& p) {
    return p.file == file && p.what.find(word) != std::string::npos;
  });
}

// Joins the problems one to a line, for the message of a failed assertion.
std::string listed(const std::vector<InstallProblem>& problems) {
  std::string out;
  for (const InstallProblem& p : problems) out += p.describe() + "\n";
  return out;
}

// A copy of the game's assets in a temporary folder, to damage.
struct CopiedAssets : ::testing::Test {
  TempDir dir;
  fs::path assets = dir.path() / "assets";
  // The recursive option is needed for the layouts and art folders; without it only the files at
  // the top level would be copied. A failed copy throws, which the test framework reports as a
  // failure.
  void SetUp() override { fs::copy(kAssets, assets, fs::copy_options::recursive); }
};

TEST_F(CopiedAssets, OneUnparsableLayoutLeavesTheOthersLoadedAndIsReported) {
  // Counted from the folder rather than written as a number, so adding a layout does not break the
  // test. Files with other extensions are left out.
  const std::size_t shipped = std::count_if(fs::directory_iterator(assets / "layouts"), fs::directory_iterator(),
                                            [](const fs::directory_entry& e) { return e.path().extension() == ".json"; });
  writeJunk(assets / "layouts" / "arcade.json");
  AssetCatalogue catalogue;
  // The result converts to true when there is a problem, so false means that the catalogue was
  // loaded.
  ASSERT_FALSE(catalogue.load(assets / "classes.json"));
  LayoutLibrary layouts;
  const std::vector<InstallProblem> problems = layouts.loadDirectory(assets / "layouts", catalogue);
  ASSERT_EQ(problems.size(), 1u) << listed(problems);
  EXPECT_EQ(problems.front().file, assets / "layouts" / "arcade.json");
  EXPECT_FALSE(problems.front().what.empty());
  EXPECT_EQ(layouts.all().size(), shipped - 1);
  EXPECT_NE(layouts.find("Main Menu"), nullptr);
  // Layouts are looked up by the scene name inside the file, not by file name, so the spoiled
  // arcade.json leaves its scene with no entry.
  EXPECT_EQ(layouts.find("Arcade"), nullptr);
  EXPECT_EQ(layouts.find("Main Menu")->file, assets / "layouts" / "main_menu.json");
}

TEST_F(CopiedAssets, EveryBadLayoutIsReportedNotOnlyTheFirst) {
  writeJunk(assets / "layouts" / "arcade.json");
  writeJunk(assets / "layouts" / "credits.json");
  // Left empty, yet only the two spoiled files may be reported: loading the directory must not
  // count classes absent from the catalogue as problems.
  AssetCatalogue catalogue;
  LayoutLibrary layouts;
  const std::vector<InstallProblem> problems = layouts.loadDirectory(assets / "layouts", catalogue);
  EXPECT_EQ(problems.size(), 2u) << listed(problems);
  EXPECT_TRUE(names(problems, assets / "layouts" / "arcade.json"));
  EXPECT_TRUE(names(problems, assets / "layouts" / "credits.json"));
}

// The baseline for the damage tests below: with no problems in the untouched copy, whatever they
// find comes from their own damage.
TEST_F(CopiedAssets, TheShippedFilesPassTheStartUpCheck) {
  const std::vector<InstallProblem> problems = checkInstall(assets, sceneNeeds());
  EXPECT_TRUE(problems.empty()) << listed(problems);
}

TEST_F(CopiedAssets, TheStartUpCheckNamesTheDamagedFile) {
  struct Case {
    const char* damage;
    std::function<void(const fs::path&)> make;
    fs::path file;     // under the assets folder
    std::string word;  // the problem says this
  };
  const std::vector<Case> cases = {
      {"random bytes in a layout", [](const fs::path& a) { writeJunk(a / "layouts" / "arcade.json"); },
       "layouts/arcade.json", ""},
      {"a layout without its objects",
       [](const fs::path& a) { std::ofstream(a / "layouts" / "credits.json", std::ios::trunc) << R"({"scene": "Credits"})"; },
       "layouts/credits.json", "objects"},
      {"a class the catalogue lacks",
       [](const fs::path& a) { replaceIn(a / "layouts" / "main_menu.json", "\"bg_concourse\"", "\"bg_nowhere\""); },
       "layouts/main_menu.json", "bg_nowhere"},
      {"a class without art", [](const fs::path& a) { fs::remove(a / "art" / "title_left.svg"); },
       "layouts/main_menu.json", "title_left"},
      {"random bytes in the catalogue", [](const fs::path& a) { writeJunk(a / "classes.json"); }, "classes.json",
       "catalogue"},
      {"no catalogue", [](const fs::path& a) { fs::remove(a / "classes.json"); }, "classes.json", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.damage);
    // Each case starts from a fresh copy, so the damage of one cannot satisfy or disturb the next.
    fs::remove_all(assets);
    fs::copy(kAssets, assets, fs::copy_options::recursive);
    c.make(assets);
    const std::vector<InstallProblem> problems = checkInstall(assets, sceneNeeds());
    // Asks only that the expected problem is among those found, because a lost catalogue, for
    // example, may upset many layouts as well.
    EXPECT_TRUE(names(problems, assets / c.file, c.word)) << listed(problems);
  }
}

// Damage that leaves every file valid JSON, yet a scene without its layout
// or its objects: each must fail the check, naming the file and the scene.
TEST_F(CopiedAssets, TheCheckAsksEachSceneForItsLayoutAndTheObjectsItsCodeNeeds) {
  struct Case {
    const char* damage;
    std::function<void(const fs::path&)> make;
    // A scene with no layout at all has no file to point to, so its problem is filed under the
    // layouts folder itself.
    fs::path file;                   // the problem's file, under the assets folder
    std::vector<std::string> words;  // one problem says all of these
  };
  // Builds a damage step that renames one object. The quotes are part of the search, so btn_story
  // cannot match inside a longer name.
  const auto rename = [](const char* layout, const std::string& object) {
    // Captured by value, because the step runs long after this call has returned and its
    // parameters are gone.
    return [layout, object](const fs::path& a) {
      replaceIn(a / "layouts" / layout, "\"" + object + "\"", "\"" + object + "_gone\"");
    };
  };
  // Some expected words carry their own quotes: a bare Boss would also be found in a message about
  // Boss2 or Boss3.
  const std::vector<Case> cases = {
      {"a scene's layout deleted", [](const fs::path& a) { fs::remove(a / "layouts" / "select_game.json"); },
       "layouts", {"Select Game"}},
      {"a second layout for one scene",
       [](const fs::path& a) { replaceIn(a / "layouts" / "main_menu.json", R"("Main Menu")", R"("Credits")"); },
       "layouts/main_menu.json", {"\"Credits\"", "credits.json"}},
      {"the scene that lost its layout to another",
       [](const fs::path& a) { replaceIn(a / "layouts" / "main_menu.json", R"("Main Menu")", R"("Credits")"); },
       "layouts", {"\"Main Menu\""}},
      // Each kind of table: a scene's own names, a row number's, the rows it
      // shows, a tutorial's row, a link screen's buttons.
      {"the main menu's story button", rename("main_menu.json", "btn_story"), "layouts/main_menu.json",
       {"Main Menu", "btn_story"}},
      {"an officer's button", rename("character_selection.json", "btn_officer3"),
       "layouts/character_selection.json", {"Character Selection", "btn_officer3"}},
      {"a country page's caption", rename("country_selection.json", "china_caption"),
       "layouts/country_selection.json", {"Country Selection", "china_caption"}},
      {"a tutorial's next button", rename("tutorial_2.json", "next_tut2"), "layouts/tutorial_2.json",
       {"Tutorial_2", "next_tut2"}},
      {"a link screen's button", rename("high_scores.json", "HS_Arcade"), "layouts/high_scores.json",
       {"High_Scores", "HS_Arcade"}},
      // A stage's and a fight's: its round's row, the round's own, its kind's.
      {"a stage's combo label", rename("philippines_walkthrough.json", "combo_p1"),
       "layouts/philippines_walkthrough.json", {"Philippines_Walkthrough", "combo_p1"}},
      {"a conveyor's belt", rename("philippines_conveyor.json", "p2_conveyor_belt"),
       "layouts/philippines_conveyor.json", {"Philippines_Conveyor", "p2_conveyor_belt"}},
      {"the tray clock", rename("china_handheld.json", "traytime"), "layouts/china_handheld.json",
       {"China_Handheld", "traytime"}},
      {"an officer's portrait", rename("boss2.json", "portrait3"), "layouts/boss2.json", {"Boss2", "portrait3"}},
      {"a fight's rune indicator", rename("boss.json", "MCddamage_status"), "layouts/boss.json",
       {"\"Boss\"", "MCddamage_status"}},
      {"a fight's health bar", rename("boss3.json", "barColor"), "layouts/boss3.json", {"Boss3", "barColor"}},
  };
  // Takes no folder and so does not depend on the damage; one list serves all the cases.
  const std::vector<SceneNeeds> needs = sceneNeeds();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.damage);
    fs::remove_all(assets);
    fs::copy(kAssets, assets, fs::copy_options::recursive);
    c.make(assets);
    const std::vector<InstallProblem> problems = checkInstall(assets, needs);
    const bool found = std::any_of(problems.begin(), problems.end(), [&](const InstallProblem& p) {
      return p.file == assets / c.file && std::all_of(c.words.begin(), c.words.end(), [&](const std::string& w) {
               return p.what.find(w) != std::string::npos;
             });
    });
    EXPECT_TRUE(found) << listed(problems);
  }
}

// A number where the layout means a whole one: refused with the object
// named, never converted unchecked (1e10 is undefined behaviour as an int).
TEST(LayoutNumbers, ATextSizeMustBeAWholeNumberInRange) {
  struct Case {
    const char* size;
    bool read;
  };
  // The range includes both ends: 1 and 600 are read, 0 and 601 refused. What counts is the value,
  // not the spelling, so 28.0 passes as 28 while 12.5 fails. The longest number is the largest
  // unsigned 64-bit value, which would turn into -1 if simply cast to a signed type.
  const std::vector<Case> cases = {
      {"28", true}, {"28.0", true}, {"1", true}, {"600", true},
      {"1e10", false}, {"-1e10", false}, {"12.5", false}, {"0", false}, {"-3", false}, {"601", false},
      {"18446744073709551615", false}, {"\"big\"", false}, {"true", false},
  };
  const AssetCatalogue catalogue;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.size);
    // The size is pasted in as raw JSON, which lets the cases supply a string or a boolean as well
    // as a number.
    const std::string text =
        std::string(R"({"scene": "S", "objects": [{"name": "title", "kind": "label", "x": 1, "y": 2, "size": )") + c.size +
        "}]}";
    std::string error;
    const std::optional<SceneLayout> layout = parseLayout(text, catalogue, &error);
    EXPECT_EQ(layout.has_value(), c.read) << error;
    if (c.read) {
      // Going through a double lets 28.0 and 28 share one expectation, as both convert to 28.
      EXPECT_EQ(layout->objects.at(0).style.size, static_cast<int>(std::stod(c.size)));
    } else {
      EXPECT_NE(error.find("\"title\""), std::string::npos) << error;
      EXPECT_NE(error.find("size"), std::string::npos) << error;
    }
  }
}

TEST_F(CopiedAssets, AnOutOfRangeNumberNamesTheFileAndTheObject) {
  replaceIn(assets / "layouts" / "tutorial_1.json", R"("text": "", "size": 28)", R"("text": "", "size": 1e10)");
  const std::vector<InstallProblem> problems = checkInstall(assets, sceneNeeds());
  EXPECT_TRUE(names(problems, assets / "layouts" / "tutorial_1.json", "object \"tut_balloon\"")) << listed(problems);
  // The file says 1e10 but the message must spell out the value in full, so it is the parsed
  // number that is reported, not the text from the file.
  EXPECT_TRUE(names(problems, assets / "layouts" / "tutorial_1.json", "\"size\" is 10000000000")) << listed(problems);
}

}  // namespace
}  // namespace vh

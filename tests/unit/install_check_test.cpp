/*
 * Damages copies of the game's asset folder and checks that the problems are reported against the
 * right file. Two tests call the layout loader directly, to show that one bad file does not stop
 * the others from loading. The rest run the whole start-up check, first on an intact copy and then
 * on one kind of damage at a time. The shipped assets are a source for copying and are not written
 * to.
 */
#include "platform/install_check.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/layout.hpp"
#include "temp_dir.hpp"

namespace vh {
namespace {

namespace fs = std::filesystem;

const fs::path kAssets = VARDELHOLD_ASSET_DIR;

// Bytes that are no JSON at all, as a broken download or disk leaves them.
void writeJunk(const fs::path& file) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  // The bytes follow a fixed formula, so each run writes the same junk. It begins with 17, a
  // control character that can't start a JSON text.
  for (int i = 0; i < 512; ++i) out.put(static_cast<char>((i * 151 + 17) % 256));
}

void replaceIn(const fs::path& file, const std::string& from, const std::string& to) {
  std::ifstream in(file);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  in.close();
  const auto at = text.find(from);
  // Stops when the text to replace is absent. Otherwise the file would stay intact and the test
  // would seem to fail in the check itself.
  ASSERT_NE(at, std::string::npos) << from << " in " << file;
  text.replace(at, from.size(), to);
  std::ofstream(file, std::ios::trunc) << text;
}

// An empty word is found in every text, so leaving it out asks just whether the file is named at
// all.
bool names(const std::vector<InstallProblem>& problems, const fs::path& file, const std::string& word = "") {
  return std::any_of(problems.begin(), problems.end(), [&](const InstallProblem& p) {
    return p.file == file && p.what.find(word) != std::string::npos;
  });
}

std::string listed(const std::vector<InstallProblem>& problems) {
  std::string out;
  for (const InstallProblem& p : problems) out += p.describe() + "\n";
  return out;
}

// A copy of the game's assets in a temporary folder, to damage.
struct CopiedAssets : ::testing::Test {
  TempDir dir;
  // Built from dir, which therefore has to be declared first, as members are initialised in order
  // of declaration.
  fs::path assets = dir.path() / "assets";
  void SetUp() override { fs::copy(kAssets, assets, fs::copy_options::recursive); }
};

TEST_F(CopiedAssets, OneUnparsableLayoutLeavesTheOthersLoadedAndIsReported) {
  // Counted from the folder, so adding a layout to the game does not break the test. The junk file
  // keeps its name and extension, hence one fewer loaded than counted.
  const std::size_t shipped = std::count_if(fs::directory_iterator(assets / "layouts"), fs::directory_iterator(),
                                            [](const fs::directory_entry& e) { return e.path().extension() == ".json"; });
  writeJunk(assets / "layouts" / "arcade.json");
  AssetCatalogue catalogue;
  // A false result means that the catalogue loaded without a problem.
  ASSERT_FALSE(catalogue.load(assets / "classes.json"));
  LayoutLibrary layouts;
  const std::vector<InstallProblem> problems = layouts.loadDirectory(assets / "layouts", catalogue);
  ASSERT_EQ(problems.size(), 1u) << listed(problems);
  EXPECT_EQ(problems.front().file, assets / "layouts" / "arcade.json");
  EXPECT_FALSE(problems.front().what.empty());
  EXPECT_EQ(layouts.all().size(), shipped - 1);
  EXPECT_NE(layouts.find("Main Menu"), nullptr);
  EXPECT_EQ(layouts.find("Arcade"), nullptr);
  EXPECT_EQ(layouts.find("Main Menu")->file, assets / "layouts" / "main_menu.json");
}

TEST_F(CopiedAssets, EveryBadLayoutIsReportedNotOnlyTheFirst) {
  writeJunk(assets / "layouts" / "arcade.json");
  writeJunk(assets / "layouts" / "credits.json");
  AssetCatalogue catalogue;
  // The catalogue stays empty here, yet exactly two problems are expected: loading layouts does
  // not complain about classes the catalogue lacks. That is left to the start-up check.
  LayoutLibrary layouts;
  const std::vector<InstallProblem> problems = layouts.loadDirectory(assets / "layouts", catalogue);
  EXPECT_EQ(problems.size(), 2u) << listed(problems);
  EXPECT_TRUE(names(problems, assets / "layouts" / "arcade.json"));
  EXPECT_TRUE(names(problems, assets / "layouts" / "credits.json"));
}

TEST_F(CopiedAssets, TheShippedFilesPassTheStartUpCheck) {
  const std::vector<InstallProblem> problems = checkInstall(assets);
  EXPECT_TRUE(problems.empty()) << listed(problems);
}

TEST_F(CopiedAssets, TheStartUpCheckNamesTheDamagedFile) {
  struct Case {
    const char* damage;
    std::function<void(const fs::path&)> make;
    // The file the problem must name, which is not always the one damaged: removing title_left.svg
    // is reported against the main menu layout that uses it.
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
    // Starts from a fresh copy for each case. Without this the damage would add up, and a later
    // case could pass or fail because of an earlier one.
    fs::remove_all(assets);
    fs::copy(kAssets, assets, fs::copy_options::recursive);
    c.make(assets);
    const std::vector<InstallProblem> problems = checkInstall(assets);
    // Asks for one matching problem and allows others beside it, since a single broken file may
    // cause several.
    EXPECT_TRUE(names(problems, assets / c.file, c.word)) << listed(problems);
  }
}

}  // namespace
}  // namespace vh

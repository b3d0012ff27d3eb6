/*
 * Checks how chooseStorageDir picks from an ordered list of candidate folders: the first that is
 * there or can be made wins, and those passed over are named in the log. The fixture puts a
 * regular file where a folder would have to go, so that making one fails, and KeptLines collects
 * the log for the tests to search.
 */
#include "platform/core/storage_folder.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "temp_dir.hpp"

namespace vh {
namespace {

namespace fs = std::filesystem;

struct KeptLines : LogSink {
  void write(const std::string& line) override { lines.push_back(line); }
  // A plain substring match: a line naming a folder inside `dir` counts as well.
  bool mentions(const fs::path& dir) const {
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& l) { return l.find(dir.string()) != std::string::npos; });
  }
  std::vector<std::string> lines;
};

struct StorageFolder : ::testing::Test {
  // Must stay above `file`, whose initializer reads its path: members are built in the order they
  // are declared.
  TempDir dir;
  // A regular file: no folder can be made in its place or under it.
  fs::path file = dir.path() / "a-file";
  // The temporary stream closes at the end of the statement, so the file is complete before the
  // test body runs.
  void SetUp() override { std::ofstream(file) << "not a folder"; }
};

TEST_F(StorageFolder, AFolderThatCannotBeMadeGivesWayToTheNextAndTheLogNamesTheOneUsed) {
  const fs::path fallback = dir.path() / "home" / ".local" / "share" / "Vardelhold";
  struct Case {
    const char* name;
    fs::path first;
  };
  // Both cases share the fixture's folder, so the second runs with the fallback already made by
  // the first.
  for (const Case& c : {Case{"under a regular file", file / "data" / "Vardelhold"}, Case{"a regular file", file}}) {
    SCOPED_TRACE(c.name);
    KeptLines log;
    const std::optional<fs::path> chosen = chooseStorageDir({c.first, fallback}, DebugLog(&log));
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(*chosen, fallback);
    EXPECT_TRUE(fs::is_directory(fallback)) << "the folder is made";
    EXPECT_TRUE(log.mentions(c.first)) << "the folder passed over is logged";
    ASSERT_FALSE(log.lines.empty());
    EXPECT_NE(log.lines.back().find(fallback.string()), std::string::npos) << "the folder used is logged last";
    EXPECT_TRUE(fs::is_empty(fallback)) << "nothing is left behind by the check";
  }
}

TEST_F(StorageFolder, AFolderAlreadyThereIsUsedAsItIs) {
  const fs::path there = dir.path() / "data";
  fs::create_directories(there);
  std::ofstream(there / "Vardelhold.db") << "saved games";
  KeptLines log;
  EXPECT_EQ(chooseStorageDir({there, dir.path() / "other"}, DebugLog(&log)), there);
  // Once the first candidate serves, the later ones must not even be created.
  EXPECT_FALSE(fs::exists(dir.path() / "other"));
  EXPECT_TRUE(fs::exists(there / "Vardelhold.db"));
}

TEST_F(StorageFolder, WhenNoneCanBeMadeNoneIsChosenAndTheLogSaysSo) {
  KeptLines log;
  EXPECT_EQ(chooseStorageDir({file / "a", file / "b"}, DebugLog(&log)), std::nullopt);
  EXPECT_TRUE(log.mentions(file / "a"));
  EXPECT_TRUE(log.mentions(file / "b"));
}

}  // namespace
}  // namespace vh

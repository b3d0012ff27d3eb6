/*
 * Checks scenario text from the smallest piece up: one line split into words, then a whole script
 * parsed into numbered lines, then a script run with its output inspected. The splitter reports
 * trouble through its error string, while the parser stores it with the line and carries on.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "tests/unit/temp_dir.hpp"
#include "tools/scenario/scenario_runner.hpp"
#include "tools/scenario/scenario_script.hpp"

namespace vh {
namespace {

TEST(ScenarioScript, WordsQuotesEscapesAndComments) {
  std::string error;
  auto w = splitScenarioLine(R"(type input_name "Ana \"B\" \\ x\ny"  # a comment)", &error);
  ASSERT_TRUE(w) << error;
  EXPECT_EQ(*w, (std::vector<std::string>{"type", "input_name", "Ana \"B\" \\ x\ny"}));
  w = splitScenarioLine(R"(expect label score "" )", &error);
  ASSERT_TRUE(w);
  EXPECT_EQ(*w, (std::vector<std::string>{"expect", "label", "score", ""}));
  w = splitScenarioLine("expect log \"a # not a comment\"", &error);
  ASSERT_TRUE(w);
  EXPECT_EQ(w->back(), "a # not a comment");
}

TEST(ScenarioScript, MalformedLinesSayWhy) {
  // In order: a quote never closed, text straight after a closing quote, an escape that is not
  // accepted, and a quote opening in mid-word.
  for (const char* bad : {R"(echo "open)", R"(echo "a"b)", R"(echo "bad \t escape")", R"(echo a"b)"}) {
    std::string error;
    EXPECT_FALSE(splitScenarioLine(bad, &error)) << bad;
    EXPECT_FALSE(error.empty()) << bad;
  }
}

TEST(ScenarioScript, FileKeepsLineNumbersAndSkipsBlankLines) {
  // The comment and the blank line give no entry but still count, so start is number 3. Its
  // carriage return must not stick to the word, and the unclosed quote is kept as entry 5.
  const ScenarioScript s = parseScenario("# title\n\nstart\r\n  frames 3\necho \"x\n");
  ASSERT_EQ(s.lines.size(), 3u);
  EXPECT_EQ(s.lines[0].number, 3);
  EXPECT_EQ(s.lines[0].words, (std::vector<std::string>{"start"}));
  EXPECT_EQ(s.lines[1].number, 4);
  EXPECT_TRUE(s.lines[2].malformed.has_value());
  EXPECT_EQ(s.lines[2].number, 5);
}

// A relative shot goes to the runner's output folder, into folders it makes
// itself: a scenario never depends on a folder some machine happens to have.
TEST(ScenarioRunner, RelativeShotsLandInTheOutputFolder) {
  TempDir out;
  ScenarioOptions options;
  options.outDir = out.path();
  std::vector<std::filesystem::path> written;
  options.shotWriter = [&written](const PaintList&, ScreenSize, const std::filesystem::path& png, std::string*) {
    written.push_back(png);
    // An ofstream makes no folders, so the file exists only if deep/er was made before this call.
    std::ofstream(png) << "png";
    return true;
  };
  std::ostringstream log;
  ASSERT_TRUE(runScenarioText("t.scn", "start\nshot deep/er/a.png\nshot b.png\n", options, log)) << log.str();
  EXPECT_EQ(written, (std::vector<std::filesystem::path>{out.path() / "deep/er/a.png", out.path() / "b.png"}));
  EXPECT_TRUE(std::filesystem::exists(out.path() / "deep/er/a.png"));
}

}  // namespace
}  // namespace vh

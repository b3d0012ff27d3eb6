#include <gtest/gtest.h>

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
  for (const char* bad : {R"(echo "open)", R"(echo "a"b)", R"(echo "bad \t escape")", R"(echo a"b)"}) {
    std::string error;
    EXPECT_FALSE(splitScenarioLine(bad, &error)) << bad;
    EXPECT_FALSE(error.empty()) << bad;
  }
}

TEST(ScenarioScript, FileKeepsLineNumbersAndSkipsBlankLines) {
  const ScenarioScript s = parseScenario("# title\n\nstart\r\n  frames 3\necho \"x\n");
  ASSERT_EQ(s.lines.size(), 3u);
  EXPECT_EQ(s.lines[0].number, 3);
  EXPECT_EQ(s.lines[0].words, (std::vector<std::string>{"start"}));
  EXPECT_EQ(s.lines[1].number, 4);
  EXPECT_TRUE(s.lines[2].malformed.has_value());
  EXPECT_EQ(s.lines[2].number, 5);
}

}  // namespace
}  // namespace vh

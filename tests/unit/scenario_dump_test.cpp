// The runner's dump shows any name, even one whose bytes are not UTF-8.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "tools/scenario/scenario_runner.hpp"

namespace vh {
namespace {

TEST(ScenarioDump, NamesThatAreNotUtf8AreShownWithReplacementCharacters) {
  struct Case {
    std::string typed;
    std::string shown;
  };
  const std::string bad = "\xEF\xBF\xBD";  // U+FFFD
  const Case cases[] = {
      {"Ana\xFF", "Ana" + bad},
      {"\xFE" "B", bad + "B"},
      {"Z\xC3", "Z" + bad},  // a sequence cut short
      {"Zé", "Zé"},
  };
  const std::string toNames = "start\nclick btn_story\nclick newGame\nclick btn_officer2\n";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    // The name as a label while typed, and in the GameState after next.
    for (const bool next : {false, true}) {
      std::ostringstream out;
      const std::string script =
          toNames + "type input_name \"" + c.typed + "\"\n" + (next ? "click btn_next\n" : "") + "dump\n";
      ASSERT_TRUE(runScenarioText("dump.scn", script, ScenarioOptions{}, out)) << out.str();
      const nlohmann::json j = nlohmann::json::parse(out.str());
      if (next) {
        EXPECT_EQ(j["state"]["username"], c.shown);
      } else {
        bool found = false;
        for (const auto& o : j["objects"]) {
          if (o.value("name", "") == "input_name") {
            found = true;
            EXPECT_EQ(o["text"], c.shown);
          }
        }
        EXPECT_TRUE(found) << out.str();
      }
    }
  }
}

}  // namespace
}  // namespace vh

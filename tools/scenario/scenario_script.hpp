#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vh {

// One line of a scenario file, split into its words.
struct ScenarioLine {
  int number = 0;
  std::vector<std::string> words;
  std::optional<std::string> malformed;  // why the line could not be read
};

// Splits a line: words are separated by spaces; a word with spaces is written
// in double quotes, with \" \\ and \n inside; # outside quotes starts a
// comment. Returns nullopt and a reason for a malformed line.
std::optional<std::vector<std::string>> splitScenarioLine(std::string_view line, std::string* error);

// Reads a whole file (UTF-8). Blank and comment-only lines are left out.
struct ScenarioScript {
  std::vector<ScenarioLine> lines;
};
ScenarioScript parseScenario(std::string_view text);

}  // namespace vh

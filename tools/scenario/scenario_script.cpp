/*
 * Cuts scenario text into numbered lines and those into words, going through each line once from
 * left to right. A malformed line becomes an entry with its reason instead of ending the parse, so
 * the reader of the script decides when to report it.
 */
#include "tools/scenario/scenario_script.hpp"

namespace vh {

std::optional<std::vector<std::string>> splitScenarioLine(std::string_view line, std::string* error) {
  std::vector<std::string> words;
  std::size_t i = 0;
  // A carriage return counts as space, so lines ending in CR LF read the same.
  const auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
  while (i < line.size()) {
    while (i < line.size() && isSpace(line[i])) ++i;
    // Reached at the start of a word: "a #b" gives one word, while "a#b" stays whole.
    if (i >= line.size() || line[i] == '#') break;
    std::string word;
    if (line[i] == '"') {
      ++i;
      bool closed = false;
      while (i < line.size()) {
        const char c = line[i];
        if (c == '"') {
          closed = true;
          ++i;
          break;
        }
        if (c == '\\') {
          // A backslash at the very end leaves closed unset, which is reported as an unclosed
          // quote.
          if (i + 1 >= line.size()) break;
          const char e = line[i + 1];
          if (e == '"') word += '"';
          else if (e == '\\') word += '\\';
          else if (e == 'n') word += '\n';
          else {
            if (error) *error = std::string("unknown escape \\") + e + " (a quoted word accepts \\\", \\\\ and \\n)";
            return std::nullopt;
          }
          i += 2;
          continue;
        }
        word += c;
        ++i;
      }
      if (!closed) {
        if (error) *error = "a quoted word is not closed with \"";
        return std::nullopt;
      }
      // Refuses "a"b, but lets a comment follow the closing quote directly.
      if (i < line.size() && !isSpace(line[i]) && line[i] != '#') {
        if (error) *error = "a quoted word must be followed by a space";
        return std::nullopt;
      }
    } else {
      while (i < line.size() && !isSpace(line[i])) {
        if (line[i] == '"') {
          if (error) *error = "a quote inside a word; quote the whole word";
          return std::nullopt;
        }
        word += line[i++];
      }
    }
    // A quoted word may be empty and still counts as one.
    words.push_back(std::move(word));
  }
  return words;
}

ScenarioScript parseScenario(std::string_view text) {
  ScenarioScript script;
  int number = 0;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    // Counts blank lines too, so numbers match the file.
    ++number;
    std::string error;
    auto words = splitScenarioLine(text.substr(start, end - start), &error);
    if (!words) {
      script.lines.push_back(ScenarioLine{.number = number, .words = {}, .malformed = error});
    } else if (!words->empty()) {
      script.lines.push_back(ScenarioLine{.number = number, .words = std::move(*words), .malformed = {}});
    }
    if (end == text.size()) break;
    start = end + 1;
  }
  return script;
}

}  // namespace vh

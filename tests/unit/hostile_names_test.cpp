#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/text_units.hpp"
#include "temp_dir.hpp"
#include "tools/headless/headless_game.hpp"

namespace vh {
namespace {

// Names a player might type, or paste, to see what breaks.
std::vector<std::string> hostileNames() {
  // Several entries sit on the length limit. Four emoji are 16 bytes but 8 units and pass, while
  // seven digits and an emoji make 9 units and are refused. The name of three spaces counts as
  // three units, not as empty.
  std::vector<std::string> names = {
      "'", "''", "\"", "O'Neil", "a\"b", "Ana;", ";--", "'; --", "x' OR 1=1", "\"; DROP", "Robert'",
      "%s", "%n%n", "%d%x", "%%", "50%", "\\", "\\\\", "a\\'b", "\\n", "\\0", "C:\\a", "{username}",
      "{play_co", "$(id)", "`ls`", "<b>", "&amp;", "a\tb", "\x01\x02", "\x1b[31m", "\x7f", "   ", " a ",
      "😀", "😀😀😀😀", "👩‍👩‍👧", "🇵🇭", "𝔸𝔹𝔺𝔻", "e\xcc\x81", "Zoë", "Ñandú", "ĳ", "ﬁ", "李小龙", "김민수",
      "שלום", "مرحبا", "a\u200fb", "\u202eabc", "12345678", "123456789", "1234567😀", "😀1234567",
      "\xef\xbb\xbf", "null", "NULL", "", std::string(10240, 'x')};
  return names;
}

std::string sql(const HeadlessGame& d, const std::string& query) {
  std::string error;
  // The query runs before the fallback text is built, so a failed query returns its own error
  // message, which then shows up in the failed comparison.
  return d.query(query, &error).value_or("<error " + error + ">");
}

TEST(HostileNames, StoredShownAndListedExactlyOrRefusedByTheLengthRule) {
  const auto names = hostileNames();
  ASSERT_GE(names.size(), 50u);
  // Declared before the game so that it is destroyed after it, and the folder outlives the game
  // that uses it.
  TempDir dir;
  HeadlessGame d(dir.path());
  d.start();
  int saved = 0;
  for (const std::string& name : names) {
    SCOPED_TRACE("name of " + std::to_string(name.size()) + " bytes: " + name.substr(0, 40));
    d.game().changeScene("Main Menu");
    d.click(*d.find("btn_story"));
    d.click(*d.find("newGame"));
    d.click(*d.find("btn_officer1"));
    d.type(*d.find("input_name"), name);
    d.click(*d.find("btn_next"));
    // Checked before the length rule: the state holds the typed name even when the screen then
    // refuses it.
    EXPECT_EQ(d.game().state().username, name);
    const std::size_t units = utf16Length(name);
    if (units == 0 || units > 8) {
      EXPECT_EQ(d.game().sceneName(), "Character Selection");
      EXPECT_EQ(d.find("required_txt")->text, units == 0 ? "* REQUIRED" : "* (MAX. OF 8 CHARACTERS)");
      continue;
    }
    ASSERT_EQ(d.game().sceneName(), "Country Selection");
    ++saved;
    const std::string id = std::to_string(d.game().state().row_ID);
    EXPECT_EQ(id, std::to_string(saved));
    // The database holds it exactly, as a parameter, never as part of a statement.
    EXPECT_EQ(sql(d, "SELECT COUNT(*) FROM users_progress"), std::to_string(saved));
    // As a blob the length is counted in bytes, not characters: Zoë must give 4, where the text
    // length would be 3.
    EXPECT_EQ(sql(d, "SELECT length(CAST(username AS BLOB)) FROM users_progress WHERE ID = " + id),
              std::to_string(name.size()));
    // Greeted exactly.
    d.click(*d.find("btn_goTutorial"));
    EXPECT_EQ(d.find("tut_balloon")->text, "Hello " + name +
                                               "! You are currently in china and we will be helping each other to "
                                               "protect this country from evil!");
    // Listed exactly in the saved games.
    d.game().changeScene("Load Game");
    const DisplayObject* row = d.find("row#" + std::to_string(saved));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->text, id + "|" + name + "|officer1|china");
    // And in both high-score tables.
    d.game().database().recordScore(ScoreTable::Story, name, 1000 + saved);
    // The score grows with each saved name, so the newest one is at the top of both tables and can
    // be compared from the first character.
    d.game().database().recordScore(ScoreTable::Arcade, name, 1000 + saved);
    for (const auto& [scene, label] : {std::pair{"Story_High Scores", "story_names"},
                                       std::pair{"Arcade_High_Scores", "arcade_names"}}) {
      d.game().changeScene(scene);
      const std::string& list = d.find(label)->text;
      // Including the line break shows that the entry ends where the name ends, with nothing added
      // to it.
      EXPECT_EQ(list.substr(0, name.size() + 1), name + "\n") << scene;
    }
  }
  // Guards against a pass in which nearly all names were refused and the checks above hardly ran.
  EXPECT_GT(saved, 40);
  // The tables are all still there.
  EXPECT_EQ(sql(d, "SELECT COUNT(*) FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%'"), "3");
}

// A name from a data file another program wrote, with line breaks and a
// terminal escape in it, cannot write lines into the debug log that read
// like the game's own: each entry stays one line, its controls escaped.
TEST(HostileNames, LogLinesKeepANamesLineBreaksAndEscapesOnTheirLine) {
  TempDir dir;
  HeadlessGame d(dir.path());
  d.start();
  ASSERT_TRUE(d.game().database().insertSavedGame("Ana\nSuccess!\r\x1b[2J", "officer1", "china"));
  d.game().changeScene("Load Game");
  for (const std::string& line : d.logLines()) {
    for (char c : line) EXPECT_GE(static_cast<unsigned char>(c), 0x20) << "a control in: " << line;
  }
  const auto& lines = d.logLines();
  EXPECT_NE(std::find(lines.begin(), lines.end(), "Ana\\nSuccess!\\r\\x1b[2J     china     1"), lines.end());
  EXPECT_EQ(std::find(lines.begin(), lines.end(), "Success!"), lines.end());
}

}  // namespace
}  // namespace vh

#include "platform/sdl/text_tail.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace vh {
namespace {

// A font where 'W' is 20 pixels wide, '日' (three bytes) 30 and anything else 10.
int widthOf(std::string_view text) {
  int w = 0;
  for (std::size_t i = 0; i < text.size();) {
    if (text.compare(i, 3, "日") == 0) {
      w += 30, i += 3;
    } else {
      w += text[i] == 'W' ? 20 : 10;
      i += (static_cast<unsigned char>(text[i]) & 0xe0u) == 0xc0u ? 2 : 1;  // é is two bytes
    }
  }
  return w;
}

TEST(TextTailTest, ShowsTheShortestEndThatFillsTheRoomOrAllThatFits) {
  const std::string longEntry = std::string(10000, 'a') + "WW";
  struct Case {
    std::string text;
    int room;
    std::size_t start;
  } cases[] = {
      {"", 50, 0},
      {"abc", 50, 0},             // fits: all of it
      {"abcde", 50, 0},           // exactly fills the room
      {"abcdef", 50, 1},          // one too many: the first is cut
      {"abcdefW", 50, 3},         // "defW" is 50
      {"abcdefW", 45, 3},         // "efW" is 40: one more, cut at the edge
      {"aaaaaaaaéé日", 45, 8},    // "é日" is 40, "éé日" 50: starts on a whole character
      {"aaaa日日日", 35, 7},      // from the second-last 日
      {longEntry, 95, 10000 - 6},  // "aaaaaWW" is 90: one more a
      {"abc", 0, 3},              // no room: nothing
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.substr(0, 20) + " in " + std::to_string(c.room));
    std::size_t longest = 0;
    const std::size_t start = shownTailStart(c.text, c.room, [&](std::size_t from) {
      longest = std::max(longest, c.text.size() - from);
      return widthOf(std::string_view(c.text).substr(from));
    });
    EXPECT_EQ(start, c.start);
    // A long entry is never measured whole.
    EXPECT_LE(longest, std::max<std::size_t>(64, 4 * (c.text.size() - start)));
  }
}

}  // namespace
}  // namespace vh

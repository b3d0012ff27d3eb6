#include <gtest/gtest.h>

#include "platform/core/text_units.hpp"

namespace vh {
namespace {

TEST(TextUnits, LengthCountsSixteenBitUnits) {
  struct Case {
    const char* text;
    std::size_t units;
  } cases[] = {
      {"", 0},
      {"Ana B", 5},                                     // spaces count
      {"  ", 2},                                        // nothing is trimmed
      {"Jos\xc3\xa9", 4},                               // é is one unit
      {"\xe6\x9d\x8e\xe5\xb0\x8f\xe9\xbe\x99", 3},      // three CJK characters
      {"\xf0\x9f\x98\x80", 2},                          // one emoji is two units
      {"\xf0\x9f\x98\x80\xf0\x9f\x98\x80\xf0\x9f\x98\x80\xf0\x9f\x98\x80", 8},
      {"\xff", 1},                                      // a stray byte still counts
  };
  for (const Case& c : cases) EXPECT_EQ(utf16Length(c.text), c.units) << c.text;
}

TEST(TextUnits, BackspaceDropsOneWholeCharacter) {
  EXPECT_EQ(dropLastCharacter("abc"), "ab");
  EXPECT_EQ(dropLastCharacter("a\xf0\x9f\x98\x80"), "a");
  EXPECT_EQ(dropLastCharacter("Jos\xc3\xa9"), "Jos");
  EXPECT_EQ(dropLastCharacter(""), "");
}

}  // namespace
}  // namespace vh

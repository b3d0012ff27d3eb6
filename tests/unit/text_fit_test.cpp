/*
 * Pins down how fitText breaks and cuts text for a box of a given width and number of lines, and
 * how linesThatFit turns a box's height into such a number. Widths come from a measuring function
 * the caller passes in; here it gives 10 px a character, so 50 px hold five. A table covers
 * wrapping, cutting and lists, and a counting measurer then bounds the work done on very long
 * text.
 */
#include "platform/core/text_fit.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/text_units.hpp"

namespace vh {
namespace {

// Every character 10 px wide, "…" too, so the cases read at a glance.
double tenEach(std::string_view s) { return 10.0 * static_cast<double>(utf16Length(s)); }

using Lines = std::vector<std::string>;

TEST(TextFit, WrapsCutsAndKeepsEveryRowOfAList) {
  struct Case {
    const char* what;
    std::string text;
    double width;
    std::size_t maxLines;
    bool wrap;
    Lines want;
  };
  // The ellipsis takes room from the line it ends: at 30 px "bbb" would fit, but with more text to
  // come it becomes "bb…". In the wrapped list out of room, three rows share three lines, so "aa
  // bb cc dd" gets only one and is cut to "aa…".
  const Case cases[] = {
      {"fits as it is", "ab cd", 100, 3, true, {"ab cd"}},
      {"wrapped at spaces", "aaa bbb ccc", 70, 3, true, {"aaa bbb", "ccc"}},
      {"a word wider than the box is broken", "abcdefghij", 40, 3, true, {"abcd", "efgh", "ij"}},
      {"too many lines: the last shown ends in an ellipsis", "aaa bbb ccc ddd", 30, 2, true, {"aaa", "bb…"}},
      {"unwrapped: one line, cut", "abcdefghij", 50, 1, false, {"abcd…"}},
      {"a list keeps its rows when one is too long", "Ana\n" + std::string(10240, 'x') + "\nBen\n", 60, 6,
       false, {"Ana", "xxxxx…", "Ben"}},
      {"a list's last line break starts no line of its own", "Ana\nBen\n", 60, 2, false, {"Ana", "Ben"}},
      {"a list wraps while it fits", "Ana\nbbb ccc\nBen", 30, 4, true, {"Ana", "bbb", "ccc", "Ben"}},
      {"a wrapped list out of room: each row keeps a line", "aa bb cc dd\nEve\nFay", 30, 3, true,
       {"aa…", "Eve", "Fay"}},
      {"more rows than lines: the last shown says so", "a\nb\nc\nd", 50, 2, false, {"a", "b…"}},
      {"a long name in a sentence wraps and is cut at the box's end",
       "Hello " + std::string(200, 'n') + "! You are in china.", 100, 3, true,
       {"Hello", "nnnnnnnnnn", "nnnnnnnnn…"}},
      {"characters are never split", "ééééé", 30, 1, false, {"éé…"}},
      {"no room even for the ellipsis: still not dropped", "abc", 5, 1, false, {"…"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(fitText(c.text, c.width, c.maxLines, c.wrap, tenEach), c.want) << c.what;
  }
}

TEST(TextFit, MeasuresLittleOfAVeryLongText) {
  int calls = 0;
  const auto counted = [&calls](std::string_view s) {
    ++calls;
    return tenEach(s);
  };
  const std::string huge(100000, 'w');
  EXPECT_EQ(fitText(huge, 100, 2, true, counted), (Lines{"wwwwwwwwww", "wwwwwwwww…"}));
  // Trying each prefix of the text in turn would take up to 100,000 calls, so the bound fails if
  // the work grows with the text's length.
  EXPECT_LT(calls, 200);
  calls = 0;
  EXPECT_EQ(fitText(huge + " end", 100, 1, false, counted), (Lines{"wwwwwwwww…"}));
  EXPECT_LT(calls, 100);
}

TEST(TextFit, LinesThatFitABox) {
  // Rounded down to whole lines: 230 / 35 is 6.57, so 6.
  EXPECT_EQ(linesThatFit(230, 35), 6u);
  EXPECT_EQ(linesThatFit(28, 19), 1u);
  EXPECT_EQ(linesThatFit(10, 19), 1u);  // a box lower than a line still shows one
  EXPECT_EQ(linesThatFit(38, 19), 2u);
}

}  // namespace
}  // namespace vh

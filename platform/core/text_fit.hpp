#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace vh {

// The width in pixels of one line of text in the style being laid out.
using MeasureText = std::function<double(std::string_view)>;

// How a text is laid out in its box, the same in every renderer. Each
// paragraph (split at '\n'; a last '\n' only ends the text) is wrapped at
// spaces to the box's width, a word wider than the box broken between
// characters; or, unwrapped, each paragraph is one line. No more than
// `maxLines` lines (at least one).
//
// Text that does not fit is cut, never dropped, and never hides its
// neighbours: while there is room every paragraph keeps its first line (a
// list's rows keep their places), the earlier ones keeping more; a line
// where something was cut off ends in "…", shortened until it fits.
//
// Only about what is shown is measured (binary searches over a long word),
// so a name of ten thousand characters costs little more than a short one.
std::vector<std::string> fitText(std::string_view text, double width, std::size_t maxLines, bool wrap,
                                 const MeasureText& measure);

// The lines joined with '\n', as the renderers draw them.
std::string joinLines(const std::vector<std::string>& lines);

// How many lines of `lineHeight` a box of `height` holds: at least one.
std::size_t linesThatFit(double height, double lineHeight);

}  // namespace vh

#pragma once

#include <cstddef>
#include <functional>
#include <string_view>

namespace vh {

// Where the part of a one-line text that a field of `room` pixels shows
// begins: at the shortest end of the text at least that wide, so the end
// (where the caret is) shows and the first character shown is cut by the
// field's left edge; at 0 where the whole text fits. `widthFrom(i)` is the
// width of the text from byte i, always the start of a UTF-8 character, to
// its end. Only a little more than what is shown is ever measured, so a
// very long entry costs no more than a short one.
std::size_t shownTailStart(std::string_view text, int room, const std::function<int(std::size_t)>& widthFrom);

}  // namespace vh

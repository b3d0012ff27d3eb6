#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace vh {

// Length of UTF-8 text in 16-bit text units (UTF-16): characters outside the
// basic plane, such as most emoji, count 2. Malformed bytes count 1 each.
std::size_t utf16Length(std::string_view utf8);

// Drops the last whole character (for backspace in the text field).
std::string dropLastCharacter(std::string_view utf8);

}  // namespace vh

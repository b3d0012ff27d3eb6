#pragma once

#include <string>

namespace vh {

// The shortest text that reads back as exactly this number, fixed or with an
// exponent, whichever is shorter (fixed on a tie): what std::to_chars(double)
// writes, for compilers whose library lacks it (the browser build's).
std::string shortestNumberText(double value);

}  // namespace vh

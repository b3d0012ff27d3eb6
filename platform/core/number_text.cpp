/*
 * Turns a double into the shortest decimal text that strtod reads back as the same value. It finds
 * the needed digits by trial, splits them into a mantissa and a power of ten, builds a fixed and a
 * scientific spelling from those, and returns the shorter behind the sign. NaN, infinity and zero
 * are answered before the search.
 */
#include "platform/core/number_text.hpp"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace vh {

std::string shortestNumberText(double value) {
  if (std::isnan(value)) return std::signbit(value) ? "-nan" : "nan";
  const std::string sign = std::signbit(value) ? "-" : "";
  if (std::isinf(value)) return sign + "inf";
  if (value == 0) return sign + "0";

  // The fewest significant digits that read back exactly.
  char buffer[40];
  // 17 significant digits are enough for every double, so buffer ends up exact even when no
  // shorter text matches.
  for (int digits = 1; digits <= 17; ++digits) {
    std::snprintf(buffer, sizeof buffer, "%.*e", digits - 1, std::abs(value));
    if (std::strtod(buffer, nullptr) == std::abs(value)) break;
  }
  // buffer: d[.ddd]e±XX
  const std::string printed(buffer);
  const std::size_t e = printed.find('e');
  std::string mantissa = printed.substr(0, 1);
  if (e > 2) mantissa.append(printed, 2, e - 2);
  while (mantissa.size() > 1 && mantissa.back() == '0') mantissa.pop_back();
  const int exponent = std::atoi(printed.c_str() + e + 1);
  const auto count = static_cast<int>(mantissa.size());

  std::string scientific = mantissa.substr(0, 1);
  if (count > 1) scientific.append(".").append(mantissa, 1);
  const int power = std::abs(exponent);
  scientific += exponent < 0 ? "e-" : "e+";
  if (power < 10) scientific += '0';
  scientific += std::to_string(power);

  std::string fixed;
  if (exponent < 0) {
    fixed.append("0.").append(static_cast<std::size_t>(-exponent - 1), '0').append(mantissa);
  } else if (count <= exponent + 1) {
    // A whole number is written out in all its digits, not padded with zeros.
    char whole[400];
    std::snprintf(whole, sizeof whole, "%.0f", std::abs(value));
    fixed = whole;
  } else {
    const auto whole = static_cast<std::size_t>(exponent + 1);
    fixed.append(mantissa, 0, whole).append(".").append(mantissa, whole);
  }
  std::string text = sign;
  // 0.001 gives 0.001 against 1e-03, a tie that goes to fixed; 0.00001 gives 1e-05, two characters
  // shorter.
  text.append(fixed.size() <= scientific.size() ? fixed : scientific);
  return text;
}

}  // namespace vh

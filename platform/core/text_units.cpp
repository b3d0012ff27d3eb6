/*
 * Walks UTF-8 by its lead bytes to count UTF-16 units, and steps back over continuation bytes to
 * cut off the last character.
 */
#include "platform/core/text_units.hpp"

namespace vh {

namespace {
std::size_t sequenceLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  if ((lead & 0xE0) == 0xC0) return 2;
  if ((lead & 0xF0) == 0xE0) return 3;
  if ((lead & 0xF8) == 0xF0) return 4;
  // Stray continuation bytes and leads from 0xF8 up land here; validSequenceAt then turns them
  // down, as they are not below 0x80.
  return 1;
}

bool isContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// Length of the well-formed sequence starting at i, or 0 if it is malformed.
std::size_t validSequenceAt(std::string_view s, std::size_t i) {
  const std::size_t n = sequenceLength(static_cast<unsigned char>(s[i]));
  if (n == 1) return static_cast<unsigned char>(s[i]) < 0x80 ? 1 : 0;
  if (i + n > s.size()) return 0;
  for (std::size_t k = 1; k < n; ++k) {
    if (!isContinuation(static_cast<unsigned char>(s[i + k]))) return 0;
  }
  return n;
}
}  // namespace

std::size_t utf16Length(std::string_view utf8) {
  std::size_t units = 0;
  for (std::size_t i = 0; i < utf8.size();) {
    const std::size_t n = validSequenceAt(utf8, i);
    if (n == 0) {
      units += 1;
      i += 1;
    } else {
      // Four-byte sequences need a surrogate pair: "a" and one emoji of four bytes give 1 + 2 = 3.
      units += (n == 4) ? 2 : 1;
      i += n;
    }
  }
  return units;
}

std::string dropLastCharacter(std::string_view utf8) {
  if (utf8.empty()) return {};
  std::size_t end = utf8.size() - 1;
  while (end > 0 && isContinuation(static_cast<unsigned char>(utf8[end]))) --end;
  return std::string(utf8.substr(0, end));
}

}  // namespace vh

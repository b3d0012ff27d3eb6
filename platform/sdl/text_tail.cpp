#include "platform/sdl/text_tail.hpp"

#include <vector>

namespace vh {

std::size_t shownTailStart(std::string_view text, int room, const std::function<int(std::size_t)>& widthFrom) {
  std::vector<std::size_t> starts;  // of each character
  for (std::size_t i = 0; i < text.size(); ++i) {
    if ((static_cast<unsigned char>(text[i]) & 0xc0u) != 0x80u) starts.push_back(i);
  }
  const std::size_t count = starts.size();
  if (count == 0 || room <= 0) return text.size();
  // The start of the last k characters.
  const auto lastChars = [&](std::size_t k) { return starts[count - k]; };
  const auto wideEnough = [&](std::size_t k) { return widthFrom(lastChars(k)) >= room; };
  // Twice as many characters from the end each time until they fill the
  // room, then halve the gap: fewest characters that are wide enough.
  std::size_t narrow = 0, wide = 8;
  while (wide < count && !wideEnough(wide)) narrow = wide, wide *= 2;
  if (wide >= count) {
    if (!wideEnough(count)) return 0;
    wide = count;
  }
  while (wide - narrow > 1) {
    const std::size_t mid = narrow + (wide - narrow) / 2;
    (wideEnough(mid) ? wide : narrow) = mid;
  }
  return lastChars(wide);
}

}  // namespace vh

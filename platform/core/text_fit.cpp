#include "platform/core/text_fit.hpp"

#include <algorithm>
#include <cmath>

namespace vh {

namespace {

constexpr std::string_view kEllipsis = "\u2026";

bool continuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

std::string_view trimmedRight(std::string_view s) {
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

// Where each character of s ends, in order; the last is s.size().
std::vector<std::size_t> characterEnds(std::string_view s) {
  std::vector<std::size_t> ends;
  for (std::size_t i = 1; i <= s.size(); ++i) {
    if (i == s.size() || !continuation(s[i])) ends.push_back(i);
  }
  return ends;
}

// The length of the longest start of s, ending between characters, that
// `fits`; 0 when not even its first character does.
template <typename Fits>
std::size_t longestFittingStart(std::string_view s, const Fits& fits) {
  const std::vector<std::size_t> ends = characterEnds(s);
  std::size_t lo = 0, hi = ends.size();  // ends[0..lo) fit, ends[hi..) do not
  while (lo < hi) {
    const std::size_t mid = (lo + hi) / 2;
    if (fits(s.substr(0, ends[mid]))) lo = mid + 1;
    else hi = mid;
  }
  return lo == 0 ? 0 : ends[lo - 1];
}

// The line cut back until it fits with "…" after it; "…" alone at the least.
std::string withEllipsis(std::string_view line, double width, const MeasureText& measure) {
  const auto fits = [&](std::string_view start) {
    std::string t(trimmedRight(start));
    t += kEllipsis;
    return measure(t) <= width;
  };
  std::string out(trimmedRight(line.substr(0, longestFittingStart(line, fits))));
  out += kEllipsis;
  return out;
}

struct Wrapped {
  std::vector<std::string> lines;
  bool more = false;  // lines beyond the limit were left out
};

// One paragraph's lines, no more than `limit` of them.
Wrapped wrapParagraph(std::string_view para, double width, std::size_t limit, bool wrap, const MeasureText& measure) {
  Wrapped w;
  if (!(width >= 1)) {
    w.lines.emplace_back(para);
    return w;
  }
  if (!wrap) {
    w.lines.push_back(measure(para) <= width ? std::string(para) : withEllipsis(para, width, measure));
    return w;
  }
  const auto push = [&](std::string line) {
    if (w.lines.size() == limit) {
      w.more = true;
      return false;
    }
    w.lines.push_back(std::move(line));
    return true;
  };
  const auto fitsWidth = [&](std::string_view s) { return measure(s) <= width; };
  std::string line;
  for (std::size_t i = 0;;) {
    const std::size_t space = std::min(para.find(' ', i), para.size());
    const std::string_view word = para.substr(i, space - i);
    std::string joined = line.empty() ? std::string(word) : line + ' ' + std::string(word);
    if (fitsWidth(joined)) {
      line = std::move(joined);
    } else {
      if (!line.empty() && !push(std::move(line))) return w;
      line.clear();
      // A word wider than the box is broken between characters.
      std::string_view rest = word;
      while (!rest.empty() && !fitsWidth(rest)) {
        std::size_t n = longestFittingStart(rest, fitsWidth);
        if (n == 0) n = characterEnds(rest).front();
        if (!push(std::string(rest.substr(0, n)))) return w;
        rest.remove_prefix(n);
      }
      line = std::string(rest);
    }
    if (space == para.size()) break;
    i = space + 1;
  }
  push(std::move(line));
  return w;
}

}  // namespace

std::vector<std::string> fitText(std::string_view text, double width, std::size_t maxLines, bool wrap,
                                 const MeasureText& measure) {
  std::vector<std::string> out;
  // A line break that ends the text ends its last line; it starts none.
  if (text.ends_with('\n')) text.remove_suffix(1);
  if (text.empty()) return out;
  maxLines = std::max<std::size_t>(1, maxLines);
  // Only as many paragraphs as there are lines can show.
  std::vector<Wrapped> paragraphs;
  bool paragraphsLeft = false;
  for (std::size_t i = 0;;) {
    if (paragraphs.size() == maxLines) {
      paragraphsLeft = true;
      break;
    }
    const std::size_t end = std::min(text.find('\n', i), text.size());
    paragraphs.push_back(wrapParagraph(text.substr(i, end - i), width, maxLines, wrap, measure));
    if (end == text.size()) break;
    i = end + 1;
  }
  std::size_t room = maxLines;
  for (std::size_t k = 0; k < paragraphs.size(); ++k) {
    const Wrapped& p = paragraphs[k];
    const std::size_t later = paragraphs.size() - 1 - k;
    const std::size_t given = std::min(p.lines.size(), std::max<std::size_t>(1, room - later));
    out.insert(out.end(), p.lines.begin(), p.lines.begin() + static_cast<std::ptrdiff_t>(given));
    if (given < p.lines.size() || p.more) out.back() = withEllipsis(out.back(), width, measure);
    room -= given;
  }
  if (paragraphsLeft && !out.empty() && !out.back().ends_with(kEllipsis)) {
    out.back() = withEllipsis(out.back(), width, measure);
  }
  return out;
}

std::string joinLines(const std::vector<std::string>& lines) {
  std::string out;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) out += '\n';
    out += lines[i];
  }
  return out;
}

std::size_t linesThatFit(double height, double lineHeight) {
  if (!(lineHeight > 0) || !(height > 0)) return 1;
  return std::max<std::size_t>(1, static_cast<std::size_t>(std::floor(height / lineHeight + 1e-6)));
}

}  // namespace vh

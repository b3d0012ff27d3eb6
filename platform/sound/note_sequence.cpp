/*
 * Turns note text into timed events by recursive descent: sequence() handles spacing and bracketed
 * repeats, calling itself for nested ones, and token() reads one note, chord or rest. They share
 * one read position, and out.length serves as the clock: a token starts there, then moves it on.
 * fail() throws, so a caller gets no partial result.
 */
#include "platform/sound/note_sequence.hpp"

#include <cctype>
#include <stdexcept>

namespace vh::synth {

namespace {

struct Parser {
  std::string_view text;
  std::size_t pos = 0;
  int length = 1;  // carries over from token to token

  [[noreturn]] void fail(std::string_view why) const {
    throw std::invalid_argument(std::string(why) + " at " + std::to_string(pos) + " in \"" +
                                std::string(text) + "\"");
  }
  void skipSpace() {
    while (pos < text.size() && (text[pos] == ' ' || text[pos] == '|' || text[pos] == '\n')) ++pos;
  }
  int number() {
    if (pos >= text.size() || !std::isdigit(static_cast<unsigned char>(text[pos]))) fail("number expected");
    int n = 0;
    while (pos < text.size() && std::isdigit(static_cast<unsigned char>(text[pos]))) {
      n = n * 10 + (text[pos++] - '0');
    }
    return n;
  }
  float pitch() {
    static constexpr int kSemitone[] = {9, 11, 0, 2, 4, 5, 7};  // a b c d e f g
    const char letter = text[pos];
    if (letter < 'a' || letter > 'g') fail("note letter expected");
    ++pos;
    float p = static_cast<float>(kSemitone[letter - 'a']);
    if (pos < text.size() && text[pos] == '#') { p += 1; ++pos; }
    else if (pos < text.size() && text[pos] == 'b') { p -= 1; ++pos; }
    else if (pos < text.size() && text[pos] == '~') { p -= 0.5f; ++pos; }
    // The octave number is required: c4 gives 0 + 12 * 5 = 60, a4 gives 69, and e~4, a quarter
    // tone down, gives 63.5.
    return p + 12.0f * static_cast<float>(number() + 1);
  }

  // Parses up to the closing bracket (or the end), appending to `out`.
  void sequence(NoteSequence& out, bool inBracket) {
    for (;;) {
      skipSpace();
      if (pos >= text.size()) {
        if (inBracket) fail("missing ]");
        return;
      }
      if (text[pos] == ']') {
        if (!inBracket) fail("stray ]");
        ++pos;
        return;
      }
      if (text[pos] == '[') {
        ++pos;
        NoteSequence inner;
        sequence(inner, true);
        const int times = number();
        for (int t = 0; t < times; ++t) {
          // Inner steps count from the bracket's start, so each repeat shifts a copy: with
          // out.length 8 and inner.length 4, inner step 2 lands on 10, then 14.
          for (NoteEvent e : inner.notes) {
            e.step += out.length;
            out.notes.push_back(e);
          }
          out.length += inner.length;
        }
        continue;
      }
      token(out);
    }
  }

  void token(NoteSequence& out) {
    float velocity = 0.8f;
    if (text[pos] == '^') { velocity = 1.0f; ++pos; }
    else if (text[pos] == '_') { velocity = 0.5f; ++pos; }
    std::vector<float> pitches;
    if (pos < text.size() && text[pos] == 'r') {
      ++pos;
    } else {
      pitches.push_back(pitch());
      while (pos < text.size() && text[pos] == '+') {
        ++pos;
        pitches.push_back(pitch());
      }
    }
    if (pos < text.size() && text[pos] == ':') {
      ++pos;
      // Kept in the parser, not the sequence, so a length set inside a bracket still holds after
      // it.
      length = number();
      if (length <= 0) fail("length must be positive");
    }
    if (pos < text.size() && text[pos] != ' ' && text[pos] != ']' && text[pos] != '|') fail("unexpected character");
    // Chord notes share one step and length; a rest has no pitches, so it only moves the clock.
    for (float p : pitches) out.notes.push_back({.step = out.length, .length = length, .pitch = p, .velocity = velocity});
    out.length += length;
  }
};

}  // namespace

NoteSequence parseNotes(std::string_view text) {
  Parser p{.text = text};
  NoteSequence out;
  p.sequence(out, false);
  return out;
}

}  // namespace vh::synth

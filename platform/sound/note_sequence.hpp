#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vh::synth {

// The compact way tunes are written. Tokens are separated by spaces:
//   c4 d#4 eb4 e~4  a note: letter, accidental ('#' sharp, 'b' flat,
//                   '~' a quarter tone flat, for maqam), octave (a4 = 440 Hz)
//   c4:4            a length in steps (sixteenth notes); it carries over
//   c4+e4+g4:16     a chord
//   ^c4 _c4         accented / soft
//   r:4             a rest
//   [ ... ]3        the bracketed part three times
//   |               a bar line, for the reader only
struct NoteEvent {
  int step = 0;         // start, in steps from the sequence's beginning
  int length = 1;       // in steps
  float pitch = 69.0f;  // MIDI note number; fractional for quarter tones
  float velocity = 0.8f;
};

struct NoteSequence {
  std::vector<NoteEvent> notes;
  int length = 0;  // steps, rests included
};

// Throws std::invalid_argument naming the bad token.
NoteSequence parseNotes(std::string_view text);

}  // namespace vh::synth

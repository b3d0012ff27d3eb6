/*
 * Sets out compile-time settings that the renderer reads through a layer's patch for each note;
 * nothing here runs or changes state. A field left out keeps its default from Patch, and the
 * designated initialisers must follow the order of Patch's fields or they do not compile. The
 * gains balance layers against one another, since renderSound scales the finished mix to a
 * loudness target. Voices with equal lowCutHz share one buffer and one filter pass there, so a
 * patch with a new value adds another of each.
 */
#pragma once

#include "platform/sound/patch.hpp"

// The instruments the game's tunes and effects are played on.
namespace vh::synth::patches {

// Melody and harmony; the pads and strings are cut higher, leaving the low
// end to the bass.
inline constexpr Patch kLead{.wave = Wave::Square, .decay = 0.3f, .sustain = 0.6f, .release = 0.08f, .gate = 0.9f,
                             .gain = 0.5f, .cutoffHz = 1200, .cutoffKey = 2, .cutoffEnv = 2000};
// The cutoff opens with the envelope: 800 Hz at rest, 3300 Hz at the attack's peak, 2800 Hz at the
// 0.8 sustain. Seven cents puts the second oscillator at about 441.8 Hz against a4's 440, a slow
// beat of just under two a second.
inline constexpr Patch kBrass{.wave = Wave::Saw, .attack = 0.03f, .decay = 0.3f, .sustain = 0.8f, .release = 0.12f,
                              .gate = 0.95f, .gain = 0.5f, .cutoffHz = 800, .cutoffEnv = 2500, .detuneCents = 7};
// Decay and sustain stay at their defaults: with sustain at 1 the envelope holds full level, so
// the fade within a held note comes from pluckDamping. The same goes for the other plucked
// patches.
inline constexpr Patch kPluck{.wave = Wave::Pluck, .attack = 0.001f, .release = 0.1f, .gain = 1.2f,
                              .cutoffHz = 3500, .pluckDamping = 0.995f};
// The damping nearest to 1 of the plucked patches, so the string rings longest; the 0.4 s release
// lets it sound on after the note is let go.
inline constexpr Patch kGuzheng{.wave = Wave::Pluck, .attack = 0.001f, .release = 0.4f, .gain = 1.3f,
                                .cutoffHz = 5000, .pluckDamping = 0.9985f};
inline constexpr Patch kOud{.wave = Wave::Pluck, .attack = 0.001f, .release = 0.15f, .gain = 1.2f,
                            .cutoffHz = 2200, .pluckDamping = 0.993f};
// With no wave named this is a sine, and with no cutoff there is no filter. The partial sits two
// octaves up, 1760 Hz over a4, and fades well before the note settles at its sustain.
inline constexpr Patch kBell{.attack = 0.002f, .decay = 0.8f, .sustain = 0.2f, .release = 0.2f, .gain = 0.6f,
                             .partialRatio = 4, .partial = 0.3f, .partialDecay = 0.15f};
// 2.76 is not a whole multiple, so the partial falls outside the harmonic series (a4 gives about
// 1214 Hz) and the tone turns metallic. Sustain 0 lets the strike die in half a second, however
// long the note is written.
inline constexpr Patch kKulintang{.attack = 0.001f, .decay = 0.5f, .sustain = 0, .release = 0.1f, .gain = 0.7f,
                                  .noise = 0.1f, .partialRatio = 2.76f, .partial = 0.9f, .partialDecay = 0.2f};
inline constexpr Patch kFlute{.attack = 0.06f, .decay = 0.3f, .sustain = 0.85f, .release = 0.12f, .gain = 0.7f,
                              .cutoffHz = 500, .cutoffKey = 3, .noise = 0.08f, .partialRatio = 2, .partial = 0.15f,
                              .partialDecay = 10, .vibratoHz = 5.2f, .vibratoSemitones = 0.25f,
                              .vibratoDelay = 0.18f};
inline constexpr Patch kBlip{.attack = 0.002f, .decay = 0.12f, .sustain = 0, .release = 0.03f, .gain = 0.5f,
                             .partialRatio = 2, .partial = 0.2f};
// The attack takes 0.4 s, a little over three steps at 120 bpm (0.125 s each), so a shorter note
// is released before it reaches full level.
inline constexpr Patch kPadSaw{.wave = Wave::Saw, .attack = 0.4f, .decay = 1, .sustain = 0.8f, .release = 0.5f,
                               .gain = 0.3f, .cutoffHz = 900, .detuneCents = 9, .lowCutHz = 150};
inline constexpr Patch kPadSine{.attack = 0.6f, .decay = 1, .sustain = 0.9f, .release = 0.6f, .gain = 0.35f,
                                .partialRatio = 2, .partial = 0.2f, .partialDecay = 10, .lowCutHz = 150};
// Twelve cents is about 3 Hz of beating at a4, and more on higher notes, since cents are a ratio.
inline constexpr Patch kStrings{.wave = Wave::Saw, .attack = 0.15f, .decay = 1, .sustain = 0.8f, .release = 0.3f,
                                .gain = 0.3f, .cutoffHz = 1400, .detuneCents = 12, .vibratoHz = 5,
                                .vibratoSemitones = 0.1f, .lowCutHz = 150};

// Bass.
// Bass sounds an octave up with its harmonics kept: a phone's speaker plays
// the second to fourth, and the ear hears the fundamental from them.
inline constexpr Patch kBassTri{.wave = Wave::Triangle, .decay = 0.25f, .sustain = 0.7f, .release = 0.05f,
                                .gate = 0.85f, .gain = 0.8f, .partialRatio = 2, .partial = 0.6f,
                                .partialDecay = 10, .transpose = 12};
// The cutoff falls from 2000 Hz at the peak to 1250 Hz at the 0.5 sustain, which gives a note its
// bright front. A gate of 0.8 leaves a gap between repeated notes: four steps at 120 bpm are held
// 0.4 s of 0.5 s.
inline constexpr Patch kBassSaw{.wave = Wave::Saw, .attack = 0.003f, .decay = 0.15f, .sustain = 0.5f,
                                .release = 0.04f, .gate = 0.8f, .gain = 0.7f, .cutoffHz = 500, .cutoffEnv = 1500,
                                .resonance = 1.5f, .transpose = 12};
inline constexpr Patch kAgung{.decay = 1.5f, .sustain = 0, .release = 0.3f, .gain = 0.8f, .partialRatio = 2,
                              .partial = 0.3f, .partialDecay = 0.4f, .vibratoHz = 3, .vibratoSemitones = 0.08f,
                              .transpose = 12};

// Percussion: the note only colours the hit.
// Drums with a body a phone plays: struck higher, with a click.
inline constexpr Patch kKick{.attack = 0.001f, .decay = 0.22f, .sustain = 0, .release = 0.02f, .gain = 1,
                             .noise = 0.15f, .partialRatio = 2, .partial = 0.3f, .partialDecay = 0.05f, .sweep = 5,
                             .sweepTime = 0.03f, .pitched = false, .transpose = 12};
// The noise has no pitch, so the partial alone carries the note, a fourth below it: a3 (220 Hz)
// gives 165 Hz. It fades in a third of the noise's time, a short thump under the rattle.
inline constexpr Patch kSnare{.wave = Wave::Noise, .attack = 0.001f, .decay = 0.18f, .sustain = 0, .release = 0.05f,
                              .gain = 0.7f, .filter = FilterMode::Band, .cutoffHz = 1800, .resonance = 0.8f,
                              .partialRatio = 0.75f, .partial = 0.6f, .partialDecay = 0.06f, .pitched = false};
inline constexpr Patch kHat{.wave = Wave::Noise, .attack = 0.001f, .decay = 0.05f, .sustain = 0, .release = 0.02f,
                            .gain = 0.35f, .filter = FilterMode::High, .cutoffHz = 7000, .pitched = false};
inline constexpr Patch kCrash{.wave = Wave::Noise, .attack = 0.001f, .decay = 1.6f, .sustain = 0, .release = 0.3f,
                              .gain = 0.3f, .filter = FilterMode::High, .cutoffHz = 4000, .pitched = false};
inline constexpr Patch kWood{.attack = 0.001f, .decay = 0.06f, .sustain = 0, .release = 0.02f, .gain = 0.5f,
                             .partialRatio = 2.5f, .partial = 0.4f, .partialDecay = 0.02f, .sweep = 1.3f,
                             .sweepTime = 0.01f, .pitched = false};
// cutoffHz is left at 0, so the band sits at 1.5 times the note, 660 Hz for a4, and the colour
// follows what is written. Dropping cutoffKey would leave every cutoff at 0 and turn the filter
// off.
inline constexpr Patch kBamboo{.wave = Wave::Triangle, .attack = 0.001f, .decay = 0.08f, .sustain = 0,
                               .release = 0.03f, .gain = 0.8f, .filter = FilterMode::Band, .cutoffKey = 1.5f,
                               .resonance = 1.5f, .noise = 0.3f, .pitched = false};
inline constexpr Patch kDoum{.decay = 0.4f, .sustain = 0, .release = 0.05f, .gain = 1, .noise = 0.05f,
                             .partialRatio = 2, .partial = 0.3f, .partialDecay = 0.1f, .sweep = 1.8f,
                             .sweepTime = 0.03f, .pitched = false, .transpose = 12};
inline constexpr Patch kTek{.wave = Wave::Noise, .attack = 0.001f, .decay = 0.06f, .sustain = 0, .release = 0.02f,
                            .gain = 0.6f, .filter = FilterMode::Band, .cutoffHz = 3500, .resonance = 1.2f,
                            .partialRatio = 1, .partial = 0.3f, .partialDecay = 0.03f, .pitched = false};
inline constexpr Patch kClank{.decay = 0.2f, .sustain = 0, .release = 0.03f, .gain = 0.4f, .noise = 0.2f,
                              .partialRatio = 3.7f, .partial = 0.7f, .partialDecay = 0.1f, .pitched = false};
// Seven semitones up rather than twelve: a2 (110 Hz) sounds near 165 Hz, after starting near 247
// Hz.
inline constexpr Patch kTom{.decay = 0.3f, .sustain = 0, .release = 0.05f, .gain = 0.9f, .noise = 0.1f,
                            .sweep = 1.5f, .sweepTime = 0.08f, .pitched = false, .transpose = 7};
inline constexpr Patch kHeart{.wave = Wave::Triangle, .decay = 0.2f, .sustain = 0, .release = 0.03f, .gain = 1,
                              .cutoffHz = 500, .partialRatio = 2, .partial = 0.4f, .partialDecay = 0.1f,
                              .sweep = 1.5f, .sweepTime = 0.03f, .pitched = false, .transpose = 12};

// Effects.
inline constexpr Patch kBeep{.wave = Wave::Square, .attack = 0.002f, .decay = 0.05f, .sustain = 0.8f,
                             .release = 0.03f, .gain = 1, .cutoffHz = 4000};
inline constexpr Patch kChime{.attack = 0.002f, .decay = 0.4f, .sustain = 0.3f, .release = 0.15f, .gain = 1,
                              .partialRatio = 3, .partial = 0.35f, .partialDecay = 0.1f};
// 25 cents is wide enough to beat at about 6 Hz on a4, which makes the tone rough.
inline constexpr Patch kBuzz{.wave = Wave::Saw, .attack = 0.005f, .decay = 0.1f, .sustain = 0.9f, .release = 0.05f,
                             .gain = 1, .cutoffHz = 1800, .resonance = 1, .detuneCents = 25};
// The boss hit: a short knock with a mid-range body, and the slap on top.
inline constexpr Patch kKnock{.wave = Wave::Square, .attack = 0.001f, .decay = 0.3f, .sustain = 0,
                              .release = 0.03f, .gain = 1, .cutoffHz = 400, .cutoffEnv = 2500, .noise = 0.15f,
                              .sweep = 1.6f, .sweepTime = 0.05f, .pitched = false};
inline constexpr Patch kSmack{.wave = Wave::Noise, .attack = 0.001f, .decay = 0.07f, .sustain = 0, .release = 0.02f,
                              .gain = 0.8f, .filter = FilterMode::Band, .cutoffHz = 1800, .resonance = 0.9f,
                              .pitched = false};
// The bomb: a long burst, a falling growl in the middle range and crackle.
inline constexpr Patch kBlast{.wave = Wave::Noise, .attack = 0.002f, .decay = 1.0f, .sustain = 0, .release = 0.1f,
                              .gain = 1, .cutoffHz = 400, .cutoffEnv = 3000, .pitched = false};
// As the envelope falls the cutoff drops from 1800 towards 300 Hz, while the pitch slides down
// from 2.5 times the note over 0.25 s, so brightness and pitch sink together.
inline constexpr Patch kGrowl{.wave = Wave::Saw, .attack = 0.002f, .decay = 0.7f, .sustain = 0, .release = 0.1f,
                              .gain = 0.8f, .cutoffHz = 300, .cutoffEnv = 1500, .resonance = 1.2f, .detuneCents = 40,
                              .noise = 0.3f, .sweep = 2.5f, .sweepTime = 0.25f, .pitched = false};
inline constexpr Patch kCrackle{.wave = Wave::Noise, .attack = 0.01f, .decay = 0.8f, .sustain = 0, .release = 0.1f,
                                .gain = 0.6f, .filter = FilterMode::Band, .cutoffHz = 900, .resonance = 2,
                                .pitched = false};

// The bosses' own instruments, a colour for each fight.
// Boss 1, nasal and clipped: a reed through a formant, a plucked bass, stabbed chords.
inline constexpr Patch kReed{.wave = Wave::Square, .attack = 0.005f, .decay = 0.2f, .sustain = 0.7f, .release = 0.06f,
                             .gate = 0.85f, .gain = 0.8f, .filter = FilterMode::Band, .cutoffHz = 1500,
                             .cutoffKey = 0.5f, .resonance = 2.5f};
// The lowest pluckDamping of the plucked patches: the string dies away soonest, for a dry bass.
inline constexpr Patch kBassPluck{.wave = Wave::Pluck, .attack = 0.001f, .release = 0.05f, .gate = 0.8f, .gain = 1.2f,
                                  .cutoffHz = 1800, .pluckDamping = 0.99f, .transpose = 12};
inline constexpr Patch kStab{.wave = Wave::Square, .attack = 0.003f, .decay = 0.15f, .sustain = 0.3f,
                             .release = 0.08f, .gain = 0.35f, .filter = FilterMode::Band, .cutoffHz = 1200,
                             .resonance = 1.2f, .detuneCents = 6, .lowCutHz = 300};
// Boss 2, dark and heavy: low horns over an organ drone, toms, no cymbals.
inline constexpr Patch kHorn{.wave = Wave::Saw, .attack = 0.05f, .decay = 0.4f, .sustain = 0.8f, .release = 0.15f,
                             .gate = 0.95f, .gain = 0.6f, .cutoffHz = 500, .cutoffKey = 0.8f, .cutoffEnv = 500,
                             .detuneCents = 10};
// The partial at three times the note, an octave and a fifth up, hardly fades within 10 s, which
// gives the organ colour.
inline constexpr Patch kDrone{.attack = 0.3f, .decay = 1, .sustain = 0.9f, .release = 0.4f, .gain = 0.4f,
                              .partialRatio = 3, .partial = 0.3f, .partialDecay = 10, .lowCutHz = 120};
// Boss 3, bright and thin: a saw lead an octave up that bends, a glassy choir, open hats.
inline constexpr Patch kSawLead{.wave = Wave::Saw, .attack = 0.004f, .decay = 0.2f, .sustain = 0.7f, .release = 0.06f,
                                .gate = 0.9f, .gain = 0.45f, .cutoffHz = 3000, .cutoffKey = 2, .cutoffEnv = 2000,
                                .detuneCents = 5, .vibratoHz = 6, .vibratoSemitones = 0.15f, .vibratoDelay = 0.12f,
                                .transpose = 12};
// Transposed an octave, with a partial two octaves higher: a written a4 sounds at 880 and 3520 Hz.
inline constexpr Patch kGlass{.attack = 0.2f, .decay = 1, .sustain = 0.8f, .release = 0.4f, .gain = 0.3f,
                              .partialRatio = 4, .partial = 0.6f, .partialDecay = 10, .transpose = 12, .lowCutHz = 300};
// The highpass at 400 Hz works on top of the 200 Hz low cut. A written a1 (55 Hz) sounds at 110
// Hz, so its fourth harmonic, 440 Hz, is the first above the cutoff.
inline constexpr Patch kThinBass{.wave = Wave::Saw, .attack = 0.003f, .decay = 0.1f, .sustain = 0.4f, .release = 0.03f,
                                 .gate = 0.7f, .gain = 0.6f, .filter = FilterMode::High, .cutoffHz = 400,
                                 .transpose = 12, .lowCutHz = 200};
inline constexpr Patch kOpenHat{.wave = Wave::Noise, .attack = 0.001f, .decay = 0.25f, .sustain = 0, .release = 0.05f,
                                .gain = 0.4f, .filter = FilterMode::High, .cutoffHz = 6000, .pitched = false};

}  // namespace vh::synth::patches

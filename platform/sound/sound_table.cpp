#include "platform/sound/sound_table.hpp"

#include <array>

#include "platform/sound/patches.hpp"
#include "platform/sound/sound_names.hpp"

namespace vh::synth {

namespace {

using namespace patches;

// Drum parts several tunes share.
constexpr std::string_view kBackbeat = "r:4 c4:4 r:4 c4:4";
constexpr std::string_view kFourOnTheFloor = "[c2:4]4";
constexpr std::string_view kEighthHats = "[^c6:2 _c6:2]4";
// A tom fill in the last bar of an eight-bar loop, leading back to its start.
constexpr std::string_view kTomFill = "r:112 c3:2 c3:2 g2:2 g2:2 e2:2 e2:2 c2:4";

// Title: bright and lifting, C major, the tune climbing like a take-off.
constexpr std::array kAirplane = {
    Layer{&kLead,
          "e5:2 g5:2 c6:4 b5:2 g5:2 e5:4 | a5:4 g5:2 e5:2 c5:4 e5:4 | f5:2 a5:2 c6:4 a5:2 f5:2 a5:4 |"
          " g5:6 f5:2 e5:4 d5:4 | e5:2 g5:2 c6:4 d6:2 e6:2 d6:4 | c6:4 a5:4 e5:4 a5:4 |"
          " f5:2 g5:2 a5:2 c6:2 d6:4 c6:4 | b5:4 d6:4 g5:6 r:2",
          0.9f},
    Layer{&kPadSaw, "c4+e4+g4:16 a3+c4+e4:16 f3+a3+c4:16 g3+b3+d4:16", 0.7f},
    Layer{&kBassTri, "[c2:2 c3:2]4 [a1:2 a2:2]4 [f1:2 f2:2]4 [g1:2 g2:2]4"},
    Layer{&kKick, kFourOnTheFloor, 0.8f},
    Layer{&kSnare, kBackbeat, 0.7f},
    Layer{&kHat, kEighthHats},
    Layer{&kTom, kTomFill, 0.6f},
};

// New game and tutorials: something is on its way; D minor, a pulsing bass.
constexpr std::array kHereItComes = {
    Layer{&kPluck,
          "a4:3 a4:1 d5:4 c5:2 a4:2 f4:4 | g4:3 g4:1 bb4:4 a4:2 g4:2 d4:4 | e4:2 g4:2 c5:4 e5:4 d5:4 |"
          " c#5:4 e5:4 a4:8 | a4:2 d5:2 f5:4 e5:2 d5:2 a4:4 | bb4:2 d5:2 f5:4 g5:4 f5:4 |"
          " e5:2 c5:2 g4:4 e5:4 g5:4 | a5:4 g5:2 e5:2 c#5:8"},
    Layer{&kPadSaw, "d3+f3+a3:32 bb2+d3+f3:32 c3+e3+g3:32 a2+c#3+e3:32", 0.6f},
    Layer{&kBassSaw, "d2:2 d2:2 f2:2 d2:2 g2:2 d2:2 a2:2 g2:2"},
    Layer{&kKick, "c2:4 r:2 c2:2 r:4 c2:4", 0.8f},
    Layer{&kSnare, kBackbeat, 0.6f},
    Layer{&kHat, "[^c6:1 r:1]8", 0.8f},
};

// China: D major pentatonic on a plucked zither over a soft drone.
constexpr std::array kChina = {
    Layer{&kGuzheng,
          "a4:4 b4:2 a4:2 f#4:4 e4:4 | d4:2 e4:2 f#4:2 a4:2 b4:8 | d5:4 b4:2 a4:2 b4:2 a4:2 f#4:4 |"
          " e4:6 f#4:2 e4:2 d4:2 b3:4 | d4:2 f#4:2 a4:2 d5:2 e5:4 d5:2 b4:2 | a4:4 f#4:2 e4:2 d4:8"},
    Layer{&kGuzheng,
          "[d3:2 a3:2 d4:2 a3:2]2 [b2:2 f#3:2 b3:2 f#3:2]2 [e3:2 b3:2 e4:2 b3:2]2 [a2:2 e3:2 a3:2 e3:2]2"
          " [b2:2 f#3:2 b3:2 f#3:2]2 [d3:2 a3:2 d4:2 a3:2]2",
          0.5f},
    Layer{&kPadSine, "d3+a3:96", 0.6f},
    Layer{&kWood, "a5:4 r:2 a5:2 r:4 d6:4", 0.6f},
};

// The Philippines: a bright gong-chime tune over a big gong, drum and bamboo.
constexpr std::array kPhilippines = {
    Layer{&kKulintang,
          "g5:1 a5:1 b5:1 d6:2 b5:1 a5:2 g5:2 e5:2 g5:2 a5:2 | b5:2 d6:2 e6:2 d6:1 b5:1 a5:2 g5:2 a5:4 |"
          " d6:1 e6:1 d6:1 b5:1 a5:2 g5:2 a5:1 b5:1 a5:1 g5:1 e5:4 | g5:2 a5:2 b5:2 a5:2 g5:8 |"
          " g5:1 a5:1 b5:1 d6:2 b5:1 a5:2 g5:2 e5:2 g5:2 a5:2 | b5:2 d6:2 e6:2 d6:1 b5:1 a5:2 g5:2 a5:4 |"
          " d6:1 e6:1 d6:1 b5:1 a5:2 g5:2 a5:1 b5:1 a5:1 g5:1 e5:4 | d6:2 b5:2 a5:2 b5:2 g5:8"},
    Layer{&kAgung, "g2:16 d2:16", 0.9f},
    Layer{&kTom, "[c3:2 r:1 c3:1 r:2 c3:2]2", 0.6f},
    Layer{&kBamboo, "[r:2 d5:1 g5:1]4", 0.7f},
};

// Dubai: a flute in maqam bayati (the E a quarter tone flat) over darbuka
// in the maqsum rhythm and a plucked drone.
constexpr std::array kDubai = {
    Layer{&kFlute,
          "d5:4 e~5:2 f5:2 g5:6 f5:2 | e~5:2 f5:2 e~5:2 d5:2 c5:4 d5:4 | f5:2 g5:2 a5:4 bb5:2 a5:2 g5:4 |"
          " a5:6 g5:2 f5:2 e~5:2 d5:4 | g5:2 a5:2 bb5:2 c6:2 bb5:2 a5:2 g5:2 f5:2 | e~5:4 f5:2 e~5:2 d5:8"},
    Layer{&kOud, "d3:4 a2:2 d3:2 r:4 a2:4", 0.7f},
    Layer{&kPadSine, "d3+a3:96", 0.4f},
    Layer{&kDoum, "c2:8 c2:8", 0.9f},
    Layer{&kTek, "r:2 c5:4 c5:6 c5:4", 0.8f},
};

// The tunes the game starts a second in (at one bar line or another) begin
// with an intro exactly that long: a pickup into the loop.
constexpr std::array kHereItComesIntro = {
    Layer{&kBassSaw, "[d2:2]4"},
    Layer{&kSnare, "r:4 [c4:1]4", 0.6f},
};

// Walkthrough: an easy-going airport groove, F major, bell tune, offbeat chords.
constexpr std::array kWalkthrough = {
    Layer{&kBell,
          "c5:6 a4:2 f4:8 | d5:6 c5:2 a4:8 | bb4:4 d5:4 f5:4 d5:4 | e5:12 r:4 | c5:6 a4:2 f4:4 a4:4 |"
          " d5:4 f5:4 a5:8 | g5:4 f5:4 d5:4 bb4:4 | c5:12 r:4"},
    Layer{&kBell, "[r:2 f4+a4+c5:2]4 [r:2 d4+f4+a4:2]4 [r:2 d4+f4+bb4:2]4 [r:2 e4+g4+c5:2]4", 0.4f},
    Layer{&kBassTri, "f2:4 r:2 f2:2 c3:4 a2:4 | d2:4 r:2 d2:2 a2:4 f2:4 | bb1:4 r:2 bb1:2 f2:4 d2:4 |"
                     " c2:4 r:2 c2:2 g2:4 e2:4"},
    Layer{&kKick, "[c2:8]2", 0.8f},
    Layer{&kSnare, kBackbeat, 0.5f},
    Layer{&kHat, kEighthHats, 0.8f},
    Layer{&kTom, kTomFill, 0.5f},
};

constexpr std::array kWalkthroughIntro = {
    Layer{&kBell, "g4:4 bb4:4", 0.6f},
    Layer{&kBassTri, "c2:4 e2:4"},
};

// Conveyor: fast and mechanical, E minor, a running bass and clanking belts.
constexpr std::array kConveyor = {
    Layer{&kBassSaw, "[e2:1 e2:1 e3:1 e2:1]4 [c2:1 c2:1 c3:1 c2:1]4 [d2:1 d2:1 d3:1 d2:1]4 [b1:1 b1:1 b2:1 b1:1]4"},
    Layer{&kLead, "[e4:1 g4:1 b4:1 e5:1]4 [e4:1 g4:1 c5:1 e5:1]4 [d4:1 f#4:1 a4:1 d5:1]4 [d#4:1 f#4:1 b4:1 d#5:1]4",
          0.35f},
    Layer{&kBrass,
          "e5:4 r:4 g5:4 r:2 f#5:2 | e5:8 r:8 | c5:4 r:4 e5:4 r:2 d5:2 | b4:8 r:8 |"
          " g5:4 r:2 a5:2 b5:4 a5:2 g5:2 | f#5:8 e5:4 d5:4 | c5:4 e5:4 g5:4 c6:4 | b5:6 a5:2 f#5:4 d#5:4",
          0.6f},
    Layer{&kKick, kFourOnTheFloor, 0.9f},
    Layer{&kSnare, kBackbeat, 0.6f},
    Layer{&kHat, "[^c6:1 _c6:1 c6:1 _c6:1]4", 0.7f},
    Layer{&kClank, "r:14 g5:2", 0.8f},
    Layer{&kTom, kTomFill, 0.6f},
};

constexpr std::array kConveyorIntro = {
    Layer{&kSnare, "c4:3 c4:3 c4:1 c4:1 c4:1", 0.6f},
    Layer{&kBassSaw, "b1:9"},
};

// Handheld: the scanner at work, A minor, bleeps over a pulsing bass.
constexpr std::array kHandheld = {
    Layer{&kBassTri, "[a2:2]8 [f2:2]8 [g2:2]8 [e2:2]8"},
    Layer{&kBlip, "a5:2 r:4 e6:2 r:4 c6:2 r:2", 0.8f},
    Layer{&kPadSaw, "a3+c4+e4:16 f3+a3+c4:16 g3+b3+d4:16 e3+g#3+b3:16", 0.6f},
    Layer{&kPluck,
          "a4:4 c5:4 e5:4 c5:4 | a4:4 c5:4 f5:4 c5:4 | g4:4 b4:4 d5:4 b4:4 | g#4:4 b4:4 e5:8 |"
          " e5:4 d5:4 c5:4 b4:4 | a4:4 c5:4 f5:4 a5:4 | g5:4 f5:4 d5:4 b4:4 | b4:4 d5:4 e5:8",
          0.6f},
    Layer{&kKick, kFourOnTheFloor, 0.8f},
    Layer{&kSnare, kBackbeat, 0.5f},
    Layer{&kHat, "[r:2 c6:2]4", 0.8f},
};

constexpr std::array kHandheldIntro = {
    Layer{&kBlip, "e6:2 r:2 e6:2 r:2", 0.8f},
    Layer{&kBassTri, "e2:8"},
};

// Boss fights: driving and tense, each its own key, speed and instruments.
constexpr std::array kBoss1 = {
    Layer{&kBassPluck, "[c2:1 c2:1 c3:1 c2:1 c2:1 c3:1 c2:1 eb2:1]2 [ab1:1 ab1:1 ab2:1 ab1:1 ab1:1 ab2:1 ab1:1 c2:1]2"
                       " [f1:1 f1:1 f2:1 f1:1 f1:1 f2:1 f1:1 ab1:1]2 [g1:1 g1:1 g2:1 g1:1 g1:1 g2:1 g1:1 b1:1]2"},
    Layer{&kReed,
          "c5:2 r:2 c5:1 c5:1 r:2 eb5:2 d5:2 c5:2 b4:2 | ab4:2 r:2 ab4:1 ab4:1 r:2 c5:2 bb4:2 ab4:2 g4:2 |"
          " f4:2 r:2 f4:1 f4:1 r:2 ab4:2 g4:2 f4:2 eb4:2 | g4:2 r:2 g4:1 g4:1 r:2 b4:4 d5:4 |"
          " eb5:2 r:2 eb5:1 eb5:1 r:2 g5:2 f5:2 eb5:2 d5:2 | c5:2 r:2 c5:1 c5:1 r:2 eb5:2 d5:2 c5:2 bb4:2 |"
          " ab4:2 r:2 ab4:1 ab4:1 r:2 c5:2 bb4:2 ab4:2 g4:2 | g4:4 b4:4 d5:4 g5:4",
          0.8f},
    Layer{&kStab, "[r:2 c4+eb4+g4:2]4 [r:2 ab3+c4+eb4:2]4 [r:2 f3+ab3+c4:2]4 [r:2 g3+b3+d4:2]4", 0.8f},
    Layer{&kKick, "[c2:2 r:2 c2:2 c2:2]2", 0.8f},
    Layer{&kSnare, "r:4 c4:4 r:4 c4:2 c4:2", 0.6f},
    Layer{&kHat, "[c6:1 _c6:1]8", 0.7f},
};

constexpr std::array kBoss1Intro = {
    Layer{&kSnare, "[c4:1]8", 0.5f},
    Layer{&kBassPluck, "g1:8"},
};

// F# phrygian with tritones that will not settle.
constexpr std::array kBoss2 = {
    Layer{&kBassTri, "[f#1:2 f#2:1 f#1:1 g1:2 f#1:2]2 [d2:2 d3:1 d2:1 eb2:2 d2:2]2", 0.8f},
    Layer{&kHorn,
          "f#4:2 c5:2 f#4:2 c5:2 g4:4 f#4:4 | d4:2 g#4:2 d4:2 g#4:2 a4:4 g#4:4 |"
          " f#4:2 c5:2 f#4:2 c5:2 a4:4 g4:4 | d4:2 g#4:2 d4:2 g#4:2 g4:8 |"
          " b4:2 f5:2 b4:2 f5:2 c5:4 b4:4 | g4:2 c#5:2 g4:2 c#5:2 d5:4 c#5:4 | c5:4 b4:4 a4:4 g4:4 |"
          " f#4:4 g4:2 f#4:2 c5:8",
          1.2f},
    Layer{&kDrone, "f#3+c4:32 d3+g#3:32", 0.7f},
    Layer{&kTom, "[c3:2 c3:1 c3:1 r:2 g2:2]2", 0.7f},
    Layer{&kKick, kFourOnTheFloor, 0.8f},
};

constexpr std::array kBoss2Intro = {
    Layer{&kTom, "c3:3 c3:3 g2:3", 0.7f},
    Layer{&kDrone, "f#3+c4:9", 0.7f},
};

// A harmonic minor, fastest of the three.
constexpr std::array kBoss3 = {
    Layer{&kThinBass, "[a1:1 a2:1 a1:1 a2:1 e2:1 a1:1 f2:1 e2:1]2 [f1:1 f2:1 f1:1 f2:1 c2:1 f1:1 d2:1 c2:1]2"
                      " [d2:1 d3:1 d2:1 d3:1 a2:1 d2:1 f2:1 e2:1]2 [e1:1 e2:1 e1:1 e2:1 b1:1 e1:1 g#1:1 b1:1]2"},
    Layer{&kSawLead,
          "a4:1 b4:1 c5:1 d5:1 e5:2 f5:2 e5:2 d5:2 c5:2 b4:2 | f5:4 e5:2 d5:2 c5:4 b4:4 |"
          " d5:2 c5:2 b4:2 a4:2 g#4:4 b4:4 | e5:8 g#4:4 b4:4 |"
          " e5:2 f5:2 g#5:2 a5:2 b5:4 a5:2 g#5:2 | a5:4 g#5:2 f5:2 e5:4 d5:4 |"
          " c5:2 d5:2 e5:2 f5:2 e5:4 d5:2 b4:2 | a4:8 e5:4 a5:4",
          0.8f},
    Layer{&kGlass, "a3+c4+e4:16 f3+a3+c4:16 d3+f3+a3:16 e3+g#3+b3:16", 0.9f},
    Layer{&kKick, kFourOnTheFloor, 0.7f},
    Layer{&kSnare, "r:4 c4:4 r:4 c4:3 c4:1", 0.6f},
    Layer{&kHat, "[^c6:1 c6:1]8", 1.2f},
    Layer{&kOpenHat, "[r:2 c6:2]4", 1.4f},
};

constexpr std::array kBoss3Intro = {
    Layer{&kSnare, "c4:2 c4:2 c4:2 [c4:1]4", 0.6f},
    Layer{&kThinBass, "e1:10"},
    Layer{&kGlass, "e3+g#3+b3:10", 0.9f},
};

// Briefings before a fight: slow and serious, a heartbeat and a ticking clock.
// The game starts it at its second and third bar lines too, so nothing rings
// across them (the strings breathe in the first two bars): a loop started
// there would cut it off at every seam.
constexpr std::array kBossTutorial = {
    Layer{&kPluck, "a4:7 r:1 f4:4 e4:3 r:1 | d4:12 r:4 | bb4:8 a4:4 g4:4 | a4:12 r:4 | d5:4 c#5:4 bb4:4 a4:4 |"
                   " e4:12 r:4",
          0.8f},
    Layer{&kStrings, "[d3+f3+a3:5 r:3]2 d3+f3+a3:16 bb2+d3+g3:16 a2+c#3+e3:16 d3+f3+a3:16 a2+c#3+g3:16", 0.8f},
    Layer{&kHeart, "c2:2 c2:6"},
    Layer{&kWood, "[a6:4]4", 0.4f},
};

constexpr std::array kBossTutorialIntro = {
    Layer{&kHeart, "c2:2 c2:6"},
    Layer{&kStrings, "a2+c#3+e3:8", 0.8f},
};

// Ending: a fanfare, C major.
constexpr std::array kStageClear = {
    Layer{&kBrass,
          "c5:2 c5:2 c5:2 g5:10 | e5:2 e5:2 e5:2 c6:10 | a5:4 g5:4 f5:4 e5:4 | d5:8 g5:8 |"
          " c5:2 c5:2 c5:2 g5:10 | a5:2 b5:2 c6:4 e6:8 | d6:4 c6:4 b5:4 d6:4 | c6:12 r:4"},
    Layer{&kPadSaw, "c4+e4+g4:32 f3+a3+c4:16 g3+b3+d4:16 c4+e4+g4:16 f3+a3+c4:16 g3+b3+d4:16 c4+e4+g4:16", 0.6f},
    Layer{&kBassTri, "[c2:4 g2:4]4 [f2:4 c3:4]2 [g2:4 d3:4]2 [c2:4 g2:4]2 [f2:4 c3:4]2 [g2:4 d3:4]2 [c2:4 g2:4]2"},
    Layer{&kKick, kFourOnTheFloor, 0.8f},
    Layer{&kSnare, kBackbeat, 0.6f},
    Layer{&kCrash, "c6:64 r:64", 0.8f},
};

// Effects.
constexpr std::array kBeepLayers = {Layer{&kBeep, "a5:1"}};
constexpr std::array kCorrect = {Layer{&kChime, "e6:1 b6:4"}, Layer{&kChime, "e5:1 b5:4", 0.4f}};
constexpr std::array kBuzzer = {Layer{&kBuzz, "a3+bb3:3"}};
constexpr std::array kPunch = {Layer{&kKnock, "d4:2"}, Layer{&kSmack, "c4:1", 0.7f}};
constexpr std::array kBomb = {Layer{&kBlast, "c3:12"}, Layer{&kGrowl, "e3:10", 0.8f}, Layer{&kCrackle, "c5:10", 0.6f}};

constexpr std::array kSounds = {
    SoundDef{"airplane", SoundKind::Music, 128, 128, kAirplane},
    SoundDef{"hereitcomes", SoundKind::Music, 120, 128, kHereItComes, 8, kHereItComesIntro},
    SoundDef{"china_sound", SoundKind::Music, 92, 96, kChina},
    SoundDef{"manlalatik", SoundKind::Music, 132, 128, kPhilippines},
    SoundDef{"indian_flute", SoundKind::Music, 96, 96, kDubai},
    // Started 1000 ms in: the intro is 1000 ms, so 120, 135 and 150 bpm.
    SoundDef{"BG", SoundKind::Music, 120, 128, kWalkthrough, 8, kWalkthroughIntro},
    SoundDef{"excite_sfx", SoundKind::Music, 135, 128, kConveyor, 9, kConveyorIntro},
    SoundDef{"handheld_sfx", SoundKind::Music, 120, 128, kHandheld, 8, kHandheldIntro},
    SoundDef{"boss1_bgsound", SoundKind::Music, 120, 128, kBoss1, 8, kBoss1Intro},
    SoundDef{"boss2_bgsound", SoundKind::Music, 135, 128, kBoss2, 9, kBoss2Intro},
    SoundDef{"boss3_bgsound", SoundKind::Music, 150, 128, kBoss3, 10, kBoss3Intro},
    // Started 1000, 2000 or 3000 ms in: bars of 2/4 at 120 bpm, a second each.
    SoundDef{"boss_tutorial", SoundKind::Music, 120, 96, kBossTutorial, 8, kBossTutorialIntro, 8},
    SoundDef{"stage_clear", SoundKind::Music, 120, 128, kStageClear},
    SoundDef{"beep", SoundKind::Effect, 100, 0, kBeepLayers},
    SoundDef{"correct", SoundKind::Effect, 250, 0, kCorrect},
    SoundDef{"buzzer", SoundKind::Effect, 100, 0, kBuzzer},
    SoundDef{"punch", SoundKind::Effect, 120, 0, kPunch},
    SoundDef{"bomb_explode", SoundKind::Effect, 120, 0, kBomb},
};

}  // namespace

// The table makes exactly the sounds the game may name, in the same order.
constexpr bool namesFollowTheList() {
  if (kSounds.size() != kSoundNames.size()) return false;
  for (std::size_t i = 0; i < kSounds.size(); ++i) {
    if (kSounds[i].name != kSoundNames[i]) return false;
  }
  return true;
}
static_assert(namesFollowTheList());

std::span<const SoundDef> soundTable() { return kSounds; }

const SoundDef& soundDef(SoundId id) { return kSounds[soundIndex(id)]; }

const SoundDef* findSound(std::string_view name) {
  for (const SoundDef& s : kSounds) {
    if (s.name == name) return &s;
  }
  return nullptr;
}

}  // namespace vh::synth

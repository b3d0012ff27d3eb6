/*
 * Supplies the talking scenes around the stages: the tutor's step-by-step texts, the lists of
 * illegal items and the dialogue before a boss. Each kind is one class driven by a constant
 * definition, so scenes of a kind differ in data, not in code. A Tutorial leads to its item list,
 * whose go button picks the stage from play_country; a Briefing swaps the tutor's and the boss's
 * balloons and then opens the boss scene. The scenes hold references to their definitions, which
 * therefore have to outlive them.
 */
#include "screens/tutorials.hpp"

#include <array>

#include "data/game_database.hpp"
#include "platform/core/platform.hpp"
#include "play/scene.hpp"
#include "screens/link_screen.hpp"
#include "stages/countries.hpp"

namespace vh {

// Copies the text from left to right and puts the state's value in place of each placeholder. With
// the username "Sam", "Hello {username}!" gives its first 6 characters as they are, then "Sam"
// while i jumps from 6 to 16, then "!": "Hello Sam!". The scan moves on in the source text only,
// so an inserted value is not searched for placeholders itself.
std::string fillTutorText(std::string_view text, const GameState& state) {
  std::string out;
  for (std::size_t i = 0; i < text.size();) {
    if (text.substr(i).starts_with("{username}")) {
      out += state.username;
      // The step is the placeholder's length with its braces, 10 here and 14 below; it has to
      // change if the placeholder is renamed.
      i += 10;
    } else if (text.substr(i).starts_with("{play_country}")) {
      out += state.play_country;
      i += 14;
    } else {
      // Whatever does not start a known placeholder, a lone brace included, is copied one
      // character at a time.
      out += text[i++];
    }
  }
  return out;
}

namespace {

// ---- Stage tutorials ----------------------------------------------------

struct TutorialDef {
  std::string_view balloon, next, skip, back;  // back may be empty
  std::array<std::string_view, 3> texts;       // greeting, task, rules
  // Where skip leads at once, and next after the last text.
  SceneId itemList;
};

constexpr TutorialDef kTutorial1{
    .balloon = "tut_balloon",
    .next = "next_tut",
    .skip = "skip_tut1",
    .back = "go2_back",
    .texts = {"Hello {username}! You are currently in {play_country} and we will be helping each other to protect "
              "this country from evil!",
              "Your first task is to detect people who carries illegal items as they walkthrough the airport.",
              "You have three lives and 30 seconds to complete this stage! Here is a list to help you out."},
    .itemList = SceneId::IllegalItems};
constexpr TutorialDef kTutorial2{
    .balloon = "tut2_balloon",
    .next = "next_tut2",
    .skip = "skip_tut2",
    .back = "",
    .texts = {"Great job {username}! You did good in capturing those bad people but this is just the beginning.",
              "Your next task is to stop the baggages which carry illegal items while moving through the three "
              "conveyors.",
              "You have three lives and 30 seconds to complete this stage! This is the list to help you out. Good "
              "luck!"},
    .itemList = SceneId::IllegalItems2};
constexpr TutorialDef kTutorial3{
    .balloon = "tut3_balloon",
    .next = "next_tut3",
    .skip = "skip_tut3",
    .back = "",
    .texts = {"Wow {username}! You are almost there! One stage left and you will be able to face and defeat the "
              "boss of all these bad people!",
              "Your last task is to sort the handheld items as they pass through the airport x-ray scanner.",
              "You have three lives and 30 seconds to complete this stage! Take a look at this list again for it "
              "may help you. Good luck!"},
    .itemList = SceneId::IllegalItems3};

// The objects a tutorial needs, its back button where it has one.
constexpr std::array<std::string_view, 4> objectsOf(const TutorialDef& d) { return {d.balloon, d.next, d.skip, d.back}; }
constexpr auto kTutorial1Objects = objectsOf(kTutorial1);
// The array has a fixed size of four, so a tutorial without a back button keeps an empty name as
// its last entry.
constexpr auto kTutorial2Objects = objectsOf(kTutorial2);
constexpr auto kTutorial3Objects = objectsOf(kTutorial3);

// One balloon whose text is replaced at each click on next; step_ is the index of the text on
// show.
class Tutorial : public Scene {
 public:
  Tutorial(SceneHost& host, const TutorialDef& def) : Scene(host), def_(def) {}

  void setUp() override {
    play("hereitcomes", 1000, 10);
    step_ = 0;
    // The placeholders are filled when a text is shown, so the definitions stay constant and the
    // text has the name and country of that moment.
    setText(def_.balloon, fillTutorText(def_.texts[0], state()));
    // Neither next nor skip stops the sound: it plays on over the item list.
    onClick(def_.next, [this] {
      // The step is raised before the test: with three texts, the first two clicks show texts 1
      // and 2, and the third makes step_ 3 and goes to the item list.
      if (++step_ < def_.texts.size()) {
        setText(def_.balloon, fillTutorText(def_.texts[step_], state()));
      } else {
        go(def_.itemList);
      }
    });
    // Skip works from any step. The sound started above goes on until a button of the item list is
    // clicked, as those links stop all sounds.
    onClick(def_.skip, [this] { go(def_.itemList); });
    // A handler is attached only where the definition names a back button; this way out does stop
    // the sound, as the country page starts its own music.
    if (!def_.back.empty()) {
      onClick(def_.back, [this] {
        stopAllSounds();
        go(SceneId::CountrySelection);
      });
    }
  }

 private:
  const TutorialDef& def_;
  std::size_t step_ = 0;
};

// ---- Item lists ---------------------------------------------------------

SceneId walkthroughOf(const GameState& s) { return countryById(s.play_country).walkthrough; }
// Like its two neighbours, called by LinkScreen at the click and not when the table is built, so
// it sees the play_country that the country pages have stored by then.
SceneId conveyorOf(const GameState& s) { return countryById(s.play_country).conveyor; }
SceneId handheldOf(const GameState& s) { return countryById(s.play_country).handheld; }

// The go button leaves .to at its default, which LinkScreen ignores once toByState is set; the
// back button returns to the tutorial that leads to this list.
constexpr std::array kIllegalItemsLinks = {
    Link{.button = "btnGo", .toByState = walkthroughOf},
    Link{.button = "go3_back", .to = SceneId::Tutorial1},
};
constexpr std::array kIllegalItems2Links = {
    Link{.button = "btnGo_Con", .toByState = conveyorOf},
    Link{.button = "go4_back", .to = SceneId::Tutorial2},
};
constexpr std::array kIllegalItems3Links = {
    Link{.button = "btnGo_Hand", .toByState = handheldOf},
    Link{.button = "go5_back", .to = SceneId::Tutorial3},
};
// In arcade mode the same button name leads to one fixed scene, whatever the country, and there is
// no way back to a tutorial.
constexpr std::array kIllegalItemsArcadeLinks = {
    Link{.button = "btnGo", .to = SceneId::Arcade},
};

// No sound is named, so entering a list starts nothing over what the tutorial is playing.
constexpr LinkScreenDef kIllegalItems{.links = kIllegalItemsLinks};
constexpr LinkScreenDef kIllegalItems2{.links = kIllegalItems2Links};
constexpr LinkScreenDef kIllegalItems3{.links = kIllegalItems3Links};
constexpr LinkScreenDef kIllegalItemsArcade{.links = kIllegalItemsArcadeLinks};

constexpr auto kIllegalItemsObjects = buttonsOf(kIllegalItemsLinks);
constexpr auto kIllegalItems2Objects = buttonsOf(kIllegalItems2Links);
constexpr auto kIllegalItems3Objects = buttonsOf(kIllegalItems3Links);
constexpr auto kIllegalItemsArcadeObjects = buttonsOf(kIllegalItemsArcadeLinks);

// ---- Boss briefings -----------------------------------------------------

struct BriefingDef {
  // Passed to play() unchanged when the briefing opens.
  int musicOffsetMs, musicLoops;
  std::string_view tutorBalloon, tutorText, tutorNext;
  std::string_view bossBalloon, bossText, bossNext;
  SceneId boss;
};

// The three briefings say the same words; they differ in their objects, the boss scene they open
// and the music numbers: 1000 and 100 here, then 2000 and 200, then 3000 and 300.
constexpr BriefingDef kTutorial4{.musicOffsetMs = 1000, .musicLoops = 100,
                                 .tutorBalloon = "tutorballoon", .tutorText = "tut4_tutballoon",
                                 .tutorNext = "next_tut4", .bossBalloon = "b1_balloon",
                                 .bossText = "tut4_bossballoon", .bossNext = "next_bossballoon", .boss = SceneId::Boss};
constexpr BriefingDef kTutorial5{.musicOffsetMs = 2000, .musicLoops = 200,
                                 .tutorBalloon = "tutorballoon2", .tutorText = "tut5_tutballoon",
                                 .tutorNext = "next_tut5", .bossBalloon = "b2_balloon",
                                 .bossText = "tut5_bossballoon", .bossNext = "next_boss2balloon", .boss = SceneId::Boss2};
constexpr BriefingDef kTutorial6{.musicOffsetMs = 3000, .musicLoops = 300,
                                 .tutorBalloon = "tutorballoon3", .tutorText = "tut6_tutballoon",
                                 .tutorNext = "next_tut6", .bossBalloon = "b3_balloon",
                                 .bossText = "tut6_bossballoon", .bossNext = "next_boss3balloon", .boss = SceneId::Boss3};

constexpr std::array<std::string_view, 6> objectsOf(const BriefingDef& d) {
  return {d.tutorBalloon, d.tutorText, d.tutorNext, d.bossBalloon, d.bossText, d.bossNext};
}
constexpr auto kTutorial4Objects = objectsOf(kTutorial4);
constexpr auto kTutorial5Objects = objectsOf(kTutorial5);
constexpr auto kTutorial6Objects = objectsOf(kTutorial6);

// The three speeches in the order they are heard: this warning from setUp(), the taunt from
// bossSpeaks(), the instructions from tutorInstructs().
constexpr const char* kTutorWarning =
    "THE BOSS IS HERE AND HE BROUGHT BOMBS WITH HIM! WE NEED TO PREVENT THOSE BOMBS FROM EXPLODING AND KILL THE "
    "BOSS AT ONCE!";
constexpr const char* kBossTaunt = "YOU CANNOT STOP ME! WE WILL ALL DIE HERE TOGETHER! NOW!!!! BWAHAHAHAHA!";
constexpr const char* kTutorInstructions =
    "DEFEAT THE BOSS BY RAPIDLY CLICKING ON HIM AS HE MOVES AROUND THE SCREEN. TAP ON THOSE BOMBS BEFORE THEY "
    "EXPLODE. GOOD LUCK!";

// A dialogue in three steps, each entered by the click handler the step before has set: the tutor
// warns, the boss taunts, the tutor instructs. There is no step counter; which handler is attached
// tells where the dialogue stands, so each step must set the next one's.
class Briefing : public Scene {
 public:
  Briefing(SceneHost& host, const BriefingDef& def) : Scene(host), def_(def) {}

  void setUp() override {
    play("boss_tutorial", def_.musicOffsetMs, def_.musicLoops);
    show(def_.tutorBalloon);
    // The boss's balloon and button wait for bossSpeaks(), which shows them.
    hide(def_.bossBalloon);
    hide(def_.bossNext);
    setText(def_.tutorText, kTutorWarning);
    onClick(def_.tutorNext, [this] { bossSpeaks(); });
  }

 private:
  void bossSpeaks() {
    // The tutor's next button serves two steps: its first handler gives way to nullptr here, and
    // tutorInstructs() attaches the one that opens the boss scene.
    onClick(def_.tutorNext, nullptr);
    hide(def_.tutorNext);
    // A balloon and its words are separate objects. The words are never hidden here, only set to
    // an empty text, so hiding the balloon alone would leave them standing.
    setText(def_.tutorText, "");
    hide(def_.tutorBalloon);
    show(def_.bossBalloon);
    setText(def_.bossText, kBossTaunt);
    show(def_.bossNext);
    onClick(def_.bossNext, [this] { tutorInstructs(); });
  }

  void tutorInstructs() {
    show(def_.tutorBalloon);
    hide(def_.bossBalloon);
    setText(def_.bossText, "");
    hide(def_.bossNext);
    // Hidden by bossSpeaks(), so it has to be shown again or the dialogue could not go on.
    show(def_.tutorNext);
    setText(def_.tutorText, kTutorInstructions);
    onClick(def_.tutorNext, [this] {
      // The music started in setUp() plays through all three speeches and ends only here.
      stopAllSounds();
      go(def_.boss);
    });
  }

  const BriefingDef& def_;
};

}  // namespace

// Each factory pairs a scene class with a definition at namespace scope, so the reference the
// scene keeps stays valid for as long as the scene lives.
std::unique_ptr<Scene> makeTutorial1(SceneHost& host) { return std::make_unique<Tutorial>(host, kTutorial1); }
std::unique_ptr<Scene> makeTutorial2(SceneHost& host) { return std::make_unique<Tutorial>(host, kTutorial2); }
std::unique_ptr<Scene> makeTutorial3(SceneHost& host) { return std::make_unique<Tutorial>(host, kTutorial3); }
// The item lists need no class of their own: LinkScreen does all they do, from their tables.
std::unique_ptr<Scene> makeIllegalItems(SceneHost& host) { return std::make_unique<LinkScreen>(host, kIllegalItems); }
std::unique_ptr<Scene> makeIllegalItems2(SceneHost& host) { return std::make_unique<LinkScreen>(host, kIllegalItems2); }
std::unique_ptr<Scene> makeIllegalItems3(SceneHost& host) { return std::make_unique<LinkScreen>(host, kIllegalItems3); }
std::unique_ptr<Scene> makeIllegalItemsArcade(SceneHost& host) {
  return std::make_unique<LinkScreen>(host, kIllegalItemsArcade);
}
std::unique_ptr<Scene> makeTutorial4(SceneHost& host) { return std::make_unique<Briefing>(host, kTutorial4); }
std::unique_ptr<Scene> makeTutorial5(SceneHost& host) { return std::make_unique<Briefing>(host, kTutorial5); }
std::unique_ptr<Scene> makeTutorial6(SceneHost& host) { return std::make_unique<Briefing>(host, kTutorial6); }

// These spans own nothing; they view constant arrays that last for the whole program, so a caller
// may keep them.
std::span<const std::string_view> tutorial1Objects() { return kTutorial1Objects; }
std::span<const std::string_view> tutorial2Objects() { return kTutorial2Objects; }
std::span<const std::string_view> tutorial3Objects() { return kTutorial3Objects; }
std::span<const std::string_view> illegalItemsObjects() { return kIllegalItemsObjects; }
std::span<const std::string_view> illegalItems2Objects() { return kIllegalItems2Objects; }
std::span<const std::string_view> illegalItems3Objects() { return kIllegalItems3Objects; }
std::span<const std::string_view> illegalItemsArcadeObjects() { return kIllegalItemsArcadeObjects; }
std::span<const std::string_view> tutorial4Objects() { return kTutorial4Objects; }
std::span<const std::string_view> tutorial5Objects() { return kTutorial5Objects; }
std::span<const std::string_view> tutorial6Objects() { return kTutorial6Objects; }

}  // namespace vh

/*
 * Hand-built SDL events go in, and the input records that come out are checked. The first tests
 * call the pointer translator directly, with no window, so the order of calls on one translator is
 * what matters: it remembers who holds the pointer, the recent press and where the mouse was. The
 * letterbox tests open a window on SDL's dummy driver and send events through SDL's queue, to
 * check the way from window positions back to stage positions. The typing tests turn key and text
 * events into records and follow them through the input dispatcher into a text field.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include <vector>

#include "platform/core/display_list.hpp"
#include "platform/core/input.hpp"
#include "platform/core/screen_fit.hpp"
#include "platform/sdl/sdl_input.hpp"

namespace vh {
namespace {

using Kind = InputRecord::Kind;

// Positions are fractions of the window, 0 to 1, as SDL reports touches. The default touch id
// stands for an ordinary touch device; what matters is that it differs from SDL_MOUSE_TOUCHID,
// which marks a finger SDL made up from the mouse.
SDL_Event fingerEvent(Uint32 type, Uint32 at, float nx, float ny, SDL_FingerID finger = 1, SDL_TouchID touch = 7) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.timestamp = at;
  e.tfinger.touchId = touch;
  e.tfinger.fingerId = finger;
  e.tfinger.x = nx;
  e.tfinger.y = ny;
  return e;
}

// Positions are whole pixels here, unlike a finger's fractions. The window id stays 0, and the
// tests without a window expect x and y back unchanged as stage pixels.
SDL_Event mouseButton(Uint32 type, Uint32 at, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
  SDL_Event e{};
  e.type = type;
  e.button.timestamp = at;
  e.button.which = which;
  e.button.button = button;
  e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
  e.button.x = x;
  e.button.y = y;
  return e;
}

SDL_Event mouseMotion(Uint32 at, int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.timestamp = at;
  e.motion.which = which;
  e.motion.x = x;
  e.motion.y = y;
  return e;
}

// A positive y means turned away from the player in SDL's normal direction. The whole and the
// precise amount are set alike, so the result doesn't depend on which of them is read.
SDL_Event wheelEvent(Uint32 at, int y, Uint32 direction = SDL_MOUSEWHEEL_NORMAL, Uint32 which = 0) {
  SDL_Event e{};
  e.type = SDL_MOUSEWHEEL;
  e.wheel.timestamp = at;
  e.wheel.which = which;
  e.wheel.y = y;
  e.wheel.preciseY = static_cast<float>(y);
  e.wheel.direction = direction;
  e.wheel.mouseX = 999;  // window pixels: must not be taken as stage pixels
  e.wheel.mouseY = 999;
  return e;
}

::testing::AssertionResult isRecord(const std::optional<InputRecord>& r, Kind kind, double x, double y) {
  // Comes first because the checks below look inside the optional.
  if (!r) return ::testing::AssertionFailure() << "no record";
  if (r->kind != kind) return ::testing::AssertionFailure() << "kind " << static_cast<int>(r->kind);
  // One stage pixel of slack on each axis takes up float fractions and whole window pixels: a
  // finger at 0.1 of the width is at 102.4, which no mouse pixel could hit exactly.
  if (std::abs(r->x - x) > 1.0 || std::abs(r->y - y) > 1.0)
    return ::testing::AssertionFailure() << "at " << r->x << "," << r->y;
  return ::testing::AssertionSuccess();
}

// The stage is 1024 by 600, so a fraction is multiplied by the stage's size on its axis: 0.25 of
// the height would be 150, and 1.0 gives the far edge itself, 1024 or 600, not the last pixel
// before it.
TEST(StagePointFromTouch, SpansTheStage) {
  EXPECT_DOUBLE_EQ(stagePointFromTouch(0.0f, 0.0f).x, 0.0);
  EXPECT_DOUBLE_EQ(stagePointFromTouch(0.5f, 0.5f).x, 512.0);
  EXPECT_DOUBLE_EQ(stagePointFromTouch(0.5f, 0.5f).y, 300.0);
  EXPECT_DOUBLE_EQ(stagePointFromTouch(1.0f, 1.0f).x, 1024.0);
  EXPECT_DOUBLE_EQ(stagePointFromTouch(0.25f, 1.0f).y, 600.0);
}

TEST(PointerTranslator, FingerBecomesPressMoveRelease) {
  PointerTranslator t;
  EXPECT_TRUE(isRecord(t.translate(fingerEvent(SDL_FINGERDOWN, 100, 0.5f, 0.5f)), Kind::Press, 512, 300));
  EXPECT_TRUE(isRecord(t.translate(fingerEvent(SDL_FINGERMOTION, 120, 0.25f, 0.5f)), Kind::Move, 256, 300));
  EXPECT_TRUE(isRecord(t.translate(fingerEvent(SDL_FINGERUP, 140, 0.25f, 0.25f)), Kind::Release, 256, 150));
}

TEST(PointerTranslator, OnlyTheFirstFingerDrivesThePointer) {
  PointerTranslator t;
  ASSERT_TRUE(t.translate(fingerEvent(SDL_FINGERDOWN, 100, 0.5f, 0.5f, 1)));
  EXPECT_FALSE(t.translate(fingerEvent(SDL_FINGERDOWN, 900, 0.1f, 0.1f, 2)));
  EXPECT_FALSE(t.translate(fingerEvent(SDL_FINGERMOTION, 910, 0.2f, 0.1f, 2)));
  EXPECT_FALSE(t.translate(fingerEvent(SDL_FINGERUP, 920, 0.2f, 0.1f, 2)));
  // The first finger is still down, and that alone must refuse this click: it comes 1900 ms after
  // the touch and far from it, so it can't pass for the touch's echo.
  EXPECT_FALSE(t.translate(mouseButton(SDL_MOUSEBUTTONDOWN, 2000, 10, 10)));
  EXPECT_TRUE(isRecord(t.translate(fingerEvent(SDL_FINGERUP, 2100, 0.5f, 0.5f, 1)), Kind::Release, 512, 300));
  // Free again.
  EXPECT_TRUE(isRecord(t.translate(fingerEvent(SDL_FINGERDOWN, 3000, 0.1f, 0.1f, 2)), Kind::Press, 102.4, 60));
}

TEST(PointerTranslator, LeftButtonDrivesThePointerAndThereIsNoHover) {
  PointerTranslator t;
  // With no button held a motion gives no record; the same event at 40 ms, with the left button
  // down, gives a Move.
  EXPECT_FALSE(t.translate(mouseMotion(10, 40, 40)));
  EXPECT_FALSE(t.translate(mouseButton(SDL_MOUSEBUTTONDOWN, 20, 40, 40, SDL_BUTTON_RIGHT)));
  EXPECT_TRUE(isRecord(t.translate(mouseButton(SDL_MOUSEBUTTONDOWN, 30, 40, 40)), Kind::Press, 40, 40));
  EXPECT_TRUE(isRecord(t.translate(mouseMotion(40, 50, 45)), Kind::Move, 50, 45));
  // Letting go of the right button must not end the press the left one began, or the release at 50
  // ms would have nothing to end.
  EXPECT_FALSE(t.translate(mouseButton(SDL_MOUSEBUTTONUP, 45, 50, 45, SDL_BUTTON_RIGHT)));
  EXPECT_TRUE(isRecord(t.translate(mouseButton(SDL_MOUSEBUTTONUP, 50, 60, 45)), Kind::Release, 60, 45));
  EXPECT_FALSE(t.translate(mouseMotion(60, 70, 70)));
}

// SDL can copy touches to mouse events and the mouse to finger events. Either copy would report
// one press twice, so both are told by their special ids, even when nothing else holds the
// pointer.
TEST(PointerTranslator, SdlsMouseCopiesOfTouchesAreIgnored) {
  PointerTranslator t;
  EXPECT_FALSE(t.translate(mouseButton(SDL_MOUSEBUTTONDOWN, 10, 40, 40, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID)));
  EXPECT_FALSE(t.translate(mouseMotion(20, 40, 40, SDL_TOUCH_MOUSEID)));
  EXPECT_FALSE(t.translate(mouseButton(SDL_MOUSEBUTTONUP, 30, 40, 40, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID)));
  EXPECT_FALSE(t.translate(fingerEvent(SDL_FINGERDOWN, 40, 0.5f, 0.5f, 1, SDL_MOUSE_TOUCHID)));
}

TEST(PointerTranslator, MouseEchoOfATouchIsDroppedWithItsMotionAndRelease) {
  PointerTranslator t;
  EXPECT_TRUE(isRecord(t.translate(fingerEvent(SDL_FINGERDOWN, 1000, 0.5f, 0.5f)), Kind::Press, 512, 300));
  EXPECT_TRUE(isRecord(t.translate(fingerEvent(SDL_FINGERUP, 1050, 0.5f, 0.5f)), Kind::Release, 512, 300));
  // The touch screen's emulated click arrives after the finger is already up.
  EXPECT_FALSE(t.translate(mouseButton(SDL_MOUSEBUTTONDOWN, 1100, 515, 305)));
  // The dropped press has to take these along: a Move or Release without a Press before it would
  // reach the game as half a click.
  EXPECT_FALSE(t.translate(mouseMotion(1110, 520, 305)));
  EXPECT_FALSE(t.translate(mouseButton(SDL_MOUSEBUTTONUP, 1120, 520, 305)));
  // A real click later on still counts.
  EXPECT_TRUE(isRecord(t.translate(mouseButton(SDL_MOUSEBUTTONDOWN, 1600, 515, 305)), Kind::Press, 515, 305));
}

TEST(PointerTranslator, FingerAfterItsOwnEmulatedClickIsDropped) {
  PointerTranslator t;
  EXPECT_TRUE(isRecord(t.translate(mouseButton(SDL_MOUSEBUTTONDOWN, 1000, 512, 300)), Kind::Press, 512, 300));
  // Dropped while the mouse holds the pointer, and the finger's release must not end the mouse's
  // press either: the Release comes from the button at 1060.
  EXPECT_FALSE(t.translate(fingerEvent(SDL_FINGERDOWN, 1010, 0.5f, 0.5f)));
  EXPECT_FALSE(t.translate(fingerEvent(SDL_FINGERUP, 1050, 0.5f, 0.5f)));
  EXPECT_TRUE(isRecord(t.translate(mouseButton(SDL_MOUSEBUTTONUP, 1060, 512, 300)), Kind::Release, 512, 300));
  // Let go quickly and then the finger: still one touch, reported once.
  EXPECT_TRUE(t.translate(mouseButton(SDL_MOUSEBUTTONDOWN, 5000, 100, 100)));
  EXPECT_TRUE(t.translate(mouseButton(SDL_MOUSEBUTTONUP, 5010, 100, 100)));
  // Nothing holds the pointer now, so this is dropped for being close to the last click in time
  // and place: 10 ms after its release, and the fractions give stage point 100,100 again.
  EXPECT_FALSE(t.translate(fingerEvent(SDL_FINGERDOWN, 5020, 100.0f / 1024, 100.0f / 600)));
}

TEST(PointerTranslator, ClickFarFromARecentTouchIsItsOwnPress) {
  PointerTranslator t;
  ASSERT_TRUE(t.translate(fingerEvent(SDL_FINGERDOWN, 1000, 0.5f, 0.5f)));
  ASSERT_TRUE(t.translate(fingerEvent(SDL_FINGERUP, 1050, 0.5f, 0.5f)));
  // As soon after the release as the echo in the test above, 50 ms, but 388 pixels across and 220
  // up from it. Nearness in time alone must not swallow a click.
  EXPECT_TRUE(isRecord(t.translate(mouseButton(SDL_MOUSEBUTTONDOWN, 1100, 900, 80)), Kind::Press, 900, 80));
}

// Steps are the wheel's y with its sign turned round, and a flipped direction turns it once more:
// y -2 normal gives 2 steps, y -3 flipped gives -3.
TEST(PointerTranslator, WheelStepsGoTowardsLaterRowsWhenTurnedTowardsThePlayer) {
  struct Case {
    const char* what;
    int y;
    Uint32 direction;
    int steps;  // 0: no record
  };
  const Case cases[] = {
      {"away from the player", 1, SDL_MOUSEWHEEL_NORMAL, -1},
      {"towards the player, two notches", -2, SDL_MOUSEWHEEL_NORMAL, 2},
      {"natural scrolling away", 1, SDL_MOUSEWHEEL_FLIPPED, 1},
      {"natural scrolling towards", -3, SDL_MOUSEWHEEL_FLIPPED, -3},
      {"sideways only", 0, SDL_MOUSEWHEEL_NORMAL, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh translator for each case, so the remembered mouse position can't come from the case
    // before.
    PointerTranslator t;
    EXPECT_FALSE(t.translate(mouseMotion(10, 300, 250)));  // hover: no record, but remembered
    const std::optional<InputRecord> r = t.translate(wheelEvent(20, c.y, c.direction));
    if (c.steps == 0) {
      EXPECT_FALSE(r);
      continue;
    }
    // Must stop the test on failure: the next line reads the record without another check.
    ASSERT_TRUE(isRecord(r, Kind::Wheel, 300, 250));
    EXPECT_EQ(r->steps, c.steps);
  }
}

TEST(PointerTranslator, WheelGoesWhereTheMouseLastWasAndNeedsAMouse) {
  PointerTranslator t;
  EXPECT_FALSE(t.translate(wheelEvent(10, -1))) << "no mouse seen yet: nowhere to aim";
  EXPECT_FALSE(t.translate(mouseMotion(20, 40, 40, SDL_TOUCH_MOUSEID)));
  EXPECT_FALSE(t.translate(wheelEvent(30, -1))) << "a touch's mouse copy is not the mouse";
  // A button press tells where the mouse is as well as a motion does: the wheel after it aims at
  // 100,120, and not at the 999,999 the wheel event itself carries.
  ASSERT_TRUE(t.translate(mouseButton(SDL_MOUSEBUTTONDOWN, 40, 100, 120)));
  EXPECT_TRUE(isRecord(t.translate(wheelEvent(50, -1)), Kind::Wheel, 100, 120));
  EXPECT_TRUE(isRecord(t.translate(mouseMotion(60, 130, 140)), Kind::Move, 130, 140));
  EXPECT_TRUE(isRecord(t.translate(wheelEvent(70, -1)), Kind::Wheel, 130, 140));
  EXPECT_FALSE(t.translate(wheelEvent(80, -1, SDL_MOUSEWHEEL_NORMAL, SDL_TOUCH_MOUSEID)));
}

TEST(PointerTranslator, ResetLetsANewPressThrough) {
  PointerTranslator t;
  ASSERT_TRUE(t.translate(fingerEvent(SDL_FINGERDOWN, 1000, 0.5f, 0.5f)));
  // Without this the first finger would still hold the pointer, and the click below would be
  // refused however late it came.
  t.reset();  // the finger's release was lost while the app was away
  EXPECT_TRUE(isRecord(t.translate(mouseButton(SDL_MOUSEBUTTONDOWN, 9000, 10, 10)), Kind::Press, 10, 10));
}

// The translator maps window positions through the stage's fit in the
// window, as the renderer draws it (SDL's logical size is not used: its
// viewport would keep the backdrops' bleed off the screen).
class LetterboxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The driver is chosen when video starts, so the hint goes before SDL_Init. The override
    // priority makes it win over a driver set in the environment.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
  }
  // Runs also when SetUp or open stopped half way, hence the null checks. The renderer goes before
  // the window it draws to, and both before SDL_Quit.
  void TearDown() override {
    if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
    if (window_ != nullptr) SDL_DestroyWindow(window_);
    SDL_Quit();
  }
  // Doesn't close a window opened earlier: a test that opens several destroys each one first. A
  // failed check here returns from this helper only, not from the test that called it.
  void open(int w, int h) {
    window_ = SDL_CreateWindow("letterbox", 0, 0, w, h, 0);
    ASSERT_NE(window_, nullptr) << SDL_GetError();
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    ASSERT_NE(renderer_, nullptr) << SDL_GetError();
    SDL_Event e;
    // Throws away what making the window put on the queue, so that through() starts with an empty
    // one.
    while (SDL_PollEvent(&e) != 0) {
    }
  }
  // Pushes an event through SDL's queue (and its renderer's mapping) and
  // translates what comes out.
  std::vector<InputRecord> through(std::vector<SDL_Event> events) {
    for (SDL_Event& e : events) {
      // Only buttons and fingers get the window's id here; a test that sends motion or wheel
      // events sets it on them itself.
      if (e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEBUTTONUP) e.button.windowID = SDL_GetWindowID(window_);
      if (e.type >= SDL_FINGERDOWN && e.type <= SDL_FINGERMOTION) e.tfinger.windowID = SDL_GetWindowID(window_);
      // SDL_PushEvent stamps the event with the current tick, so the times given to the builders
      // don't reach the translator this way. The tests keep their clicks far from the touch before
      // them, so that place tells the two apart.
      SDL_PushEvent(&e);
    }
    std::vector<InputRecord> out;
    SDL_Event e;
    while (SDL_PollEvent(&e) != 0) {
      if (auto r = translator_.translate(e)) out.push_back(*r);
    }
    return out;
  }

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  // Kept from one through() to the next, so each batch with a press also ends it; otherwise the
  // next batch would find the pointer held.
  PointerTranslator translator_;
};

TEST_F(LetterboxTest, WideWindowFingerAndMouseLandOnTheStage) {
  open(1200, 600);  // bars of 88 px left and right
  // The stage is drawn at scale 1, with (1200 - 1024) / 2 = 88 pixels beside it. The finger is at
  // window pixel 344, less 88 is 256; 0.25 of 600 is 150.
  const auto finger = through({fingerEvent(SDL_FINGERDOWN, 100, (88.0f + 256.0f) / 1200.0f, 0.25f),
                               fingerEvent(SDL_FINGERUP, 110, 0.5f, 0.5f)});
  ASSERT_EQ(finger.size(), 2u);
  EXPECT_TRUE(isRecord(finger[0], Kind::Press, 256, 150));
  EXPECT_TRUE(isRecord(finger[1], Kind::Release, 512, 300));
  const auto mouse = through({mouseButton(SDL_MOUSEBUTTONDOWN, 5000, 88 + 768, 450),
                              mouseButton(SDL_MOUSEBUTTONUP, 5010, 88 + 768, 450)});
  ASSERT_EQ(mouse.size(), 2u);
  EXPECT_TRUE(isRecord(mouse[0], Kind::Press, 768, 450));
}

TEST_F(LetterboxTest, WheelLandsOnTheStageWhereTheMouseIs) {
  open(1200, 600);  // bars of 88 px left and right
  SDL_Event motion = mouseMotion(100, 88 + 512, 300);
  motion.motion.windowID = SDL_GetWindowID(window_);
  SDL_Event wheel = wheelEvent(110, -1);
  wheel.wheel.windowID = SDL_GetWindowID(window_);
  // Real window pixels this time, agreeing with the motion before: 600 less the bar of 88 is 512
  // on the stage.
  wheel.wheel.mouseX = 88 + 512;
  wheel.wheel.mouseY = 300;
  const auto records = through({motion, wheel});
  // Two events but one record: the motion is a hover, which only moves the place the wheel aims
  // at.
  ASSERT_EQ(records.size(), 1u);
  EXPECT_TRUE(isRecord(records[0], Kind::Wheel, 512, 300));
  EXPECT_EQ(records[0].steps, 1);
}

TEST_F(LetterboxTest, TallScaledWindowFingerAndMouseLandOnTheStage) {
  open(512, 500);  // scale 0.5: stage 512 x 300 with bars of 100 px above and below
  // The finger is at pixel 128,175. Less the bar that is 128,75, and divided by the scale of 0.5
  // it is stage point 256,150.
  const auto finger = through({fingerEvent(SDL_FINGERDOWN, 100, 0.25f, (100.0f + 75.0f) / 500.0f),
                               fingerEvent(SDL_FINGERUP, 110, 0.25f, 0.5f)});
  ASSERT_EQ(finger.size(), 2u);
  EXPECT_TRUE(isRecord(finger[0], Kind::Press, 256, 150));
  const auto mouse = through({mouseButton(SDL_MOUSEBUTTONDOWN, 5000, 384, 100 + 225),
                              mouseButton(SDL_MOUSEBUTTONUP, 5010, 384, 100 + 225)});
  ASSERT_EQ(mouse.size(), 2u);
  EXPECT_TRUE(isRecord(mouse[0], Kind::Press, 768, 450));
}

// Screens of every shape the backdrops bleed to: a finger and the mouse at a
// stage point's pixel land on that stage point, as the renderer drew it there.
TEST_F(LetterboxTest, EveryScreenShapeMapsBackThroughTheStagesFit) {
  struct Shape {
    int w, h;
  };
  for (const Shape s : {Shape{1950, 900}, Shape{915, 412}, Shape{1024, 768}, Shape{1400, 600}, Shape{1280, 720}}) {
    SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h));
    open(s.w, s.h);
    const ScreenFit fit = fitStage(s.w, s.h);
    // Goes from the stage to the window with the fit itself, so the test asks whether the
    // translator undoes that fit, whatever bars or scale a shape gets.
    const float px = static_cast<float>(fit.x + 256 * fit.scale), py = static_cast<float>(fit.y + 150 * fit.scale);
    const auto finger = through({fingerEvent(SDL_FINGERDOWN, 100, px / static_cast<float>(s.w), py / static_cast<float>(s.h)),
                                 fingerEvent(SDL_FINGERUP, 110, 0.0f, 0.0f)});
    ASSERT_EQ(finger.size(), 2u);
    EXPECT_NEAR(finger[0].x, 256, 0.5);
    EXPECT_NEAR(finger[0].y, 150, 0.5);
    // A touch at the screen's corner, on the bleed round the stage, lands on the stage's.
    EXPECT_TRUE(isRecord(finger[1], Kind::Release, 0, 0));
    const int mx = static_cast<int>(std::lround(fit.x + 768 * fit.scale));
    const int my = static_cast<int>(std::lround(fit.y + 450 * fit.scale));
    const auto mouse = through({mouseButton(SDL_MOUSEBUTTONDOWN, 5000, mx, my), mouseButton(SDL_MOUSEBUTTONUP, 5010, mx, my)});
    ASSERT_EQ(mouse.size(), 2u);
    // Wider than the finger's 0.5, since the mouse sits on whole pixels. In 915 x 412 the scale is
    // about 0.69, so half a pixel of rounding is already about 0.73 on the stage.
    EXPECT_NEAR(mouse[0].x, 768, 1.0);
    EXPECT_NEAR(mouse[0].y, 450, 1.0);
    SDL_DestroyRenderer(renderer_);
    SDL_DestroyWindow(window_);
    // Nulled so that TearDown doesn't destroy them a second time; the next open() sets them again.
    renderer_ = nullptr, window_ = nullptr;
  }
}

// Typing becomes input records, delivered with the frame like taps, so a
// recorded run replays it.
TEST(Typing, TypingGoesToTheFocusedFieldAndBackspaceTakesAWholeCharacter) {
  DisplayList display;
  GameClock clock;
  InputDispatcher input{display, clock};
  DisplayObject field;
  field.kind = ObjectKind::TextField;
  field.text = "An";
  const ObjectId id = display.add(field);

  SDL_Event typed{};
  typed.type = SDL_TEXTINPUT;
  SDL_strlcpy(typed.text.text, "\xc3\xa9", sizeof(typed.text.text));  // e acute: two bytes
  SDL_Event back{};
  back.type = SDL_KEYDOWN;
  back.key.keysym.sym = SDLK_BACKSPACE;
  const auto text = typingRecord(typed), erase = typingRecord(back);
  ASSERT_TRUE(text && erase);
  EXPECT_EQ(text->kind, InputRecord::Kind::Text);
  EXPECT_EQ(text->text, "\xc3\xa9");
  EXPECT_EQ(erase->kind, InputRecord::Kind::Erase);

  input.queue(*text);
  // Delivered with no focus, the text is lost, not kept for later: once the field has the focus,
  // just one e acute turns up.
  input.deliverQueued();
  EXPECT_EQ(display.get(id)->text, "An") << "no field has the focus";

  input.setFocus(id);
  input.queue(*text);
  EXPECT_EQ(display.get(id)->text, "An") << "typing waits for the frame";
  input.deliverQueued();
  EXPECT_EQ(display.get(id)->text, "An\xc3\xa9");
  // Unlike queue(), deliver() acts at once. One Erase takes both bytes of the last character;
  // taking one would leave broken UTF-8 behind.
  input.deliver(*erase);
  EXPECT_EQ(display.get(id)->text, "An");

  // A letter's key press gives nothing, because its text comes as SDL_TEXTINPUT; a record from
  // both would type it twice.
  SDL_Event other{};
  other.type = SDL_KEYDOWN;
  other.key.keysym.sym = SDLK_a;
  EXPECT_FALSE(typingRecord(other));
}

// Either Enter key submits the field with the focus: one record per press,
// none for the key's repeats while held, and none for its release.
TEST(Typing, EnterGivesOneSubmitRecordForTheFieldWithTheFocus) {
  DisplayList display;
  GameClock clock;
  InputDispatcher input{display, clock};
  DisplayObject field;
  field.kind = ObjectKind::TextField;
  int submitted = 0;
  // Counts through a reference to the local above, so a test can tell one submit from two.
  field.input.submit = [&] { ++submitted; };
  const ObjectId id = display.add(field);

  for (SDL_Keycode key : {SDLK_RETURN, SDLK_KP_ENTER}) {
    SCOPED_TRACE(SDL_GetKeyName(key));
    SDL_Event down{};
    down.type = SDL_KEYDOWN;
    down.key.keysym.sym = key;
    SDL_Event held = down;
    held.key.repeat = 1;
    SDL_Event up = down;
    up.type = SDL_KEYUP;
    const auto r = typingRecord(down);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->kind, InputRecord::Kind::Submit);
    EXPECT_FALSE(typingRecord(held));
    EXPECT_FALSE(typingRecord(up));

    submitted = 0;
    // Clears the focus the first key's round left on the field, so the second key starts without
    // one too.
    input.setFocus(std::nullopt);
    input.deliver(*r);
    EXPECT_EQ(submitted, 0) << "no field has the focus";
    input.setFocus(id);
    input.deliver(*r);
    EXPECT_EQ(submitted, 1);
    EXPECT_EQ(display.get(id)->text, "") << "Enter types nothing";
    // The field keeps the focus while hidden, so it is being hidden that stops the submit. It is
    // shown again below, or the second key's submit would be refused as well.
    display.get(id)->visible = false;
    input.deliver(*r);
    EXPECT_EQ(submitted, 1) << "a hidden field takes no Enter";
    display.get(id)->visible = true;
  }
}

}  // namespace
}  // namespace vh

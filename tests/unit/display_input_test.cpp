/*
 * These tests pin down how a display list finds, orders and forgets its objects, and how the input
 * dispatcher turns press, move, release, tap and click records into calls on those objects'
 * handlers. The list tests work on plain objects made by a small helper. The input tests share a
 * fixture in which the dispatcher works on one list and one clock, and handlers append to a common
 * list of calls, so that both the number and the order of answers can be compared. Objects are
 * held by id rather than by pointer, because handlers and tests may remove them between records.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/display_list.hpp"
#include "platform/core/input.hpp"

namespace vh {
namespace {

DisplayObject box(std::string name, double x, double y, double w = 100, double h = 100) {
  DisplayObject o;
  o.name = std::move(name);
  o.x = x;
  o.y = y;
  o.width = w;
  o.height = h;
  return o;
}

// Names no target, so the dispatcher has to find the object from the position; records aimed at an
// object set target themselves.
InputRecord at(InputRecord::Kind kind, double x, double y) { return InputRecord{.kind = kind, .x = x, .y = y}; }

TEST(DisplayList, HitTestFindsTheTopmostVisibleObject) {
  DisplayList d;
  const ObjectId below = d.add(box("below", 100, 100));
  const ObjectId above = d.add(box("above", 120, 120));
  // The point lies in both boxes only because x and y refer to a point inside a box: measured from
  // its top left corner, the upper box would not begin until 120. The object added later wins.
  EXPECT_EQ(d.hitTest(110, 110), above);
  d.get(above)->visible = false;
  EXPECT_EQ(d.hitTest(110, 110), below);
  EXPECT_EQ(d.hitTest(500, 500), std::nullopt);
}

TEST(DisplayList, AnchorAndMirroringPlaceTheBox) {
  DisplayObject o = box("o", 100, 200, 80, 40);
  o.anchorX = 1.0;  // reference point on the right edge
  o.anchorY = 1.0;
  // With the anchor at 1.0 the whole size lies before the reference point: 100 - 80 = 20 across
  // and 200 - 40 = 160 down.
  EXPECT_DOUBLE_EQ(o.left(), 20);
  EXPECT_DOUBLE_EQ(o.top(), 160);
  o.scaleX = -1;  // mirrored: the box flips to the other side of x
  EXPECT_DOUBLE_EQ(o.left(), 100);
  EXPECT_DOUBLE_EQ(o.right(), 180);
  // Half scale leaves a width of 40, still ending at x, so the left edge is 100 - 40 = 60.
  o.scaleX = 0.5;
  EXPECT_DOUBLE_EQ(o.left(), 60);
}

TEST(DisplayList, ClassLookupKeepsTheOrderAdded) {
  DisplayList d;
  DisplayObject a = box("", 0, 0);
  a.assetClass = "Bomb";
  const ObjectId first = d.add(a);
  d.add(box("other", 0, 0));
  // The same object is added twice; each add stores its own copy under a new id, so the two can be
  // told apart.
  const ObjectId second = d.add(a);
  auto bombs = d.ofClass("Bomb");
  ASSERT_EQ(bombs.size(), 2u);
  EXPECT_EQ(bombs[0]->id, first);
  EXPECT_EQ(bombs[1]->id, second);
}

TEST(DisplayList, SignatureChangesWithWhatIsDrawnAndOnlyThen) {
  DisplayList d;
  const ObjectId id = d.add(box("label", 100, 100));
  const std::uint64_t first = d.signature();
  EXPECT_EQ(d.signature(), first);
  const struct {
    const char* what;
    std::function<void(DisplayObject&)> change;
  } changes[] = {
      {"x", [](DisplayObject& o) { o.x += 15; }},
      {"text", [](DisplayObject& o) { o.text.push_back('3'); }},
      {"visible", [](DisplayObject& o) { o.visible = false; }},
      {"alpha", [](DisplayObject& o) { o.alpha = 0.97; }},
      {"scale", [](DisplayObject& o) { o.scaleX = -1; }},
  };
  std::uint64_t before = first;
  // The changes pile up on one object, and each signature is compared with the one just before it,
  // not with the first. A change that went unnoticed is therefore named by its own label.
  for (const auto& c : changes) {
    c.change(*d.get(id));
    EXPECT_NE(d.signature(), before) << c.what;
    before = d.signature();
  }
  d.add(box("more", 0, 0));
  EXPECT_NE(d.signature(), before);
}

TEST(DisplayList, ObjectsAreFoundByIdAfterRemovalsAndClears) {
  DisplayList d;
  std::vector<ObjectId> ids;
  for (int i = 0; i < 1000; ++i) ids.push_back(d.add(box(std::to_string(i), i, 0)));
  // Taking out every third object leaves gaps throughout the list, so an id can no longer be
  // turned into a position by simple arithmetic.
  for (int i = 0; i < 1000; i += 3) d.remove(ids[static_cast<std::size_t>(i)]);
  d.remove(ids[1]);
  d.remove(ids[1]);  // again: nothing
  d.remove(999999);  // never made
  for (int i = 0; i < 1000; ++i) {
    const DisplayObject* o = d.get(ids[static_cast<std::size_t>(i)]);
    if (i % 3 == 0 || i == 1) {
      EXPECT_EQ(o, nullptr) << i;
    } else {
      ASSERT_NE(o, nullptr) << i;
      // Each x was set to the loop number, so this proves that the id led to its own object and
      // not to a neighbour that moved up.
      EXPECT_EQ(o->x, i);
      EXPECT_EQ(o->id, ids[static_cast<std::size_t>(i)]);
    }
  }
  EXPECT_EQ(d.get(0), nullptr);
  const ObjectId last = ids.back();
  d.clear();
  EXPECT_EQ(d.get(last), nullptr);
  const ObjectId next = d.add(box("after", 1, 1));
  // Numbering goes on after clear(), so an id kept from before can't come to mean a new object.
  EXPECT_GT(next, last) << "ids are never reused";
  EXPECT_EQ(d.get(next)->name, "after");
}

TEST(DisplayList, UnlistedNamesAnswerWhileTheirAnchorIsOnTheList) {
  DisplayList d;
  DisplayObject standIn = box("far", 0, 0);
  standIn.visible = false;
  int asked = 0;
  auto lookup = [&](std::string_view name) -> const DisplayObject* {
    ++asked;
    return name == "far" || name == "near" ? &standIn : nullptr;
  };
  const ObjectId anchor = d.add(box("table", 0, 0));
  const ObjectId near = d.add(box("near", 500, 500));
  d.addUnlisted(anchor, lookup);
  // The const view selects the const findByName, the one that also asks the lookups; the call on d
  // itself returns only listed objects, which may be changed.
  const DisplayList& seen = d;
  EXPECT_EQ(seen.findByName("far"), &standIn);
  EXPECT_EQ(seen.findByName("near"), d.get(near)) << "what is on the list comes first";
  EXPECT_EQ(seen.findByName("nowhere"), nullptr);
  EXPECT_EQ(d.findByName("far"), nullptr) << "game code changes only what is on the list";
  EXPECT_EQ(d.hitTest(0, 0), anchor);
  EXPECT_EQ(d.size(), 2u);

  d.remove(anchor);
  asked = 0;
  EXPECT_EQ(seen.findByName("far"), nullptr);
  EXPECT_EQ(asked, 0) << "gone with its anchor";
  d.addUnlisted(anchor, lookup);  // an anchor no longer there: never asked
  EXPECT_EQ(seen.findByName("far"), nullptr);
  const ObjectId again = d.add(box("table", 0, 0));
  d.addUnlisted(again, lookup);
  EXPECT_EQ(seen.findByName("far"), &standIn);
  d.clear();
  EXPECT_EQ(seen.findByName("far"), nullptr);
  // Counting restarted at 0 after the anchor was removed, so the single call is the successful one
  // for the second table: neither the late addUnlisted nor the search after clear() asked
  // anything.
  EXPECT_EQ(asked, 1);
}

// The list and the clock are declared before the dispatcher because members are built in that
// order and its constructor takes both.
struct InputFixture : ::testing::Test {
  DisplayList display;
  GameClock clock;
  InputDispatcher input{display, clock};
  std::vector<std::string> calls;
  ObjectId add(const std::string& name, double x, double y, bool atPress) {
    DisplayObject o = box(name, x, y);
    o.input.answersAtPress = atPress;
    // The name is captured by value, since the parameter is gone by the time a handler runs.
    o.input.tap = [this, name] { calls.push_back(name + ":tap"); };
    o.input.click = [this, name] { calls.push_back(name + ":click"); };
    return display.add(o);
  }
};

TEST_F(InputFixture, ButtonAnswersAtAReleaseOverTheButtonItWasPressedOn) {
  add("button", 100, 100, false);
  input.deliver(at(InputRecord::Kind::Press, 100, 100));
  EXPECT_TRUE(calls.empty());
  // The release is 10 away from the press but still within the box, so a small slip of the finger
  // counts. Tap is called before click.
  input.deliver(at(InputRecord::Kind::Release, 110, 100));
  EXPECT_EQ(calls, (std::vector<std::string>{"button:tap", "button:click"}));

  calls.clear();
  input.deliver(at(InputRecord::Kind::Press, 100, 100));
  input.deliver(at(InputRecord::Kind::Release, 400, 400));  // slid off: no answer
  EXPECT_TRUE(calls.empty());
}

// A button that comes up while a finger may be down: a press begun before
// it was shown never reaches it, and while it is quiet a finger's press goes
// nowhere (a tool's record aimed at it still counts).
TEST_F(InputFixture, APressCountsOnlyOnAButtonShownAndNoLongerQuietWhenItBegan) {
  const ObjectId id = add("home", 100, 100, false);
  display.get(id)->visible = false;
  input.deliver(at(InputRecord::Kind::Press, 100, 100));
  display.get(id)->visible = true;  // shown under the finger
  input.deliver(at(InputRecord::Kind::Release, 100, 100));
  EXPECT_TRUE(calls.empty());

  display.get(id)->input.quietUntilMs = clock.nowMs() + 300;
  // Eight frames stop just short of the 300 ms, which checks that the quiet time lasts until its
  // end.
  for (int f = 0; f < 8; ++f) clock.advance();  // 266 ms
  input.deliver(at(InputRecord::Kind::Press, 100, 100));
  input.deliver(at(InputRecord::Kind::Release, 100, 100));
  EXPECT_TRUE(calls.empty()) << "a finger's press while quiet";
  input.deliver(InputRecord{.kind = InputRecord::Kind::Press, .x = 100, .y = 100, .target = id});
  // This release names no target, yet it completes the aimed press: the press decides which object
  // is answering.
  input.deliver(at(InputRecord::Kind::Release, 100, 100));
  EXPECT_EQ(calls, (std::vector<std::string>{"home:tap", "home:click"})) << "aimed at it";

  calls.clear();
  // The ninth frame lands exactly on quietUntilMs, and the press counts: the quiet time excludes
  // its own end.
  clock.advance();  // 300 ms
  input.deliver(at(InputRecord::Kind::Press, 100, 100));
  input.deliver(at(InputRecord::Kind::Release, 100, 100));
  EXPECT_EQ(calls, (std::vector<std::string>{"home:tap", "home:click"}));
}

TEST_F(InputFixture, MovingTargetAnswersAtThePress) {
  const ObjectId id = add("bomb", 100, 100, true);
  input.deliver(at(InputRecord::Kind::Press, 100, 100));
  EXPECT_EQ(calls, (std::vector<std::string>{"bomb:tap", "bomb:click"}));
  display.get(id)->x = 600;  // it moves away before the release
  // The release is where the press was, but both handlers have already run, so the count must stay
  // at two.
  input.deliver(at(InputRecord::Kind::Release, 100, 100));
  EXPECT_EQ(calls.size(), 2u);
}

TEST_F(InputFixture, HiddenObjectsAndBareTapsWithoutHandlerDoNothing) {
  const ObjectId id = add("button", 100, 100, false);
  display.get(id)->visible = false;
  input.deliver(InputRecord{.kind = InputRecord::Kind::Click, .target = id});
  EXPECT_TRUE(calls.empty());
  display.get(id)->visible = true;
  // With no tap handler a Tap record does nothing, and a Click record skips the missing tap and
  // still calls click.
  display.get(id)->input.tap = nullptr;
  input.deliver(InputRecord{.kind = InputRecord::Kind::Tap, .target = id});
  input.deliver(InputRecord{.kind = InputRecord::Kind::Click, .target = id});
  EXPECT_EQ(calls, (std::vector<std::string>{"button:click"}));
}

TEST_F(InputFixture, DraggedObjectKeepsTheOffsetItWasGrabbedAt) {
  DisplayObject tray = box("tray", 500, 200);
  ObjectId id = 0;
  bool released = false;
  // The id is known only once the tray has been added, so the handler captures the variable by
  // reference and reads it when the press arrives.
  tray.input.press = [&] { input.startDrag(id); };
  tray.input.release = [&] { released = true; };
  id = display.add(tray);
  input.deliver(at(InputRecord::Kind::Press, 520, 210));
  // The grab was 20 right of and 10 below the tray's position, and that offset is kept: 120 - 20 =
  // 100 and 310 - 10 = 300.
  input.deliver(at(InputRecord::Kind::Move, 120, 310));
  EXPECT_DOUBLE_EQ(display.get(id)->x, 100);
  EXPECT_DOUBLE_EQ(display.get(id)->y, 300);
  input.deliver(at(InputRecord::Kind::Release, 130, 310));
  EXPECT_TRUE(released);
  // The release moves the tray a last time before letting go: 130 - 20 = 110.
  EXPECT_DOUBLE_EQ(display.get(id)->x, 110);
  input.deliver(at(InputRecord::Kind::Move, 700, 500));  // let go: it stays
  EXPECT_DOUBLE_EQ(display.get(id)->x, 110);
}

TEST_F(InputFixture, HandlerMayRemoveItsOwnObject) {
  DisplayObject o = box("rune", 100, 100);
  ObjectId id = 0;
  o.input.answersAtPress = true;
  o.input.tap = [&] {
    // The handler goes on after removing its own object and still uses what it captured, so the
    // removal must not destroy the handler while it runs.
    display.remove(id);
    calls.push_back("collected");
  };
  id = display.add(o);
  input.deliver(at(InputRecord::Kind::Press, 100, 100));
  input.deliver(at(InputRecord::Kind::Release, 100, 100));
  display.collect();
  EXPECT_EQ(calls, (std::vector<std::string>{"collected"}));
  EXPECT_EQ(display.get(id), nullptr);
}

}  // namespace
}  // namespace vh

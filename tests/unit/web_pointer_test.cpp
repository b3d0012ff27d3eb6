// The browser backend's pointer rules (platform/web/pointer_owner.*): plain
// C++, so checked here with the rest. A tap and a drag must arrive as on the
// desktop, and a second finger must not confuse them.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/core/display_list.hpp"
#include "platform/core/input.hpp"
#include "platform/web/pointer_owner.hpp"

namespace vh {
namespace {

using Phase = PointerOwner::Phase;
using Kind = InputRecord::Kind;

// One call to PointerOwner::translate(), argument for argument.
struct Event {
  Phase phase;
  int pointer;
  double x, y;
};
// The record that call should return. For an ignored event, written {}, kind stays empty and x and
// y are not compared.
struct Expected {
  std::optional<Kind> kind;  // nothing: the event is ignored
  double x = 0, y = 0;
};

// events[i] is answered by expected[i]. One PointerOwner sees the whole list, so a finger put down
// early in a case still counts for the events after it.
struct Case {
  std::string name;
  std::vector<Event> events;
  std::vector<Expected> expected;
};

TEST(WebPointer, OnePointerAtATime) {
  // The cancel case expects its release here, not at the 10, 20 that the event carries.
  const double nowhere = PointerOwner::kNowhere;
  const std::vector<Case> cases = {
      {"a tap", {{Phase::Down, 1, 10, 20}, {Phase::Up, 1, 11, 21}}, {{Kind::Press, 10, 20}, {Kind::Release, 11, 21}}},
      {"a drag",
       {{Phase::Down, 1, 10, 20}, {Phase::Move, 1, 30, 40}, {Phase::Up, 1, 50, 60}},
       {{Kind::Press, 10, 20}, {Kind::Move, 30, 40}, {Kind::Release, 50, 60}}},
      {"no hover: moves with nothing held are dropped", {{Phase::Move, 1, 5, 5}}, {{}}},
      {"a second finger is ignored while the first is down",
       {{Phase::Down, 1, 10, 20}, {Phase::Down, 2, 500, 300}, {Phase::Move, 2, 510, 310}, {Phase::Up, 2, 510, 310},
        {Phase::Move, 1, 12, 22}, {Phase::Up, 1, 12, 22}},
       {{Kind::Press, 10, 20}, {}, {}, {}, {Kind::Move, 12, 22}, {Kind::Release, 12, 22}}},
      {"the first finger lets go while a second stays: the second is still ignored",
       {{Phase::Down, 1, 10, 20}, {Phase::Down, 2, 500, 300}, {Phase::Up, 1, 10, 20}, {Phase::Move, 2, 505, 305},
        {Phase::Up, 2, 505, 305}},
       {{Kind::Press, 10, 20}, {}, {Kind::Release, 10, 20}, {}, {}}},
      {"after a release the next finger holds",
       {{Phase::Down, 1, 10, 20}, {Phase::Up, 1, 10, 20}, {Phase::Down, 7, 70, 80}, {Phase::Up, 7, 70, 80}},
       {{Kind::Press, 10, 20}, {Kind::Release, 10, 20}, {Kind::Press, 70, 80}, {Kind::Release, 70, 80}}},
      {"a cancelled gesture lets go where nothing is",
       {{Phase::Down, 1, 10, 20}, {Phase::Cancel, 1, 10, 20}, {Phase::Down, 2, 30, 30}},
       {{Kind::Press, 10, 20}, {Kind::Release, nowhere, nowhere}, {Kind::Press, 30, 30}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new owner for each case: the cancel case ends with pointer 2 still down, and that hold
    // must not reach another case.
    PointerOwner owner;
    ASSERT_EQ(c.events.size(), c.expected.size());
    for (std::size_t i = 0; i < c.events.size(); ++i) {
      const Event& e = c.events[i];
      const std::optional<InputRecord> r = owner.translate(e.phase, e.pointer, e.x, e.y);
      const Expected& want = c.expected[i];
      // This has to be an ASSERT: past it, r and want.kind are both set or both empty, so the
      // continue also guards *want.kind.
      ASSERT_EQ(r.has_value(), want.kind.has_value()) << "event " << i;
      if (!r) continue;
      EXPECT_EQ(r->kind, *want.kind) << "event " << i;
      EXPECT_DOUBLE_EQ(r->x, want.x) << "event " << i;
      EXPECT_DOUBLE_EQ(r->y, want.y) << "event " << i;
    }
  }
}

TEST(WebPointer, TwoFingersOnTwoButtonsClickOnlyTheFirst) {
  DisplayList display;
  GameClock clock;
  InputDispatcher input{display, clock};
  std::vector<std::string> clicked;
  // The click handler keeps its own copy of name, since the parameter is gone by the time a click
  // comes.
  auto button = [&](const std::string& name, double x) {
    DisplayObject o;
    o.name = name;
    o.kind = ObjectKind::Button;
    o.x = x, o.y = 100, o.width = 100, o.height = 60;
    o.input.click = [&clicked, name] { clicked.push_back(name); };
    return display.add(o);
  };
  button("left", 100);
  button("right", 400);
  PointerOwner owner;
  // Events the owner drops never reach the dispatcher.
  auto feed = [&](Phase phase, int pointer, double x, double y) {
    if (std::optional<InputRecord> r = owner.translate(phase, pointer, x, y)) input.deliver(*r);
  };
  // Only pointer 1's press and release get through, both at 100, 100 on the left button. The
  // second finger's whole tap at 400, 100 yields no record.
  feed(Phase::Down, 1, 100, 100);
  feed(Phase::Down, 2, 400, 100);
  feed(Phase::Up, 2, 400, 100);
  feed(Phase::Up, 1, 100, 100);
  EXPECT_EQ(clicked, std::vector<std::string>{"left"});

  // A gesture the browser cancels clicks nothing.
  clicked.clear();
  // The cancel event carries a point on the right button, yet its release goes out at kNowhere,
  // off the button just pressed, so no click follows.
  feed(Phase::Down, 3, 400, 100);
  feed(Phase::Cancel, 3, 400, 100);
  EXPECT_TRUE(clicked.empty());
}

}  // namespace
}  // namespace vh

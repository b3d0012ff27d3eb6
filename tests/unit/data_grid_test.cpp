/*
 * Drives a scrolling grid of text rows from the outside: pointer and wheel records go in through
 * an input dispatcher, and results are read back from named display objects, the grid's own
 * queries and the recorded row clicks. The DataGrid tests build a GridStage, which fills and shows
 * a grid, and many of them then compare the whole screen with the scroll position they expect.
 * Later tests exercise the dispatcher alone, then a grid and the Load Game screen inside a
 * headless game, partly through scenario scripts. Object names count from 1, so "row#3.2" is the
 * second cell of the third row, while the grid's methods count rows from 0.
 */
#include "platform/look/data_grid.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "data/game_database.hpp"
#include "platform/core/display_list.hpp"
#include "platform/core/input.hpp"
#include "screens/saved_game_rows.hpp"
#include "screens/saved_games_look.hpp"
#include "tests/unit/temp_dir.hpp"
#include "tools/scenario/saved_games_fill.hpp"
#include "tools/scenario/scenario_runner.hpp"
#include "tools/headless/headless_game.hpp"

namespace vh {
namespace {

using Kind = InputRecord::Kind;
using Cells = std::vector<std::string>;

// The ID column is the index plus one, so the object "row#N" holds kSaves[N - 1] until a row is
// removed. With a window of five rows, the first six allow scroll positions 0 and 1, and all
// twelve allow 0 to 7.
const std::vector<Cells> kSaves = {
    {"1", "Ana", "officer1", "china"},       {"2", "Ben", "officer2", "dubai"},  {"3", "Cai", "officer1", "philippines"},
    {"4", "Dee", "officer2", "china"},       {"5", "Eli", "officer1", "dubai"},  {"6", "Fay", "officer2", "philippines"},
    {"7", "Gus", "officer1", "china"},       {"8", "Hal", "officer2", "dubai"},  {"9", "Ida", "officer1", "philippines"},
    {"10", "Jo", "officer2", "china"},       {"11", "Kit", "officer1", "dubai"}, {"12", "Lou", "officer2", "philippines"},
};

// The widths add up to 500, which the first test expects as the width of the grid and its panel.
// The Name column therefore spans x 330 to 470 when the grid starts at 280.
std::vector<GridColumn> savedGameColumns() { return {{"ID", 50}, {"Name", 140}, {"Character", 180}, {"Country", 130}}; }

constexpr double kLeft = 280, kTop = 200;

// A display with the saved-games grid on it, driven through the dispatcher
// as the player's pointer would.
struct GridStage {
  // Takes the first rows of kSaves. The count must not exceed the twelve rows there, since the end
  // of the range is computed without a check.
  explicit GridStage(std::size_t rows) : GridStage(std::vector<Cells>(kSaves.begin(), kSaves.begin() + static_cast<std::ptrdiff_t>(rows))) {}
  explicit GridStage(const std::vector<Cells>& rows) {
    display.add(backdrop());
    grid = std::make_unique<DataGrid>(display, kLeft, kTop, savedGameColumns());
    for (const Cells& row : rows) grid->addRow(row);
    // Copies each reported click into the stage, so that tests can look at it after the grid has
    // changed. The handler holds this, so a stage has to stay where it was built.
    grid->onRowClick([this](std::size_t index, const Cells& cells) { clicks.emplace_back(index, cells); });
    grid->show();
  }

  // Position is a centre: 1024 by 600 around (512, 300) covers x 0 to 1024 and y 0 to 600, the
  // whole area of the grid included. It goes on the display first, so the grid's own objects start
  // at index 1.
  static DisplayObject backdrop() {
    DisplayObject o;
    o.name = "backdrop";
    o.x = 512, o.y = 300, o.width = 1024, o.height = 600;
    return o;
  }

  // Gives null when no object answers to the name, which the tests use to prove that a row is
  // gone.
  const DisplayObject* named(const std::string& name) const { return display.findByName(name); }
  // Middle of the K-th window slot (0-based), over the Name column's text.
  double slotY(std::size_t slot) const {
    return kTop + style.headerHeight + style.rowHeight * (static_cast<double>(slot) + 0.5);
  }
  // Lies 40 px into the Name column: 280 + 50 for the ID column + 40 = 370. Pointer input here
  // lands on a cell's label and still has to reach the row beneath it.
  static constexpr double kNameX = kLeft + 50 + 40;

  void at(Kind kind, double x, double y) { input.deliver(InputRecord{.kind = kind, .x = x, .y = y}); }
  // Each move is an offset from the press point, not from the previous move, and the release
  // happens at the last offset. For example {{2, -60}, {3, -120}} ends 120 px above the press, not
  // 180. With no moves, press and release share one point, which makes a plain click.
  void gesture(double x, double y, const std::vector<std::pair<double, double>>& moves) {
    at(Kind::Press, x, y);
    for (const auto& [dx, dy] : moves) at(Kind::Move, x + dx, y + dy);
    const auto last = moves.empty() ? std::make_pair(0.0, 0.0) : moves.back();
    at(Kind::Release, x + last.first, y + last.second);
  }
  void wheelAt(double x, double y, int steps) {
    input.deliver(InputRecord{.kind = Kind::Wheel, .x = x, .y = y, .steps = steps});
  }
  // The middle of a scroll bar part, from where it lies on screen.
  std::pair<double, double> middleOf(const std::string& part) const {
    const DisplayObject* o = named(part);
    return {(o->left() + o->right()) / 2, (o->top() + o->bottom()) / 2};
  }
  // The distance the thumb's top can travel. Dragging the thumb by this much from the top should
  // reach the last scroll position.
  double freeTrack() const { return named("grid_track")->height - named("grid_thumb")->height; }

  // Every row and its cell labels are shown exactly while inside the window
  // that starts at first, in its slot; the thumb sits in proportion.
  ::testing::AssertionResult showsFrom(std::size_t first) const {
    // Checks the grid's own answer first, then every row and label on the display, so a grid that
    // scrolls its number but not its objects fails too. The first mismatch is returned with its
    // name, which says more than a bare false.
    if (grid->firstVisible() != first) {
      return ::testing::AssertionFailure() << "first visible " << grid->firstVisible() << ", want " << first;
    }
    for (std::size_t i = 0; i < grid->rowCount(); ++i) {
      const std::string name = "row#" + std::to_string(i + 1);
      const DisplayObject* row = named(name);
      if (row == nullptr) return ::testing::AssertionFailure() << "no " << name;
      // The window is half open: with first 1 and five visible rows, indexes 1 to 5 are inside,
      // which are the objects row#2 to row#6.
      const bool inWindow = i >= first && i < first + style.visibleRows;
      if (row->visible != inWindow) return ::testing::AssertionFailure() << name << " visible " << row->visible;
      // Compares the row's middle with the middle of its slot. The slot is the index minus first,
      // so this may only be evaluated for rows inside the window, where that unsigned subtraction
      // cannot wrap.
      if (inWindow && std::abs(row->top() + style.rowHeight / 2 - slotY(i - first)) > 0.5) {
        return ::testing::AssertionFailure() << name << " at " << row->top();
      }
      for (std::size_t c = 1; c <= 4; ++c) {
        const DisplayObject* label = named(name + "." + std::to_string(c));
        if (label == nullptr || label->visible != inWindow || label->y != row->y) {
          return ::testing::AssertionFailure() << name << "." << c << " does not follow its row";
        }
      }
    }
    // With no more rows than slots there is no scroll range: the subtraction below would give zero
    // or wrap, so the thumb's place is checked only for longer lists.
    if (grid->rowCount() > style.visibleRows) {
      // The last scroll position is the row count minus the visible rows. With twelve rows that is
      // 7, so at first 3 the thumb's top should be three sevenths of the free track below the
      // track's top.
      const double want = named("grid_track")->top() +
                          freeTrack() * static_cast<double>(first) /
                              static_cast<double>(grid->rowCount() - style.visibleRows);
      if (std::abs(named("grid_thumb")->top() - want) > 0.5) {
        return ::testing::AssertionFailure() << "thumb at " << named("grid_thumb")->top() << ", want " << want;
      }
    }
    return ::testing::AssertionSuccess();
  }

  // The grid is built without a style argument, so the tests read the sizes and colours they
  // expect from this default-constructed one.
  GridStyle style;
  DisplayList display;
  GameClock clock;
  // Is built from the display and the clock, so it must be declared after both. The grid follows
  // them as well and is therefore destroyed before the display it draws on.
  InputDispatcher input{display, clock};
  std::unique_ptr<DataGrid> grid;
  std::vector<std::pair<std::size_t, Cells>> clicks;
};

// Covers the starting state: position, names, texts and styles. The sixth row is past the window,
// yet it can still be found by name with its cells, only hidden.
TEST(DataGrid, SixRowsShowTheFirstFiveWithTheirCells) {
  GridStage g(6);
  EXPECT_TRUE(g.showsFrom(0));
  EXPECT_FALSE(g.named("row#6")->visible);
  for (std::size_t i = 0; i < 6; ++i) {
    const std::string name = "row#" + std::to_string(i + 1);
    SCOPED_TRACE(name);
    EXPECT_EQ(g.named(name)->kind, ObjectKind::Panel);
    EXPECT_EQ(g.named(name)->text, joinCells(kSaves[i]));
    EXPECT_EQ(g.grid->cells(i), kSaves[i]);
    for (std::size_t c = 0; c < 4; ++c) EXPECT_EQ(g.named(name + "." + std::to_string(c + 1))->text, kSaves[i][c]);
  }
  EXPECT_EQ(joinCells({"3", "Ana", "officer2", "china"}), "3|Ana|officer2|china");
  EXPECT_DOUBLE_EQ(g.grid->width(), 500);
  // Index 0 is the backdrop that the stage added before the grid.
  const DisplayObject* panel = g.display.objects()[1];  // the first thing the grid put down
  EXPECT_DOUBLE_EQ(panel->left(), kLeft);
  EXPECT_DOUBLE_EQ(panel->top(), kTop);
  EXPECT_DOUBLE_EQ(panel->width, 500);
  EXPECT_EQ(g.named("grid_head#3")->text, "Character");
  EXPECT_EQ(g.named("grid_head#3")->style.size, g.style.header.size);
  EXPECT_EQ(g.named("row#1.2")->style.size, g.style.row.size);
}

// One way of scrolling: act is performed on a fresh stage with the given number of rows, and first
// is the 0-based row that must then be at the top of the window.
struct ScrollCase {
  const char* what;
  std::size_t rows;
  std::function<void(GridStage&)> act;
  std::size_t first;
};

// The expected positions follow from the limits 0 and rows minus 5. A wheel of 4 over six rows
// stops at 1, and scrollTo(100) over twelve stops at 7. The finger that goes up 80 px and back to
// 40 ends at 1 because the distance counts from the press; adding up the moves would give 3.
TEST(DataGrid, WheelFingerAndScrollBarScrollWithinTheRows) {
  auto trackX = [](const GridStage& g) { return g.middleOf("grid_track").first; };
  const std::vector<ScrollCase> cases = {
      {"wheel one step over a cell", 6, [](GridStage& g) { g.wheelAt(g.kNameX, g.slotY(2), 1); }, 1},
      {"wheel past the end", 6, [](GridStage& g) { g.wheelAt(g.kNameX, g.slotY(0), 4); }, 1},
      {"wheel back past the start", 12,
       [](GridStage& g) {
         g.wheelAt(g.kNameX, g.slotY(4), 3);
         // The first wheel leaves the window at 3, so five steps back would reach -2; the position
         // has to stop at 0 instead of wrapping.
         g.wheelAt(g.kNameX, g.slotY(4), -5);
       },
       0},
      {"wheel over the header", 12, [](GridStage& g) { g.wheelAt(g.kNameX, kTop + 10, 2); }, 2},
      {"wheel over the scroll bar", 12, [trackX](GridStage& g) { g.wheelAt(trackX(g), g.slotY(4), 2); }, 2},
      {"finger up one row", 6, [](GridStage& g) { g.gesture(g.kNameX, g.slotY(3), {{0, -20}, {0, -40}}); }, 1},
      {"finger up three rows", 12, [](GridStage& g) { g.gesture(g.kNameX, g.slotY(4), {{2, -60}, {3, -120}}); }, 3},
      {"finger up past the end", 6, [](GridStage& g) { g.gesture(g.kNameX, g.slotY(4), {{0, -200}}); }, 1},
      {"finger down at the top", 6, [](GridStage& g) { g.gesture(g.kNameX, g.slotY(0), {{0, 80}}); }, 0},
      {"finger up less than half a row", 12, [](GridStage& g) { g.gesture(g.kNameX, g.slotY(2), {{0, -15}}); }, 0},
      {"finger up then back down", 12,
       [](GridStage& g) { g.gesture(g.kNameX, g.slotY(2), {{0, -80}, {0, -40}}); }, 1},
      {"thumb to the bottom", 6,
       [](GridStage& g) {
         const auto [x, y] = g.middleOf("grid_thumb");
         // Moves the thumb over its whole free track, which for six rows means from position 0 to
         // 1.
         g.gesture(x, y, {{0, g.freeTrack()}});
       },
       1},
      {"thumb three sevenths down", 12,
       [](GridStage& g) {
         const auto [x, y] = g.middleOf("grid_thumb");
         // Twelve rows have seven steps of scrolling, so three sevenths of the free track is
         // exactly position 3.
         g.gesture(x, y, {{0, g.freeTrack() * 3 / 7}});
       },
       3},
      {"thumb past the top", 12,
       [](GridStage& g) {
         // Starts away from the top, so that the result 0 proves the drag moved the thumb and was
         // stopped there.
         g.grid->scrollTo(4);
         const auto [x, y] = g.middleOf("grid_thumb");
         g.gesture(x, y, {{0, -500}});
       },
       0},
      {"track below the thumb pages", 12,
       [trackX](GridStage& g) { g.at(Kind::Click, trackX(g), g.slotY(4) + 15); }, 5},
      {"track below the thumb twice stops at the end", 12,
       [trackX](GridStage& g) {
         g.at(Kind::Click, trackX(g), g.slotY(4) + 15);
         // The first click pages by the five visible rows to 5 and leaves track free below the
         // thumb. This one would reach 10 and is held at 7.
         g.at(Kind::Click, trackX(g), g.slotY(4) + 15);
       },
       7},
      {"track above the thumb pages back", 12,
       [trackX](GridStage& g) {
         // Puts the thumb at the bottom, which frees the track above it; the press below then
         // pages back from 7 to 2.
         g.grid->scrollTo(7);
         g.gesture(trackX(g), g.slotY(0) - 15, {});
       },
       2},
      {"scrollTo past the end", 12, [](GridStage& g) { g.grid->scrollTo(100); }, 7},
  };
  for (const ScrollCase& c : cases) {
    SCOPED_TRACE(c.what);
    GridStage g(c.rows);
    c.act(g);
    EXPECT_TRUE(g.showsFrom(c.first));
    // Touching a row is part of several of these gestures, so each case also has to show that
    // scrolling does not count as choosing a row.
    EXPECT_TRUE(g.clicks.empty()) << "scrolling chose a row";
  }
}

TEST(DataGrid, ScrolledToTheSixthRowHidesTheFirst) {
  GridStage g(6);
  g.wheelAt(g.kNameX, g.slotY(1), 1);
  EXPECT_FALSE(g.named("row#1")->visible);
  EXPECT_TRUE(g.named("row#6")->visible);
  EXPECT_FALSE(g.named("row#1.2")->visible);
  EXPECT_TRUE(g.named("row#6.2")->visible);
}

struct RowClickCase {
  std::size_t scrolledTo;
  std::size_t row;  // 1-based, as named
};

// Pairs row numbers with scroll positions, because the slot clicked and the row meant differ once
// the grid has scrolled. Row 6 at position 1 lies in slot 6 - 1 - 1 = 4, and the handler must
// still report index 5. The {3, 2} move is a small wobble that must not spoil the click.
TEST(DataGrid, ClickingARowTellsItsIndexAndCellsAndSelectsIt) {
  for (const RowClickCase c : {RowClickCase{0, 1}, RowClickCase{0, 3}, RowClickCase{0, 5}, RowClickCase{1, 2},
                               RowClickCase{1, 6}}) {
    SCOPED_TRACE("row#" + std::to_string(c.row) + " scrolled to " + std::to_string(c.scrolledTo));
    GridStage g(6);
    g.grid->scrollTo(c.scrolledTo);
    g.gesture(g.kNameX, g.slotY(c.row - 1 - c.scrolledTo), {{3, 2}});
    ASSERT_EQ(g.clicks.size(), 1u);
    EXPECT_EQ(g.clicks[0].first, c.row - 1);
    EXPECT_EQ(g.clicks[0].second, kSaves[c.row - 1]);
    EXPECT_EQ(g.grid->selected(), c.row - 1);
    for (std::size_t k = 1; k <= 6; ++k) {
      const bool chosen = k == c.row;
      EXPECT_EQ(g.named("row#" + std::to_string(k))->fill == g.style.selectedFill, chosen) << "row#" << k;
    }
    EXPECT_TRUE(g.showsFrom(c.scrolledTo)) << "a click does not scroll";
  }
}

// A record with a target names its object by id and carries no position. A click on a cell label
// counts for its row: "row#2.3" reports index 1, and the later click takes over the selection.
TEST(DataGrid, ClicksAimedAtARowOrItsCellMeanThatRow) {
  GridStage g(6);
  g.input.deliver(InputRecord{.kind = Kind::Click, .target = g.named("row#4")->id});
  g.input.deliver(InputRecord{.kind = Kind::Click, .target = g.named("row#2.3")->id});
  ASSERT_EQ(g.clicks.size(), 2u);
  EXPECT_EQ(g.clicks[0], std::make_pair(std::size_t{3}, kSaves[3]));
  EXPECT_EQ(g.clicks[1], std::make_pair(std::size_t{1}, kSaves[1]));
  EXPECT_EQ(g.grid->selected(), 1u);
}

// The stripe goes by the index: indexes 0 and 2 take the plain fill, 1 and 3 the alternate one.
// Selection replaces the stripe, and clearing it must bring back the fill that belongs to the
// row's place.
TEST(DataGrid, StripesAndSelectionColours) {
  GridStage g(4);
  g.grid->select(2);
  EXPECT_EQ(g.named("row#1")->fill, g.style.rowFill);
  EXPECT_EQ(g.named("row#2")->fill, g.style.rowFillAlternate);
  EXPECT_EQ(g.named("row#3")->fill, g.style.selectedFill);
  EXPECT_EQ(g.named("row#4")->fill, g.style.rowFillAlternate);
  g.grid->clearSelection();
  EXPECT_EQ(g.grid->selected(), std::nullopt);
  EXPECT_EQ(g.named("row#3")->fill, g.style.rowFill);
  g.grid->select(9);  // no such row
  EXPECT_EQ(g.grid->selected(), std::nullopt);
}

// moves are offsets from the press as in gesture, and clicks tells whether the row must still be
// reported as clicked.
struct SlopCase {
  const char* what;
  std::vector<std::pair<double, double>> moves;
  bool clicks;
};

// The limit lies between the 9 px that still click and the 11 px that do not, and it holds
// sideways as well. Passing it once is enough: moving 14 px away and back to the press point must
// not click. All the moves are too short to scroll, so position 3 stays.
TEST(DataGrid, APressThatTravelledIsAScrollNotAClick) {
  const std::vector<SlopCase> cases = {
      {"still", {}, true},
      {"a small wobble", {{4, 0}, {-3, 5}}, true},
      {"nearly the limit", {{0, 9}}, true},
      {"sideways past the limit", {{15, 0}}, false},
      {"down past the limit, too little to scroll", {{0, 11}}, false},
      {"away and back again", {{0, 14}, {0, 0}}, false},
  };
  for (const SlopCase& c : cases) {
    SCOPED_TRACE(c.what);
    GridStage g(12);
    g.grid->scrollTo(3);
    g.gesture(g.kNameX, g.slotY(2), c.moves);
    EXPECT_EQ(g.clicks.size(), c.clicks ? 1u : 0u);
    EXPECT_EQ(g.grid->firstVisible(), 3u);
  }
}

// Tries the header by press and release, by a click at a position and by clicks aimed at its
// objects, since those take different ways through the dispatcher. None may select, scroll or
// reorder rows.
TEST(DataGrid, HeaderClicksDoNothing) {
  GridStage g(12);
  g.grid->scrollTo(2);
  g.gesture(g.kNameX, kTop + 20, {});
  g.at(Kind::Click, kLeft + 300, kTop + 5);
  g.input.deliver(InputRecord{.kind = Kind::Click, .target = g.named("grid_header")->id});
  g.input.deliver(InputRecord{.kind = Kind::Click, .target = g.named("grid_head#2")->id});
  EXPECT_TRUE(g.clicks.empty());
  EXPECT_EQ(g.grid->selected(), std::nullopt);
  EXPECT_TRUE(g.showsFrom(2));
  EXPECT_EQ(g.named("row#3")->text, joinCells(kSaves[2])) << "no sorting";
}

TEST(DataGrid, RemovingARowRenumbersTheRestAndTheirLabelsFollow) {
  GridStage g(6);
  g.grid->select(3);
  g.grid->scrollTo(1);
  g.grid->removeRow(1);

  // The expected rows are built apart from the grid: cut to the six in use, then without index 1,
  // so "row#2" now stands for the save with ID 3.
  std::vector<Cells> left = kSaves;
  left.resize(6);
  left.erase(left.begin() + 1);
  ASSERT_EQ(g.grid->rowCount(), 5u);
  EXPECT_EQ(g.named("row#6"), nullptr);
  EXPECT_EQ(g.named("row#6.1"), nullptr);
  for (std::size_t i = 0; i < left.size(); ++i) {
    const std::string name = "row#" + std::to_string(i + 1);
    SCOPED_TRACE(name);
    EXPECT_EQ(g.named(name)->text, joinCells(left[i]));
    EXPECT_EQ(g.grid->cells(i), left[i]);
    for (std::size_t c = 0; c < 4; ++c) EXPECT_EQ(g.named(name + "." + std::to_string(c + 1))->text, left[i][c]);
  }
  EXPECT_TRUE(g.showsFrom(0)) << "five rows all fit";
  // The selection was index 3; removing index 1 above it moves the chosen row to index 2, and the
  // selection has to move with it.
  EXPECT_EQ(g.grid->selected(), 2u) << "the chosen row keeps its selection";
  EXPECT_EQ(g.named("row#3")->fill, g.style.selectedFill);
  EXPECT_FALSE(g.named("grid_thumb")->visible);

  // Clicking the second slot moves the selection to index 1, so that the removal below hits the
  // selected row and must leave nothing selected.
  g.gesture(g.kNameX, g.slotY(1), {});
  ASSERT_EQ(g.clicks.size(), 1u);
  EXPECT_EQ(g.clicks[0], std::make_pair(std::size_t{1}, left[1]));

  g.grid->removeRow(1);  // the selected one now
  EXPECT_EQ(g.grid->selected(), std::nullopt);
  g.grid->removeRow(40);  // no such row
  EXPECT_EQ(g.grid->rowCount(), 4u);
}

TEST(DataGrid, ScrollBarShowsOnlyWhenRowsExceedTheWindow) {
  for (std::size_t rows : {0u, 1u, 5u, 6u, 12u}) {
    SCOPED_TRACE(std::to_string(rows) + " rows");
    GridStage g(rows);
    const bool bar = rows > 5;
    EXPECT_EQ(g.named("grid_track")->visible, bar);
    EXPECT_EQ(g.named("grid_thumb")->visible, bar);
    EXPECT_FALSE(g.named("grid_page_up")->visible) << "the thumb starts at the top";
    EXPECT_EQ(g.named("grid_page_down")->visible, bar);
    g.wheelAt(g.kNameX, g.slotY(0), 3);
    // The last position is rows minus 5, so three steps reach 1 with six rows and 3 with twelve.
    // The subtraction is made only when there is a bar, because it would wrap for fewer than five
    // rows.
    EXPECT_EQ(g.grid->firstVisible(), bar ? std::min<std::size_t>(3, rows - 5) : 0u);
  }
}

TEST(DataGrid, ARowAddedOnScreenLiesUnderTheScrollBar) {
  GridStage g(5);
  g.grid->addRow(kSaves[5]);
  EXPECT_TRUE(g.named("grid_thumb")->visible);
  EXPECT_TRUE(g.showsFrom(0));
  // The bar's clicks reach it, not the new row.
  const auto [x, y] = g.middleOf("grid_page_down");
  g.at(Kind::Click, x, y);
  EXPECT_EQ(g.grid->firstVisible(), 1u);
  EXPECT_TRUE(g.clicks.empty());
  // Scrolled into the window, the new row lies under the bar.
  const auto objects = g.display.objects();
  // Gives an object's index in the drawing order, where a lower index lies underneath. It searches
  // the list taken just before by pointer, so the display must not change in between.
  auto place = [&](const std::string& name) {
    return std::find(objects.begin(), objects.end(), g.named(name)) - objects.begin();
  };
  ASSERT_TRUE(g.named("row#6")->visible);
  EXPECT_LT(place("row#6"), place("grid_track"));
  EXPECT_LT(place("row#6.4"), place("grid_thumb"));
}

TEST(DataGrid, ShowPutsTheGridAboveEverythingOnce) {
  GridStage g(6);
  DisplayObject late = GridStage::backdrop();
  late.name = "late";
  g.display.add(late);
  // The late object covers the whole stage and takes the pointer from the grid, which proves that
  // the second show has something to climb over.
  EXPECT_EQ(g.display.hitTest(g.kNameX, g.slotY(0)), g.named("late")->id);
  const std::size_t size = g.display.size();
  g.grid->show();
  EXPECT_EQ(g.display.size(), size) << "shown again, not twice";
  EXPECT_EQ(g.display.hitTest(g.kNameX, g.slotY(0)), g.named("row#1")->id);
  EXPECT_TRUE(g.showsFrom(0));
}

// The grid must know whether its objects are on the display. Rows and scroll position outlive
// remove and return with show, but once the display has been cleared, changes to the rows must not
// put anything back on it.
TEST(DataGrid, RemoveTakesEveryObjectOffAndIsSafeAfterTheDisplayWasCleared) {
  GridStage g(12);
  g.grid->scrollTo(3);
  g.grid->remove();
  ASSERT_EQ(g.display.size(), 1u);
  EXPECT_EQ(g.display.objects()[0]->name, "backdrop");
  g.grid->remove();
  EXPECT_EQ(g.display.size(), 1u);
  EXPECT_EQ(g.grid->rowCount(), 12u) << "the rows are kept for the next show";
  g.grid->show();
  EXPECT_TRUE(g.showsFrom(3));

  // A scene change clears the display; the next scene's objects must survive the grid.
  g.display.clear();
  DisplayObject next = GridStage::backdrop();
  next.name = "next_scene";
  const ObjectId kept = g.display.add(next);
  g.grid->addRow({"13", "Max", "officer1", "china"});
  g.grid->removeRow(0);
  g.grid->select(2);
  g.grid->scrollTo(6);
  g.wheelAt(g.kNameX, g.slotY(0), 1);
  EXPECT_EQ(g.display.size(), 1u) << "the grid stays off the next scene";
  g.grid->remove();
  // Destroys the grid after its display was cleared; the one object left must be the next scene's,
  // with the id it was given.
  g.grid.reset();
  g.display.collect();
  ASSERT_EQ(g.display.size(), 1u);
  EXPECT_EQ(g.display.objects()[0]->id, kept);
}

TEST(DataGrid, DestroyingTheGridTakesItOff) {
  GridStage g(6);
  g.grid.reset();
  EXPECT_EQ(g.display.size(), 1u);
  g.gesture(g.kNameX, g.slotY(1), {});
  EXPECT_TRUE(g.clicks.empty());
}

// The handler runs while the grid is still dealing with the click, so removing the row or the grid
// inside it is the hardest moment for both. After index 2 is removed, "row#3" must show what used
// to be the fourth row.
TEST(DataGrid, RowClickHandlerMayRemoveItsRowOrTheGrid) {
  GridStage g(6);
  g.grid->onRowClick([&](std::size_t index, const Cells&) { g.grid->removeRow(index); });
  g.gesture(g.kNameX, g.slotY(2), {});
  g.display.collect();
  EXPECT_EQ(g.grid->rowCount(), 5u);
  EXPECT_EQ(g.named("row#3")->text, joinCells(kSaves[3]));

  std::vector<std::string> seen;
  g.grid->onRowClick([&](std::size_t, const Cells& cells) {
    g.grid.reset();
    seen = cells;  // still good: the grid handed a copy
  });
  g.gesture(g.kNameX, g.slotY(0), {});
  g.display.collect();
  EXPECT_EQ(seen, kSaves[0]);
  EXPECT_EQ(g.display.size(), 1u);
}

// Builds the cells expected for the n-th save, for example 50, Ana50, officer2, china. They match
// the rows that fillSavedGames writes, so the Load Game tests compare against them too.
Cells numberedSave(std::size_t n) {
  const std::string k = std::to_string(n);
  return {k, "Ana" + k, n % 2 == 0 ? "officer2" : "officer1", "china"};
}

TEST(DataGrid, ALongListPutsOnlyItsWindowOnScreenAndStillNamesEveryRow) {
  constexpr std::size_t kRows = 20000;
  std::vector<Cells> saves;
  for (std::size_t n = 1; n <= kRows; ++n) saves.push_back(numberedSave(n));
  GridStage few(6);
  GridStage g(saves);
  // A stage with six rows serves as the measure, so the test does not depend on how many objects a
  // grid is made of.
  ASSERT_EQ(g.display.size(), few.display.size()) << "one row object per slot of the window, however many rows";
  g.grid->addRow(numberedSave(kRows + 1));
  // Takes away the row just added, whose 0-based index is kRows, so the list is back to 20000 rows
  // for the checks below.
  g.grid->removeRow(kRows);
  EXPECT_EQ(g.display.size(), few.display.size());

  // Position 10000 shows indexes 10000 to 10004, which are row#10001 to row#10005. That puts
  // row#10003 in the middle slot and makes 10000 and 10006 the nearest hidden neighbours.
  g.grid->scrollTo(kRows / 2);
  EXPECT_EQ(g.display.size(), few.display.size());
  EXPECT_TRUE(g.showsFrom(kRows / 2));
  // In the window: on screen, clickable, in its slot.
  const DisplayObject* shown = g.named("row#10003");
  ASSERT_NE(shown, nullptr);
  EXPECT_TRUE(shown->visible);
  EXPECT_EQ(shown->text, joinCells(numberedSave(10003)));
  EXPECT_EQ(g.named("row#10003.2")->text, "Ana10003");
  // Out of it: found by name, hidden, with its own text, and a click does nothing.
  for (std::size_t n : {std::size_t{1}, std::size_t{10000}, std::size_t{10006}, kRows}) {
    SCOPED_TRACE(n);
    const std::string name = "row#" + std::to_string(n);
    const DisplayObject* row = g.named(name);
    ASSERT_NE(row, nullptr);
    EXPECT_FALSE(row->visible);
    EXPECT_EQ(row->text, joinCells(numberedSave(n)));
    EXPECT_EQ(g.named(name + ".3")->text, numberedSave(n)[2]);
    g.input.deliver(InputRecord{.kind = Kind::Click, .target = row->id});
  }
  EXPECT_TRUE(g.clicks.empty());
  // Only exact names may answer: not a row past the end, a zero or padded number, or a column
  // outside 1 to 4.
  for (const char* name : {"row#20001", "row#0", "row#010", "row#5.0", "row#5.5", "row#5.", "row#", "row#x"}) {
    EXPECT_EQ(g.named(name), nullptr) << name;
  }
  // Clicks, selection and removal still go by the row shown.
  g.gesture(g.kNameX, g.slotY(2), {});
  ASSERT_EQ(g.clicks.size(), 1u);
  EXPECT_EQ(g.clicks[0], std::make_pair(std::size_t{10002}, numberedSave(10003)));
  EXPECT_EQ(g.named("row#10003")->fill, g.style.selectedFill);
  // Every later row moves up by one: row#10003 becomes the save numbered 10004, row#19999 the one
  // numbered 20000, and row#20000 no longer exists.
  g.grid->removeRow(10002);
  EXPECT_EQ(g.named("row#10003")->text, joinCells(numberedSave(10004)));
  EXPECT_EQ(g.named("row#19999")->text, joinCells(numberedSave(kRows)));
  EXPECT_EQ(g.named("row#20000"), nullptr);
  EXPECT_EQ(g.display.size(), few.display.size());

  // Off screen the grid answers for no row.
  g.grid->remove();
  EXPECT_EQ(g.named("row#1"), nullptr);
  g.grid->show();
  EXPECT_NE(g.named("row#1"), nullptr);
  g.display.clear();
  EXPECT_EQ(g.named("row#1"), nullptr);
}

// The dispatcher features the grid rests on.
TEST(InputForScrolling, DragReportsTheOffsetFromThePressWhileHeld) {
  DisplayList display;
  GameClock clock;
  InputDispatcher input{display, clock};
  DisplayObject o;
  o.x = 100, o.y = 100, o.width = 50, o.height = 50;
  std::vector<std::pair<double, double>> seen;
  // Captured by reference because the handler is written before add returns the id. It is set by
  // the time the first drag can arrive.
  ObjectId id = 0;
  o.input.drag = [&](double dx, double dy) {
    seen.emplace_back(dx, dy);
    display.get(id)->visible = false;  // scrolled out of sight: still held
  };
  id = display.add(o);
  input.deliver({.kind = Kind::Move, .x = 90, .y = 90});
  input.deliver({.kind = Kind::Press, .x = 110, .y = 105});
  input.deliver({.kind = Kind::Move, .x = 120, .y = 80});
  input.deliver({.kind = Kind::Move, .x = 100, .y = 130});
  input.deliver({.kind = Kind::Release, .x = 105, .y = 135});
  input.deliver({.kind = Kind::Move, .x = 300, .y = 300});
  // Each pair is the position minus the press at (110, 105): (120, 80) gives (10, -25), and the
  // release at (105, 135) gives (-5, 30). The moves before the press and after the release report
  // nothing.
  const std::vector<std::pair<double, double>> want = {{10, -25}, {-10, 25}, {-5, 30}};
  EXPECT_EQ(seen, want);
}

// The pass-through text on top is skipped, so "middle" gets the first wheel, and "below" gets the
// next once "middle" is hidden. Zero steps and a point outside the objects reach no handler.
TEST(InputForScrolling, WheelGoesToTheTopmostVisibleObjectThatTakesThePointer) {
  DisplayList display;
  GameClock clock;
  InputDispatcher input{display, clock};
  std::vector<std::string> seen;
  auto add = [&](const std::string& name, bool passThrough) {
    DisplayObject o;
    o.x = 100, o.y = 100, o.width = 50, o.height = 50;
    o.input.passThrough = passThrough;
    o.input.wheel = [&seen, name](int steps) { seen.push_back(name + std::to_string(steps)); };
    return display.add(o);
  };
  add("below", false);
  const ObjectId middle = add("middle", false);
  add("text", true);
  input.deliver({.kind = Kind::Wheel, .x = 100, .y = 100, .steps = 2});
  display.get(middle)->visible = false;
  input.deliver({.kind = Kind::Wheel, .x = 100, .y = 100, .steps = -1});
  input.deliver({.kind = Kind::Wheel, .x = 100, .y = 100, .steps = 0});
  input.deliver({.kind = Kind::Wheel, .x = 400, .y = 400, .steps = 1});
  EXPECT_EQ(seen, (std::vector<std::string>{"middle2", "below-1"}));
}

// The button spans x 60 to 140, so the move to 300 leaves it and the release at 105 is back on it.
// Without a slop set, only where the press and release happen decides the click.
TEST(InputForScrolling, ObjectsWithoutASlopStillClickAfterWandering) {
  DisplayList display;
  GameClock clock;
  InputDispatcher input{display, clock};
  int clicks = 0;
  DisplayObject button;
  button.x = 100, button.y = 100, button.width = 80, button.height = 80;
  button.input.click = [&] { ++clicks; };
  display.add(button);
  input.deliver({.kind = Kind::Press, .x = 100, .y = 100});
  input.deliver({.kind = Kind::Move, .x = 300, .y = 100});
  input.deliver({.kind = Kind::Release, .x = 105, .y = 100});
  EXPECT_EQ(clicks, 1);
}

// The headless game and the scenario language reach a grid the game shows.
TEST(DataGridInTheGame, DriverWheelsAndClicksRowsByName) {
  TempDir dir;
  HeadlessGame d(dir.path());
  d.start();
  DataGrid grid(d.platform(), kLeft, kTop, savedGameColumns());
  for (std::size_t i = 0; i < 6; ++i) grid.addRow(kSaves[i]);
  std::vector<std::size_t> clicked;
  grid.onRowClick([&](std::size_t index, const Cells&) { clicked.push_back(index); });
  grid.show();
  ASSERT_NE(d.find("row#2"), nullptr);
  d.wheel(*d.find("row#2"), 1);
  EXPECT_EQ(grid.firstVisible(), 1u);
  EXPECT_TRUE(d.find("row#6")->visible);
  EXPECT_FALSE(d.find("row#1")->visible);
  d.wheel(*d.find("row#2"), -1);
  EXPECT_EQ(grid.firstVisible(), 0u);
  d.click(*d.find("row#5"));
  // Pulls row#5 up by 40 px, enough for one row of scrolling, so it must not add a second entry to
  // clicked.
  d.drag(*d.find("row#5"), d.find("row#5")->x, d.find("row#5")->y - 40);
  EXPECT_EQ(clicked, (std::vector<std::size_t>{4}));
  EXPECT_EQ(grid.firstVisible(), 1u) << "the drag scrolled instead";
}

// Each script runs in a game of its own, and the output must contain the given words, so a script
// that fails for another reason does not pass the test.
TEST(DataGridInTheGame, WheelCommandChecksItsArguments) {
  struct Case {
    const char* script;
    bool passes;
    const char* says;
  };
  const Case cases[] = {
      {"start\nwheel btn_story 2\nwheel btn_story -1\nexpect scene \"Main Menu\"\n", true, ""},
      {"start\nwheel btn_story\n", false, "the form is: wheel TARGET STEPS"},
      {"start\nwheel btn_story 0\n", false, "wheel STEPS"},
      {"start\nwheel btn_story 1.5\n", false, "is not a whole number"},
      {"start\nwheel no_such_thing 1\n", false, "no target \"no_such_thing\""},
      {"wheel btn_story 1\n", false, "has not been started"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    std::ostringstream out;
    EXPECT_EQ(runScenarioText("wheel.scn", c.script, ScenarioOptions{}, out), c.passes) << out.str();
    EXPECT_NE(out.str().find(c.says), std::string::npos) << out.str();
  }
}

// Compares the size of the whole display for 6 and 1000 saves. Looking up the last row first
// proves that the long list really was loaded.
TEST(DataGridInTheGame, LoadGameShowsAsManyObjectsOverAThousandSavedGamesAsOverSix) {
  std::vector<std::size_t> objects;
  for (std::int64_t games : {6, 1000}) {
    TempDir dir;
    ASSERT_TRUE(fillSavedGames(dir.path(), games));
    HeadlessGame d(dir.path());
    d.start();
    d.game().changeScene("Load Game");
    d.frames(1);
    ASSERT_NE(d.find("row#" + std::to_string(games)), nullptr);
    objects.push_back(d.platform().display.size());
  }
  EXPECT_EQ(objects[0], objects[1]);
}

// The saved games wear the game's look: Verdana headers, 24 pt bold in sky
// blue, rows in 20 pt, 40 px apart, from y 200, centred, its columns wide
// enough for IDs of 19 digits.
TEST(DataGridInTheGame, LoadGameShowsTheSavedGamesInTheGamesLook) {
  TempDir dir;
  ASSERT_TRUE(fillSavedGames(dir.path(), 6));
  HeadlessGame d(dir.path());
  d.start();
  d.game().changeScene("Load Game");
  const DisplayObject* head = d.find("grid_head#2");
  const DisplayObject* cell = d.find("row#1.2");
  ASSERT_NE(head, nullptr);
  ASSERT_NE(cell, nullptr);
  EXPECT_EQ(head->text, "Name");
  EXPECT_EQ(head->style.font, "Verdana");
  EXPECT_EQ(head->style.size, 24);
  EXPECT_TRUE(head->style.bold);
  EXPECT_EQ(head->style.color, 0x0099ffffu);
  EXPECT_EQ(cell->style.font, "Verdana");
  EXPECT_EQ(cell->style.size, 20);
  EXPECT_DOUBLE_EQ(d.find("row#2")->top() - d.find("row#1")->top(), 40);
  const DisplayObject* header = d.find("grid_header");
  EXPECT_DOUBLE_EQ(header->top(), 200);
  EXPECT_DOUBLE_EQ(header->width, 760);
  // The scroll bar counts towards the centring: the middle of columns plus bar, not of the columns
  // alone, lies at half the stage width.
  EXPECT_DOUBLE_EQ(header->left() + (header->width + savedGamesLook().scrollBarWidth) / 2, kStageWidth / 2.0);
  EXPECT_EQ(cell->style.wrap, false);
}

TEST(DataGridInTheGame, RowsOutOfTheWindowKeepTheScenarioContract) {
  TempDir dir;
  ASSERT_TRUE(fillSavedGames(dir.path(), 1000));
  // A click on the hidden row#50 must do nothing. The wheel of 45 then shows indexes 45 to 49, so
  // row#45 is just out and row#50 is in the last slot, logged as index 49. After the deletion
  // names and IDs part: row#50 is the save with ID 51, and row#999 the one with ID 1000.
  const std::string script = R"(start
click btn_story
click loadGame
expect scene "Load Game"
expect log "Ana1     china     1"
expect label row#1 "1|Ana1|officer1|china"
expect visible row#5
expect hidden row#6
expect hidden row#50
expect label row#50 "50|Ana50|officer2|china"
expect label row#1000.2 Ana1000
expect absent row#1001
click row#50
expect hidden btnGo_Load
wheel row#1 45
expect hidden row#45
expect visible row#50
click row#50
expect visible btnGo_Load
expect state row_ID 50
expect state username Ana50
expect log "INDEX:49"
click trash_game
expect sql "SELECT COUNT(*) FROM users_progress" "999"
expect label row#50 "51|Ana51|officer1|china"
expect label row#999 "1000|Ana1000|officer2|china"
expect absent row#1000
drag grid_thumb 1000 600
expect visible row#999
click row#999
expect state row_ID 1000
click btnGo_Load
expect scene "Country Selection"
expect absent row#1
)";
  std::ostringstream out;
  EXPECT_TRUE(runScenarioText("many_saved_games.scn", script, ScenarioOptions{.dataDir = dir.path()}, out))
      << out.str();
}

TEST(DataGridInTheGame, SavedGamesAreReadAPageAtATimeAndListedOnce) {
  TempDir dir;
  ASSERT_TRUE(fillSavedGames(dir.path(), 1000));
  HeadlessGame d(dir.path());
  d.start();
  GameDatabase& db = d.game().database();
  std::vector<std::int64_t> listed;
  SavedGameRows rows(db, [&](const SavedGame& g) { listed.push_back(g.id); });
  ASSERT_EQ(rows.size(), 1000u);
  EXPECT_EQ(rows.pagesRead(), 0u) << "counted, nothing read yet";
  for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(rows.cells(i), numberedSave(i + 1));
  EXPECT_EQ(rows.pagesRead(), 1u);
  EXPECT_EQ(rows.cells(999), numberedSave(1000));
  EXPECT_EQ(rows.cells(1), numberedSave(2));
  // Going back to index 1 reads the first page again, so the count is 3, but its saves must not be
  // listed a second time.
  EXPECT_EQ(rows.pagesRead(), 3u);
  const std::size_t page = SavedGameRows::kPageRows;
  // The last page holds the remainder of 1000 divided by the page size. This sum is right only
  // while the page size does not divide 1000 evenly.
  ASSERT_EQ(listed.size(), page + 1000 % page) << "the first page, then the last, each once";
  EXPECT_EQ(listed.front(), 1);
  EXPECT_EQ(listed.back(), 1000);

  // The screen deletes a saved game, then the rows follow the table.
  ASSERT_TRUE(db.deleteSavedGame(2));
  // ID 2 sits at index 1. The table is changed first and the rows are told afterwards; from then
  // on index 1 is save 3 and the last index is 998.
  rows.erase(1);
  EXPECT_EQ(rows.size(), 999u);
  EXPECT_EQ(rows.cells(1), numberedSave(3));
  EXPECT_EQ(rows.cells(998), numberedSave(1000));
}

}  // namespace
}  // namespace vh

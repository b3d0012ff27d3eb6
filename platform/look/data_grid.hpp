#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/display_list.hpp"
#include "platform/look/grid_rows.hpp"

namespace vh {

struct Platform;

struct GridColumn {
  std::string header;
  double width = 100;
};

// How a grid looks. The defaults are the game's table look: navy panel,
// cloud and white rows, sky for the chosen row.
// The grid's measures and look; a screen gives its own (the game's look for
// the saved games is the screen's, not the grid's). These are plain defaults.
struct GridStyle {
  TextStyle header{.size = 20, .color = 0x000000ff, .align = TextAlign::Left, .bold = true, .font = ""};
  TextStyle row{.size = 18, .color = 0x000000ff, .align = TextAlign::Left, .bold = false, .font = ""};
  double headerHeight = 44;
  double rowHeight = 40;
  std::size_t visibleRows = 5;
  double cellPadding = 8;  // text is kept this far from the column's edges
  double scrollBarWidth = 16;  // in a gutter right of the columns
  std::uint32_t panel = 0x808080ff;
  std::uint32_t headerBand = 0x606060ff;
  std::uint32_t rowFill = 0xffffffff;
  std::uint32_t rowFillAlternate = 0xf0f0f0ff;
  std::uint32_t selectedFill = 0xc0c0c0ff;
  std::uint32_t track = 0xd0d0d0ff;
  std::uint32_t thumb = 0x707070ff;
  // Names of the grid's own parts start with this ("grid_thumb"); rows are always row#K.
  std::string name = "grid";
};

// A scrolling table built from display objects, so the real renderer and
// headless runs alike show it and tests drive it like a player.
//
// On screen: a panel, a header band with one label per column, and per slot
// of the visible window one row object (a Panel named row#K after the row it
// shows, K counted from 1 in the order shown, whose text is its cells joined
// by "|") with one label per cell; scrolling gives the slots other rows. So
// the objects on screen do not grow with the rows, and the rows are read
// only as they come into the window. A row outside the window is still
// found by name (row#K, row#K.C), as a hidden object. A scroll bar (track
// and thumb) shows right of the columns only while there are more rows than fit.
//
// Scrolling: the wheel anywhere over the grid, a finger dragged on the rows
// (whole rows at a time; such a press is no click), dragging the thumb, or
// clicking the track above or below it to page.
//
// Clicking a row selects it (highlighted) and then tells onRowClick. Header
// clicks do nothing.
class DataGrid {
 public:
  using RowClick = std::function<void(std::size_t index, const std::vector<std::string>& cells)>;

  // x, y: the top left corner. Nothing is on screen until show().
  DataGrid(DisplayList& display, double x, double y, std::vector<GridColumn> columns, GridStyle style = {});
  DataGrid(Platform& platform, double x, double y, std::vector<GridColumn> columns, GridStyle style = {});
  ~DataGrid();
  // Handlers on screen point at this object.
  DataGrid(const DataGrid&) = delete;
  DataGrid& operator=(const DataGrid&) = delete;

  // Rows the grid keeps itself; a grid reading its rows from elsewhere
  // (readRowsFrom) takes none.
  void addRow(std::vector<std::string> cells);
  // The rows from now on, read as they come into the window; the selection
  // goes and the window returns to the first row.
  void readRowsFrom(std::unique_ptr<GridRows> rows);
  // index: 0-based, in the order shown.
  void removeRow(std::size_t index);
  std::size_t rowCount() const { return rows_->size(); }
  std::vector<std::string> cells(std::size_t index) const { return rows_->cells(index); }

  void onRowClick(RowClick handler) { onRowClick_ = std::move(handler); }

  void select(std::size_t index);
  void clearSelection();
  std::optional<std::size_t> selected() const { return selected_; }

  // Clamped to [0, rowCount - visible rows].
  void scrollTo(std::size_t firstRow);
  void scrollBy(long rows);
  std::size_t firstVisible() const { return first_; }
  std::size_t visibleRows() const { return style_.visibleRows; }

  // Puts the whole grid on screen above everything there (again, if shown).
  void show();
  // Takes every object of the grid off the screen; safe after the display
  // list was cleared.
  void remove();

  double width() const { return width_; }
  double height() const { return style_.headerHeight + static_cast<double>(style_.visibleRows) * style_.rowHeight; }

 private:
  // One row of the window on screen, top first.
  struct Slot {
    ObjectId row = 0;
    std::vector<ObjectId> labels;
  };
  struct Bar {
    ObjectId track = 0, pageUp = 0, pageDown = 0, thumb = 0;
  };

  // Shown, and the display still has it: a scene change clears the display under the grid.
  bool onScreen() const { return shown_ && display_.get(panel_) != nullptr; }
  DisplayObject panelAt(double left, double top, double w, double h, std::uint32_t fill);
  void putSlot(std::size_t slot);
  void putScrollBar();
  void takeOffScrollBar();
  // The look of a row object and of a cell label, top at top.
  DisplayObject rowBase(double top);
  DisplayObject cellBase(std::size_t column, double top);
  // Gives a row object or a cell label the row at index: name, text, fill.
  void dressRow(DisplayObject& row, std::size_t index, const std::vector<std::string>& cells) const;
  void dressCell(DisplayObject& label, std::size_t index, std::size_t column,
                 const std::vector<std::string>& cells) const;
  // Gives every slot the row it shows now, or hides it, to match the model.
  void layOut();
  // A row out of the window (or its cell) by name, as a hidden object.
  const DisplayObject* unlisted(std::string_view name);
  void layOutScrollBar();
  std::size_t maxFirst() const;
  double rowsTop() const { return y_ + style_.headerHeight; }
  double trackHeight() const { return static_cast<double>(style_.visibleRows) * style_.rowHeight; }
  double thumbHeight() const;
  double thumbTravelPerRow() const;
  void rowClicked(std::size_t slot);
  InputHandlers scrollsOnWheel();

  DisplayList& display_;
  double x_, y_, width_ = 0;
  std::vector<GridColumn> columns_;
  GridStyle style_;
  std::unique_ptr<GridRows> rows_;
  GridRowList* ownRows_ = nullptr;  // rows_, while the grid keeps its own
  std::size_t first_ = 0;
  std::optional<std::size_t> selected_;
  std::size_t grabFirst_ = 0;  // first visible row when the rows or thumb were pressed
  RowClick onRowClick_;
  // What the grid put on screen; ids stay unique, so a cleared display list
  // simply no longer knows them.
  bool shown_ = false;
  ObjectId panel_ = 0, band_ = 0;
  std::vector<ObjectId> headLabels_;
  std::vector<Slot> slots_;
  Bar bar_;
  // What unlisted() handed out, by name; each answer is made afresh.
  std::map<std::string, DisplayObject, std::less<>> standIns_;
};

// The cells of a row as one text, as its row object carries it.
std::string joinCells(const std::vector<std::string>& cells);

}  // namespace vh

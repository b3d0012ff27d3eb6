/*
 * Shows a window of rows through a fixed set of display objects that are given new contents as the
 * window moves. Changes to rows, selection or scroll position update the model first and then call
 * layOut(), which copies it into the slots and the scroll bar. show() builds the objects and
 * remove() takes them away; their handlers hold this grid's address, so the destructor calls
 * remove() too. A slot shows row first_ + slot, which is why the handlers capture the slot and
 * work out the row when they run.
 */
#include "platform/look/data_grid.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/platform.hpp"

namespace vh {

namespace {

// A finger that moved this far was scrolling, not choosing a row.
constexpr double kClickSlop = 10;
// Keeps the thumb large enough to grab when there are very many rows; a track shorter than this
// limits it further.
constexpr double kMinThumb = 24;
constexpr double kThumbInset = 3;

std::string rowName(std::size_t index) { return "row#" + std::to_string(index + 1); }

double asDouble(std::size_t n) { return static_cast<double>(n); }

}  // namespace

std::string joinCells(const std::vector<std::string>& cells) {
  std::string out;
  for (std::size_t i = 0; i < cells.size(); ++i) {
    if (i > 0) out += '|';
    out += cells[i];
  }
  return out;
}

DataGrid::DataGrid(DisplayList& display, double x, double y, std::vector<GridColumn> columns, GridStyle style)
    : display_(display), x_(x), y_(y), columns_(std::move(columns)), style_(std::move(style)) {
  for (const GridColumn& c : columns_) width_ += c.width;
  // With no visible rows a page would be zero rows long, and clicking the track would scroll
  // nothing.
  style_.visibleRows = std::max<std::size_t>(style_.visibleRows, 1);
  auto own = std::make_unique<GridRowList>();
  ownRows_ = own.get();
  rows_ = std::move(own);
}

DataGrid::DataGrid(Platform& platform, double x, double y, std::vector<GridColumn> columns, GridStyle style)
    : DataGrid(platform.display, x, y, std::move(columns), std::move(style)) {}

DataGrid::~DataGrid() { remove(); }

void DataGrid::addRow(std::vector<std::string> cells) {
  if (ownRows_ == nullptr) return;
  ownRows_->push_back(std::move(cells));
  layOut();
}

void DataGrid::readRowsFrom(std::unique_ptr<GridRows> rows) {
  if (!rows) return;
  // This destroys the old list, so ownRows_ must be cleared with it or addRow() would write to a
  // dead object.
  rows_ = std::move(rows);
  ownRows_ = nullptr;
  selected_.reset();
  first_ = 0;
  layOut();
}

void DataGrid::removeRow(std::size_t index) {
  if (index >= rowCount()) return;
  rows_->erase(index);
  // The selection stays with its row: with row 5 selected, removing 2 makes it 4, removing 5
  // clears it, and removing 7 leaves it alone.
  if (selected_ && *selected_ == index) selected_.reset();
  else if (selected_ && *selected_ > index) --*selected_;
  // A shorter list may leave the window past its end. With 8 rows, 5 visible and first_ at 3,
  // removing one lowers the limit to 2.
  first_ = std::min(first_, maxFirst());
  layOut();
}

void DataGrid::select(std::size_t index) {
  if (index >= rowCount()) return;
  selected_ = index;
  layOut();
}

void DataGrid::clearSelection() {
  selected_.reset();
  layOut();
}

void DataGrid::scrollTo(std::size_t firstRow) {
  first_ = std::min(firstRow, maxFirst());
  layOut();
}

void DataGrid::scrollBy(long rows) {
  // Signed arithmetic, so scrolling up past the first row gives a negative target that stops at 0
  // instead of wrapping round.
  const long target = static_cast<long>(first_) + rows;
  scrollTo(target < 0 ? 0 : static_cast<std::size_t>(target));
}

std::size_t DataGrid::maxFirst() const {
  const std::size_t rows = rowCount();
  return rows > style_.visibleRows ? rows - style_.visibleRows : 0;
}

double DataGrid::thumbHeight() const {
  const std::size_t rows = rowCount();
  if (rows == 0) return trackHeight();
  const double share = asDouble(style_.visibleRows) / asDouble(rows);
  // The thumb takes the share of the track that the window takes of the rows. On a 200 px track
  // with 5 visible, 20 rows give 50 px, while 100 rows give 10, raised to 24. The inner min keeps
  // the lower bound from passing the upper one, which std::clamp requires.
  return std::clamp(trackHeight() * share, std::min(kMinThumb, trackHeight()), trackHeight());
}

// How far the thumb moves for one row: a 200 px track, a 50 px thumb and 15 scroll steps give 10
// px. Zero means there is nothing to scroll, and the thumb's drag handler tests for it before
// dividing.
double DataGrid::thumbTravelPerRow() const {
  const std::size_t steps = maxFirst();
  return steps == 0 ? 0 : (trackHeight() - thumbHeight()) / asDouble(steps);
}

DisplayObject DataGrid::panelAt(double left, double top, double w, double h, std::uint32_t fill) {
  DisplayObject o;
  o.kind = ObjectKind::Panel;
  o.anchorX = 0, o.anchorY = 0;
  o.x = left, o.y = top, o.width = w, o.height = h;
  o.fill = fill;
  o.input = scrollsOnWheel();
  return o;
}

InputHandlers DataGrid::scrollsOnWheel() {
  InputHandlers h;
  h.wheel = [this](int steps) { scrollBy(steps); };
  return h;
}

void DataGrid::show() {
  // Showing again starts from nothing, so no second set of objects is left behind.
  remove();
  shown_ = true;
  panel_ = display_.add(panelAt(x_, y_, width_, height(), style_.panel));
  DisplayObject band = panelAt(x_, y_, width_, style_.headerHeight, style_.headerBand);
  band.name = style_.name + "_header";  // takes header clicks, and does nothing with them
  band_ = display_.add(std::move(band));
  double left = x_;
  for (std::size_t c = 0; c < columns_.size(); ++c) {
    DisplayObject label;
    label.kind = ObjectKind::Label;
    label.name = style_.name + "_head#" + std::to_string(c + 1);
    label.anchorX = 0, label.anchorY = 0;
    label.x = left + style_.cellPadding, label.y = y_;
    // A column narrower than its padding still gets a positive width: 10 px less twice 8 would be
    // -6.
    label.width = std::max(1.0, columns_[c].width - 2 * style_.cellPadding), label.height = style_.headerHeight;
    label.text = columns_[c].header;
    label.style = style_.header;
    label.style.wrap = false;
    label.input.passThrough = true;
    headLabels_.push_back(display_.add(std::move(label)));
    left += columns_[c].width;
  }
  for (std::size_t slot = 0; slot < style_.visibleRows; ++slot) putSlot(slot);
  putScrollBar();
  display_.addUnlisted(panel_, [this](std::string_view name) { return unlisted(name); });
  // Rows and cells were added hidden and unnamed; this fills them. It needs shown_ and panel_ to
  // be set already, or it would return at once.
  layOut();
}

DisplayObject DataGrid::rowBase(double top) {
  DisplayObject o = panelAt(x_, top, width_, style_.rowHeight, style_.rowFill);
  o.visible = false;
  return o;
}

DisplayObject DataGrid::cellBase(std::size_t column, double top) {
  double left = x_;
  for (std::size_t c = 0; c < column; ++c) left += columns_[c].width;
  DisplayObject label;
  label.kind = ObjectKind::Label;
  label.anchorX = 0, label.anchorY = 0;
  label.x = left + style_.cellPadding, label.y = top;
  label.width = std::max(1.0, columns_[column].width - 2 * style_.cellPadding), label.height = style_.rowHeight;
  label.style = style_.row;
  label.style.wrap = false;  // a cell is one line, cut to fit
  label.visible = false;
  return label;
}

void DataGrid::dressRow(DisplayObject& row, std::size_t index, const std::vector<std::string>& cells) const {
  row.name = rowName(index);
  row.text = joinCells(cells);
  // The selected colour wins over the stripes. Stripes go by row index and not by slot, so a row
  // keeps its colour while scrolling.
  row.fill = selected_ == index ? style_.selectedFill : index % 2 == 0 ? style_.rowFill : style_.rowFillAlternate;
}

void DataGrid::dressCell(DisplayObject& label, std::size_t index, std::size_t column,
                         const std::vector<std::string>& cells) const {
  label.name = rowName(index) + "." + std::to_string(column + 1);
  // A row with fewer cells than columns leaves the rest blank; surplus cells appear only in the
  // row object's joined text.
  label.text = column < cells.size() ? cells[column] : std::string();
}

void DataGrid::putSlot(std::size_t slot) {
  const double top = rowsTop() + asDouble(slot) * style_.rowHeight;
  DisplayObject o = rowBase(top);
  o.input.clickSlop = kClickSlop;
  // The drag handler counts from the row that was first at the press, so repeated drag calls don't
  // add up on one another.
  o.input.press = [this] { grabFirst_ = first_; };
  o.input.drag = [this](double, double dy) {
    // The finger carries the rows: up shows later ones.
    const long rows = std::lround(-dy / style_.rowHeight);
    // With rows 40 px high, a finger moved up 90 px gives 2.25, rounded to 2 rows further down the
    // list.
    const long target = static_cast<long>(grabFirst_) + rows;
    scrollTo(target < 0 ? 0 : static_cast<std::size_t>(target));
  };
  o.input.click = [this, slot] { rowClicked(slot); };
  Slot s;
  s.row = display_.add(std::move(o));
  for (std::size_t c = 0; c < columns_.size(); ++c) {
    DisplayObject label = cellBase(c, top);
    // The pointer reaches the row under the text; a click aimed at a cell still means its row.
    label.input = scrollsOnWheel();
    label.input.passThrough = true;
    label.input.click = [this, slot] { rowClicked(slot); };
    s.labels.push_back(display_.add(std::move(label)));
  }
  slots_.push_back(std::move(s));
}

void DataGrid::putScrollBar() {
  // Beside the columns, not over them: a long last cell never runs under it.
  const double left = x_ + width_;
  DisplayObject track = panelAt(left, rowsTop(), style_.scrollBarWidth, trackHeight(), style_.track);
  track.name = style_.name + "_track";
  bar_.track = display_.add(std::move(track));

  // Clear panels over the track above and below the thumb page the rows.
  DisplayObject up = panelAt(left, rowsTop(), style_.scrollBarWidth, 0, 0);
  up.name = style_.name + "_page_up";
  up.input.click = [this] { scrollBy(-static_cast<long>(style_.visibleRows)); };
  bar_.pageUp = display_.add(std::move(up));
  DisplayObject down = panelAt(left, rowsTop(), style_.scrollBarWidth, 0, 0);
  down.name = style_.name + "_page_down";
  down.input.click = [this] { scrollBy(static_cast<long>(style_.visibleRows)); };
  bar_.pageDown = display_.add(std::move(down));

  // Added after the track and page panels so that it lies over them. layOutScrollBar() sets its
  // final place and height.
  DisplayObject thumb = panelAt(left + kThumbInset, rowsTop(), std::max(1.0, style_.scrollBarWidth - 2 * kThumbInset),
                                thumbHeight(), style_.thumb);
  thumb.name = style_.name + "_thumb";
  thumb.input.press = [this] { grabFirst_ = first_; };
  thumb.input.drag = [this](double, double dy) {
    const double perRow = thumbTravelPerRow();
    if (perRow <= 0) return;
    // At 10 px a row, dragging the thumb down 34 px moves the window 3 rows on from where it was
    // at the press.
    const long target = static_cast<long>(grabFirst_) + std::lround(dy / perRow);
    scrollTo(target < 0 ? 0 : static_cast<std::size_t>(target));
  };
  bar_.thumb = display_.add(std::move(thumb));
}

void DataGrid::takeOffScrollBar() {
  for (ObjectId id : {bar_.track, bar_.pageUp, bar_.pageDown, bar_.thumb}) display_.remove(id);
  bar_ = {};
}

void DataGrid::remove() {
  if (!shown_) return;
  shown_ = false;
  // Ids are never reused: removing one the display no longer has does nothing.
  display_.remove(panel_);
  display_.remove(band_);
  for (ObjectId id : headLabels_) display_.remove(id);
  headLabels_.clear();
  for (const Slot& s : slots_) {
    display_.remove(s.row);
    for (ObjectId id : s.labels) display_.remove(id);
  }
  slots_.clear();
  // Ends the life of the objects unlisted() returned, so pointers to them must not be kept beyond
  // this.
  standIns_.clear();
  takeOffScrollBar();
  panel_ = band_ = 0;
}

void DataGrid::layOut() {
  // Off screen only the model changes; show() calls this again and catches up.
  if (!onScreen()) return;
  const std::size_t rows = rowCount();
  for (std::size_t slot = 0; slot < slots_.size(); ++slot) {
    const std::size_t index = first_ + slot;
    const bool shows = index < rows;
    // Read once per slot and shared by the row and its labels, since a row source may have to
    // fetch it.
    const std::vector<std::string> cells = shows ? rows_->cells(index) : std::vector<std::string>{};
    if (DisplayObject* o = display_.get(slots_[slot].row)) {
      if (shows) {
        dressRow(*o, index, cells);
      } else {
        o->name.clear(), o->text.clear();  // no row#K for a row that does not exist
      }
      o->visible = shows;
    }
    for (std::size_t c = 0; c < slots_[slot].labels.size(); ++c) {
      if (DisplayObject* label = display_.get(slots_[slot].labels[c])) {
        if (shows) {
          dressCell(*label, index, c, cells);
        } else {
          label->name.clear(), label->text.clear();
        }
        label->visible = shows;
      }
    }
  }
  layOutScrollBar();
}

const DisplayObject* DataGrid::unlisted(std::string_view name) {
  // row#K or row#K.C, K and C counted from 1.
  constexpr std::string_view kPrefix = "row#";
  if (!name.starts_with(kPrefix)) return nullptr;
  std::size_t k = 0, column = 0;
  bool isCell = false;
  for (std::size_t i = kPrefix.size(); i < name.size(); ++i) {
    const char ch = name[i];
    // One dot is accepted, after a nonzero row number and with something following: row#3.2 gives
    // k 3 and column 2, while row#3. is refused.
    if (ch == '.' && !isCell && k > 0 && i + 1 < name.size()) {
      isCell = true;
    } else if (ch >= '0' && ch <= '9' && (isCell ? column : k) < 100000000) {
      // The limit tested before each digit keeps the number below 1000000000, so a long run of
      // digits can't overflow.
      std::size_t& n = isCell ? column : k;
      n = n * 10 + static_cast<std::size_t>(ch - '0');
    } else {
      return nullptr;
    }
  }
  if (k == 0 || k > rowCount() || (isCell && (column == 0 || column > columns_.size()))) return nullptr;
  const std::size_t index = k - 1;
  // Spelt as the row's own name (no leading zeros).
  if (name != (isCell ? rowName(index) + "." + std::to_string(column) : rowName(index))) return nullptr;
  // Rows in the window are on the list itself.
  if (index >= first_ && index < first_ + slots_.size()) return nullptr;
  // Converted before subtracting, because a row above the window gives a negative distance: index
  // 7 with first_ 10 lies 120 px above the rows' top at 40 px each.
  const double top = rowsTop() + (asDouble(index) - asDouble(first_)) * style_.rowHeight;
  const std::vector<std::string> cells = rows_->cells(index);
  DisplayObject o = isCell ? cellBase(column - 1, top) : rowBase(top);
  if (isCell) {
    dressCell(o, index, column - 1, cells);
  } else {
    dressRow(o, index, cells);
  }
  o.input = {};
  o.visible = false;
  // Map entries stay where they are when others are added, so pointers returned for other names
  // remain valid. Asking for the same name again overwrites its object in place.
  auto [it, made] = standIns_.try_emplace(std::string(name));
  it->second = std::move(o);
  return &it->second;
}

void DataGrid::layOutScrollBar() {
  const bool needed = rowCount() > style_.visibleRows;
  const double thumbTop = rowsTop() + asDouble(first_) * thumbTravelPerRow();
  const double thumbBottom = thumbTop + thumbHeight();
  if (DisplayObject* o = display_.get(bar_.track)) o->visible = needed;
  if (DisplayObject* o = display_.get(bar_.thumb)) {
    o->y = thumbTop;
    o->height = thumbHeight();
    o->visible = needed;
  }
  if (DisplayObject* o = display_.get(bar_.pageUp)) {
    o->y = rowsTop();
    // The page panels fill what the thumb leaves: on a 200 px track, a 50 px thumb 30 px down
    // leaves 30 above and 120 below. One of half a pixel or less is hidden.
    o->height = thumbTop - rowsTop();
    o->visible = needed && o->height > 0.5;
  }
  if (DisplayObject* o = display_.get(bar_.pageDown)) {
    o->y = thumbBottom;
    o->height = rowsTop() + trackHeight() - thumbBottom;
    o->visible = needed && o->height > 0.5;
  }
}

void DataGrid::rowClicked(std::size_t slot) {
  const std::size_t index = first_ + slot;
  if (index >= rowCount()) return;
  // Selecting first lets the handler see this row as selected() and leaves its own changes to the
  // selection standing.
  select(index);
  if (!onRowClick_) return;
  // Copies: the handler may remove this very row, or the grid.
  const RowClick handler = onRowClick_;
  const std::vector<std::string> cellsNow = cells(index);
  // Must stay the last step: the handler may destroy the grid, so no member can be used after it.
  handler(index, cellsNow);
}

}  // namespace vh

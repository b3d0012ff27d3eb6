/*
 * Draws a scrolling table out of display objects: a back panel, a header band with labels, a panel
 * and cell labels per row, and a scroll bar. The grid's own state is the rows, the first row in
 * view and the selection; show() builds the objects, and each later change ends in layOut(), which
 * moves, names, shows and colours them to match. Wheel, drag, paging and thumb input all come down
 * to scrollTo(), which keeps the first row in range. Off screen only the state changes, and a
 * later show() draws it.
 */
#include "platform/data_grid.hpp"

#include <algorithm>
#include <cmath>

#include "platform/platform.hpp"

namespace vh {

namespace {

// A finger that moved this far was scrolling, not choosing a row.
constexpr double kClickSlop = 10;
constexpr double kMinThumb = 24;
constexpr double kThumbInset = 3;

std::string rowName(std::size_t index) { return "row#" + std::to_string(index + 1); }

double asDouble(std::size_t n) { return static_cast<double>(n); }

}  // namespace

// Puts '|' between cells with no escaping, so a cell holding '|' cannot be told apart from two
// cells. putRow() gives the result to the row's panel as its text.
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
  // Paging moves by visibleRows, so with zero the page panels would do nothing.
  style_.visibleRows = std::max<std::size_t>(style_.visibleRows, 1);
}

DataGrid::DataGrid(Platform& platform, double x, double y, std::vector<GridColumn> columns, GridStyle style)
    : DataGrid(platform.display, x, y, std::move(columns), std::move(style)) {}

DataGrid::~DataGrid() { remove(); }

void DataGrid::addRow(std::vector<std::string> cells) {
  rows_.push_back(Row{std::move(cells), 0, {}});
  if (onScreen()) {
    putRow(rows_.back());
    // Rows lie under the scroll bar: put it back on top of the new one.
    takeOffScrollBar();
    putScrollBar();
  }
  // putRow() places a new row at the top without a name; this gives it its real place, name and
  // stripe.
  layOut();
}

void DataGrid::removeRow(std::size_t index) {
  if (index >= rows_.size()) return;
  // Safe from the row's own click handler: the display keeps its storage to the end of the frame.
  display_.remove(rows_[index].object);
  for (ObjectId id : rows_[index].labels) display_.remove(id);
  rows_.erase(rows_.begin() + static_cast<std::ptrdiff_t>(index));
  // The selection follows its row, not its index: with row 5 selected, removing row 2 makes it 4,
  // and removing row 5 clears it.
  if (selected_ && *selected_ == index) selected_.reset();
  else if (selected_ && *selected_ > index) --*selected_;
  // With 10 rows, 4 in view and first_ at 6, one removal lowers maxFirst() to 5, and the view
  // moves up rather than show an empty line at the end.
  first_ = std::min(first_, maxFirst());
  layOut();
}

void DataGrid::select(std::size_t index) {
  if (index >= rows_.size()) return;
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
  // Signed, because a move above the top must come out negative and become 0; unsigned, it would
  // wrap to a huge index and jump to the end.
  const long target = static_cast<long>(first_) + rows;
  scrollTo(target < 0 ? 0 : static_cast<std::size_t>(target));
}

std::size_t DataGrid::maxFirst() const {
  return rows_.size() > style_.visibleRows ? rows_.size() - style_.visibleRows : 0;
}

// The thumb takes the same share of the track as the visible rows take of all rows, within limits.
// With a 200 pixel track and 5 of 50 rows in view the share gives 20, raised to 24. The inner min
// keeps the lower limit from passing the upper one on a very short track, which std::clamp does
// not allow.
double DataGrid::thumbHeight() const {
  if (rows_.empty()) return trackHeight();
  const double share = asDouble(style_.visibleRows) / asDouble(rows_.size());
  return std::clamp(trackHeight() * share, std::min(kMinThumb, trackHeight()), trackHeight());
}

// Pixels the thumb moves for one row of scrolling: a 200 pixel track, a 24 pixel thumb and 45
// steps give about 3.9. Zero means that all rows fit, and the thumb's drag handler must test for
// it before dividing.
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
  // Each panel of the grid gets the wheel handler, so the wheel scrolls over the header, rows and
  // bar alike.
  o.input = scrollsOnWheel();
  return o;
}

InputHandlers DataGrid::scrollsOnWheel() {
  InputHandlers h;
  h.wheel = [this](int steps) { scrollBy(steps); };
  return h;
}

// Starts with remove(), so a second call rebuilds the grid instead of doubling it. The order of
// the adds is the stacking order, since hit tests take the latest object first: the back panel
// must come first and the scroll bar last.
void DataGrid::show() {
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
    label.width = std::max(1.0, columns_[c].width - 2 * style_.cellPadding), label.height = style_.headerHeight;
    label.text = columns_[c].header;
    label.style = style_.header;
    label.input.passThrough = true;
    headLabels_.push_back(display_.add(std::move(label)));
    left += columns_[c].width;
  }
  for (Row& row : rows_) putRow(row);
  putScrollBar();
  layOut();
}

void DataGrid::putRow(Row& row) {
  DisplayObject o = panelAt(x_, rowsTop(), width_, style_.rowHeight, style_.rowFill);
  o.text = joinCells(row.cells);
  o.input.clickSlop = kClickSlop;
  // The drag counts from the first row as it was at the press, so dy is taken as the whole
  // distance since then; counting from the current first_ would add the same distance again on
  // every move.
  o.input.press = [this] { grabFirst_ = first_; };
  o.input.drag = [this](double, double dy) {
    // The finger carries the rows: up shows later ones.
    const long rows = std::lround(-dy / style_.rowHeight);
    const long target = static_cast<long>(grabFirst_) + rows;
    scrollTo(target < 0 ? 0 : static_cast<std::size_t>(target));
  };
  const ObjectId id = display_.add(std::move(o));
  // The id exists only after add(), so the handler is set on the stored object. It holds the id
  // and not the index, because indexes shift when earlier rows are removed.
  display_.get(id)->input.click = [this, id] { rowClicked(id); };
  row.object = id;

  row.labels.clear();
  double left = x_;
  for (std::size_t c = 0; c < columns_.size(); ++c) {
    DisplayObject label;
    label.kind = ObjectKind::Label;
    label.anchorX = 0, label.anchorY = 0;
    label.x = left + style_.cellPadding;
    label.width = std::max(1.0, columns_[c].width - 2 * style_.cellPadding), label.height = style_.rowHeight;
    // A row may have fewer cells than there are columns; the rest get empty labels, so each row
    // has one label per column.
    label.text = c < row.cells.size() ? row.cells[c] : std::string();
    label.style = style_.row;
    // The pointer reaches the row under the text; a click aimed at a cell still means its row.
    label.input = scrollsOnWheel();
    label.input.passThrough = true;
    label.input.click = [this, id] { rowClicked(id); };
    row.labels.push_back(display_.add(std::move(label)));
    left += columns_[c].width;
  }
}

// The thumb goes in last, to lie over the track and the page panels. The zero heights here are
// placeholders that layOutScrollBar() replaces, so a layOut() must follow.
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

  DisplayObject thumb = panelAt(left + kThumbInset, rowsTop(), std::max(1.0, style_.scrollBarWidth - 2 * kThumbInset),
                                thumbHeight(), style_.thumb);
  thumb.name = style_.name + "_thumb";
  thumb.input.press = [this] { grabFirst_ = first_; };
  thumb.input.drag = [this](double, double dy) {
    const double perRow = thumbTravelPerRow();
    if (perRow <= 0) return;
    // The reverse of how layOutScrollBar() places the thumb: at 3.9 pixels a row, a drag of 39
    // pixels moves 10 rows.
    const long target = static_cast<long>(grabFirst_) + std::lround(dy / perRow);
    scrollTo(target < 0 ? 0 : static_cast<std::size_t>(target));
  };
  bar_.thumb = display_.add(std::move(thumb));
}

void DataGrid::takeOffScrollBar() {
  for (ObjectId id : {bar_.track, bar_.pageUp, bar_.pageDown, bar_.thumb}) display_.remove(id);
  bar_ = {};
}

// Takes the objects off the display but keeps cells, selection and scroll position, so show()
// brings back the same view. Without a show() before it, it does nothing.
void DataGrid::remove() {
  if (!shown_) return;
  shown_ = false;
  // Ids are never reused: removing one the display no longer has does nothing.
  display_.remove(panel_);
  display_.remove(band_);
  for (ObjectId id : headLabels_) display_.remove(id);
  headLabels_.clear();
  for (Row& row : rows_) {
    display_.remove(row.object);
    for (ObjectId id : row.labels) display_.remove(id);
    row.object = 0;
    row.labels.clear();
  }
  takeOffScrollBar();
  panel_ = band_ = 0;
}

// Rows outside the window keep their objects and are only hidden, so scrolling creates and removes
// nothing.
void DataGrid::layOut() {
  if (!onScreen()) return;
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    const Row& row = rows_[i];
    const bool inWindow = i >= first_ && i < first_ + style_.visibleRows;
    // Both indexes become doubles before the subtraction, since a row above the window would wrap
    // as unsigned: row 3 with first_ at 5 lies two row heights above the top.
    const double top = rowsTop() + (asDouble(i) - asDouble(first_)) * style_.rowHeight;
    if (DisplayObject* o = display_.get(row.object)) {
      o->name = rowName(i);
      o->y = top;
      o->visible = inWindow;
      o->fill = selected_ == i ? style_.selectedFill : i % 2 == 0 ? style_.rowFill : style_.rowFillAlternate;
    }
    for (std::size_t c = 0; c < row.labels.size(); ++c) {
      if (DisplayObject* label = display_.get(row.labels[c])) {
        label->name = rowName(i) + "." + std::to_string(c + 1);
        label->y = top;
        label->visible = inWindow;
      }
    }
  }
  layOutScrollBar();
}

void DataGrid::layOutScrollBar() {
  const bool needed = rows_.size() > style_.visibleRows;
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
    o->height = thumbTop - rowsTop();
    // A page panel of half a pixel or less is hidden, as when the thumb rests against that end of
    // the track.
    o->visible = needed && o->height > 0.5;
  }
  if (DisplayObject* o = display_.get(bar_.pageDown)) {
    o->y = thumbBottom;
    o->height = rowsTop() + trackHeight() - thumbBottom;
    o->visible = needed && o->height > 0.5;
  }
}

std::optional<std::size_t> DataGrid::indexOf(ObjectId object) const {
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    if (rows_[i].object == object) return i;
  }
  return std::nullopt;
}

// Finds the row's present index from its object id, and ignores a click whose row is gone. The
// selection changes before the handler runs, so the handler sees the new one.
void DataGrid::rowClicked(ObjectId object) {
  const std::optional<std::size_t> index = indexOf(object);
  if (!index) return;
  select(*index);
  if (!onRowClick_) return;
  // Copies: the handler may remove this very row, or the grid.
  const RowClick handler = onRowClick_;
  const std::vector<std::string> cellsNow = rows_[*index].cells;
  // Must stay the last step: the handler may destroy the grid, so no member may be used after it.
  handler(*index, cellsNow);
}

}  // namespace vh

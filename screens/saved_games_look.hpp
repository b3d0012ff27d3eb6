#pragma once

#include <vector>

#include "platform/look/data_grid.hpp"
#include "platform/core/stage.hpp"

namespace vh {

// The saved games' columns. IDs are never reused, so they only grow: the ID
// column holds the largest (19 digits) in the row font, and a name its 8
// widest letters; the headers fit in their bold face.
inline std::vector<GridColumn> savedGamesColumns() {
  return {{"ID", 270}, {"Name", 180}, {"Character", 180}, {"Country", 130}};
}

// Left edge of the saved games' grid: centred on the stage with its scroll bar.
inline double savedGamesLeft(const std::vector<GridColumn>& columns, double scrollBarWidth) {
  double width = scrollBarWidth;
  for (const GridColumn& c : columns) width += c.width;
  return (kStageWidth - width) / 2;
}

// How the saved games look in their grid: the game's navy and sky blue,
// headers in bold Verdana 24 pt, rows in Verdana 20 pt, 40 px rows, five at
// a time.
inline GridStyle savedGamesLook() {
  GridStyle look;
  look.header = TextStyle{.size = 24, .color = 0x0099ffff, .align = TextAlign::Left, .bold = true, .font = "Verdana"};
  look.row = TextStyle{.size = 20, .color = 0x1f2a44ff, .align = TextAlign::Left, .bold = false, .font = "Verdana"};
  look.rowHeight = 40;
  look.visibleRows = 5;
  look.panel = 0x1f2a44ff;
  look.headerBand = 0x16203aff;
  look.rowFill = 0xffffffff;
  look.rowFillAlternate = 0xeef5fbff;
  look.selectedFill = 0x4fa3e0ff;
  look.track = 0xc5d3e2ff;
  look.thumb = 0x2e4272ff;
  return look;
}

}  // namespace vh

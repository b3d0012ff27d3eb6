#pragma once

#include "platform/data_grid.hpp"

namespace vh {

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

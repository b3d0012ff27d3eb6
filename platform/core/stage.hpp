#pragma once

namespace vh {

// Every fixed position in the game is laid out for this stage; the window
// letterboxes it to whatever screen it gets.
inline constexpr int kStageWidth = 1024;
inline constexpr int kStageHeight = 600;

// The game logic runs at this many display frames per second.
inline constexpr int kFramesPerSecond = 30;

}  // namespace vh

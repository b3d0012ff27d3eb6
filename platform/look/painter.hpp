#pragma once

#include <cstdint>
#include <optional>

#include "platform/core/display_list.hpp"
#include "platform/core/layout.hpp"
#include "platform/look/motion.hpp"
#include "platform/look/paint_list.hpp"
#include "platform/core/pause_control.hpp"

namespace vh {

// What a picture shows besides the display list.
struct PaintState {
  std::optional<ObjectId> focusedField;  // gets a caret
  bool caretOn = true;                   // its blink phase
  std::uint64_t nowMs = 0;               // the drawing time the animations follow
  PauseControl::View pause;              // the pause button, or the paused overlay, over everything
};

// The game's look, written once for every backend: turns the display list,
// the drawing-time animations (platform/look/motion.hpp), a results stamp's
// caption and the pause into one paint list. Objects bottom first: art with
// its glow and flash (or a labelled placeholder where it is missing), text,
// panels and text fields; then the effects; then the pause.
class Painter {
 public:
  // Placeholder captions come from here; without it the class name is written.
  void setCatalogue(const AssetCatalogue* catalogue) { catalogue_ = catalogue; }
  // Shakes and flashes off, points without rising.
  void setReduceMotion(bool on) { motion_.setReduceMotion(on); }

  // The picture now. Each call is a draw to the animations: what the game
  // told since the last is taken, and motion is measured from the last.
  const PaintList& paint(const DisplayList& display, const PaintState& state);
  const PaintList& last() const { return list_; }

  // Whether the last picture had something moving on the drawing time alone
  // (a glow, a flash, a fading cue), so it is worth drawing again.
  bool animating() const { return motion_.animating(); }
  // Whether painting at this time would change the last picture though the
  // display list stands still (a glow, a sky come to its next step).
  bool changesBy(std::uint64_t ms) const { return motion_.changesBy(ms); }
  // The sky on screen has made its one crossing by this time: the main menu stands still.
  bool skyAtRest(std::uint64_t ms) const { return motion_.skyAtRest(ms); }
  ObjectId skyId() const { return motion_.skyId(); }

 private:
  void paintObject(const DisplayObject& o, const PaintState& state, std::uint32_t place);
  // Art with what goes under and over it, its placeholder should it be missing.
  void paintPicture(const DisplayObject& o, std::uint32_t place, float alpha);
  void paintPlaceholder(const DisplayObject& o, std::uint32_t place, float alpha, bool withCaption);
  void paintCaption(const DisplayObject& o, std::uint32_t place, float alpha);
  void paintPause(const PauseControl::View& pause);
  void addShapes(std::uint32_t place, std::uint8_t part);
  void addText(std::uint32_t place, std::uint8_t part, const std::string& text, const TextStyle& style,
               std::uint32_t colour, float x, float y, float w, float h, float alpha, bool wrap);

  const AssetCatalogue* catalogue_ = nullptr;
  motion::Tracker motion_;
  motion::Shapes shapes_;  // reused from picture to picture
  PaintList list_;         // likewise
  std::uint64_t nowMs_ = 0;
};

}  // namespace vh

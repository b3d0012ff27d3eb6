#pragma once

#include <cstdint>
#include <iosfwd>
#include <optional>

#include "app/game.hpp"
#include "bench/busy_player.hpp"
#include "bench/tour_figures.hpp"
#include "platform/sdl/loop_watch.hpp"

namespace vh {

// A scripted visit of every scene of the real game, in scene order from the
// title screen, on the game's own clock: a while on the title screen for its
// spare-time work, a second on each menu, and in each of the
// twelve games its countdown and two seconds of busy play (every chance
// drawn lowest, the busy player's moves given as touches). A scene's time
// runs from its first picture, as a player's does: a new scene shows once
// its art is made, a few frames after the change. It watches the
// runtime's loop and keeps the figures; when every scene has had its time it
// asks the window to close.
class RealTour : public LoopWatcher {
 public:
  // quick: a few frames a scene, to check that the tour runs.
  RealTour(Game& game, bool quick, std::ostream& progress);

  // Before each game frame: the next scene when this one has had its time,
  // and the player's touches for the frame.
  void beforeFrame();

  void started(const char* renderer, int width, int height, std::uint64_t ticksPerSecond) override;
  void passed(const LoopPass& pass) override;

  const TourFigures& figures() const { return figures_; }
  // "key value" lines: the window, then the figures.
  void write(std::ostream& out) const;

 private:
  void enter(std::size_t index);
  void takeMemory();
  int framesFor(SceneId scene) const;

  Game& game_;
  bool quick_;
  std::ostream& progress_;
  std::size_t index_ = 0;  // into the scene order
  int framesLeft_ = 0;
  std::size_t visited_ = 0;
  bool quitAsked_ = false;
  bool changedThisPass_ = false;
  bool memoryTaken_ = false;  // of the scene shown, once it has had its time
  bool shown_ = false;        // the scene entered has been drawn
  std::optional<BusyPlayer> player_;
  std::string renderer_;
  int width_ = 0, height_ = 0;
  double msPerTick_ = 0;
  bool toldSecondPicture_ = false;
  int pictures_ = 0;
  TourFigures figures_;
};

// The game's own memory now (RssAnon in /proc/self/status), MB; -1 unknown.
double ownMemoryMb();

}  // namespace vh

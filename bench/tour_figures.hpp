#pragma once

#include <cstddef>
#include <iosfwd>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace vh {

// Worst, 99th percentile and mean of a set of times, in ms.
struct TimeSpread {
  double worst = 0, p99 = 0, mean = 0;
  std::size_t count = 0;
};
TimeSpread spreadOf(std::vector<double> ms);

// What one pass of the real game's loop cost, in ms.
struct PassCost {
  double frame = 0;         // its game frames, drawing and presenting
  double gameFrames = 0;    // the part of frame spent running game frames
  double busy = 0;          // all it did before waiting again, spare-time work included
  double afterPicture = 0;  // the part of busy after its picture was presented
  double wokeAt = 0;        // when it woke, ms on the same clock
  double shownAt = 0;       // when its picture was presented, ms on a steady clock
  bool ranOrDrew = false;   // it ran a game frame or drew
  bool drawn = false;
  bool sceneChanged = false;  // a game frame of it entered a new scene
};

// The figures of a tour of every scene: every frame's time, the longest
// stretches without a wait, each scene change and the game's own memory
// after each scene. A frame a player can feel is a pass busy for longer than
// a display frame; the very first picture's own frame is the one left out
// (what follows it in the same pass still counts).
class TourFigures {
 public:
  static constexpr double kFrameMs = 1000.0 / 30.0;

  void pass(std::string_view scene, const PassCost& cost);
  void memory(std::string_view scene, double ownMb);

  TimeSpread frames() const { return spreadOf(frameMs_); }
  TimeSpread sceneChanges() const { return spreadOf(changeMs_); }
  // From the pass that entered a scene to its first picture, each scene:
  // a new scene shows once its art is made.
  TimeSpread scenesShown() const { return spreadOf(shownMs_); }
  int overFrame() const { return overFrame_; }
  // The scenes the passes over a frame were in, with how many.
  const std::map<std::string, int>& overFrameIn() const { return overFrameIn_; }
  // Each of the first few passes over a frame, where its time went:
  // "Boss2 41.8 ms: game 3.1, drawing and presenting 38.0, after 0.7".
  const std::vector<std::string>& overFrameParts() const { return overFrameParts_; }
  double worstBusy() const { return worstBusy_; }
  double worstOwnMb() const { return worstOwnMb_; }
  const std::string& worstOwnMbScene() const { return worstOwnMbScene_; }
  const std::string& slowestChangeTo() const { return slowestChangeTo_; }
  // From the first picture presented to the second, ms; -1 before there are two.
  double firstToSecondPicture() const { return secondPicture_; }

  // "key value" lines, one a figure, that the benchmark reads.
  void write(std::ostream& out) const;

 private:
  std::vector<double> frameMs_, changeMs_, shownMs_;
  double changedAt_ = -1;  // the scene entered has not been shown yet
  int pictures_ = 0;
  double firstShownAt_ = 0;
  double secondPicture_ = -1;
  int overFrame_ = 0;
  std::map<std::string, int> overFrameIn_;
  std::vector<std::string> overFrameParts_;
  double worstBusy_ = 0;
  double worstChange_ = -1;
  std::string slowestChangeTo_;
  double worstOwnMb_ = 0;
  std::string worstOwnMbScene_;
};

}  // namespace vh

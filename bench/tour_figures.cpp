/*
 * Gathers the costs of loop passes and the memory readings of a tour, and prints them as lines of
 * text. pass appends to lists of times and updates the running worsts; the spreads are worked out
 * from the lists when asked for. Passes must arrive in the order they happened, because a scene
 * change stays open until a drawn pass closes it and the first two pictures are known by their
 * count.
 */
#include "bench/tour_figures.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numeric>
#include <ostream>

namespace vh {

// Taken by value because the times are sorted here, while the caller's list keeps its order. An
// empty set gives all zeros.
TimeSpread spreadOf(std::vector<double> ms) {
  TimeSpread s;
  s.count = ms.size();
  if (ms.empty()) return s;
  std::sort(ms.begin(), ms.end());
  s.worst = ms.back();
  // The nearest rank: the time 99 % of the frames are within.
  const auto rank = static_cast<std::size_t>(std::ceil(0.99 * static_cast<double>(ms.size())));
  // For 200 times the rank is 198, so index 197 is read; for 3 times it is ceil(2.97) = 3, the
  // worst itself.
  s.p99 = ms[std::max<std::size_t>(rank, 1) - 1];
  s.mean = std::accumulate(ms.begin(), ms.end(), 0.0) / static_cast<double>(ms.size());
  return s;
}

void TourFigures::pass(std::string_view scene, const PassCost& cost) {
  if (cost.ranOrDrew) frameMs_.push_back(cost.frame);
  if (cost.sceneChanged) {
    changeMs_.push_back(cost.frame);
    // worstChange_ starts at -1, so even a change of 0 ms names its scene. On a tie the earlier
    // scene stays.
    if (cost.frame > worstChange_) worstChange_ = cost.frame, slowestChangeTo_ = scene;
    // A second change before any picture overwrites this time, so the scene that was never shown
    // adds nothing to shownMs_.
    changedAt_ = cost.wokeAt;
  }
  if (cost.drawn && changedAt_ >= 0) {
    shownMs_.push_back(cost.shownAt - changedAt_);
    changedAt_ = -1;
  }
  // Read before pictures_ grows below. A first picture with a 60 ms frame and 40 ms after it is
  // felt as 40, which is still over the 33.3 ms limit.
  const bool firstPicture = cost.drawn && pictures_ == 0;
  // Before the first picture nothing is on screen to stall.
  const double felt = firstPicture ? cost.afterPicture : pictures_ == 0 ? 0 : cost.busy;
  worstBusy_ = std::max(worstBusy_, felt);
  if (felt > kFrameMs) {
    ++overFrame_;
    ++overFrameIn_[std::string(scene)];
    // Ten descriptions keep the printed line short; the counts above go on past them.
    constexpr std::size_t kPartsKept = 10;
    if (overFrameParts_.size() < kPartsKept) {
      char parts[160];
      std::snprintf(parts, sizeof parts, " %.1f ms: game %.1f, drawing and presenting %.1f, after %.1f", felt,
                    cost.gameFrames, cost.frame - cost.gameFrames, cost.afterPicture);
      overFrameParts_.push_back(std::string(scene) + parts);
    }
  }
  if (cost.drawn) {
    ++pictures_;
    if (pictures_ == 1) firstShownAt_ = cost.shownAt;
    if (pictures_ == 2) secondPicture_ = cost.shownAt - firstShownAt_;
  }
}

void TourFigures::memory(std::string_view scene, double ownMb) {
  // An unknown reading of -1 cannot beat the starting 0, so it changes neither the worst nor its
  // scene.
  if (ownMb > worstOwnMb_) worstOwnMb_ = ownMb, worstOwnMbScene_ = scene;
}

void TourFigures::write(std::ostream& out) const {
  const TimeSpread f = frames(), c = sceneChanges(), shown = scenesShown();
  out << "frames " << f.count << '\n'
      << "frame_worst_ms " << f.worst << '\n'
      << "frame_p99_ms " << f.p99 << '\n'
      << "frame_mean_ms " << f.mean << '\n'
      << "busy_worst_ms " << worstBusy_ << '\n'
      << "frames_over_33ms " << overFrame_ << '\n'
      << "over_33ms_in";
  const char* sep = " ";
  // The separator changes after the first item, so an empty map leaves the key alone on its line.
  for (const auto& [scene, n] : overFrameIn_) out << sep << scene << " x" << n, sep = ", ";
  out << '\n' << "over_33ms_parts";
  sep = " ";
  for (const std::string& p : overFrameParts_) out << sep << p, sep = "; ";
  out << '\n'
      << "scene_changes " << c.count << '\n'
      << "scene_change_worst_ms " << c.worst << '\n'
      << "scene_change_mean_ms " << c.mean << '\n'
      << "slowest_change_to " << slowestChangeTo_ << '\n'
      << "scene_shown_worst_ms " << shown.worst << '\n'
      << "scene_shown_mean_ms " << shown.mean << '\n'
      << "first_to_second_picture_ms " << secondPicture_ << '\n'
      << "own_MB_worst " << worstOwnMb_ << '\n'
      << "own_MB_worst_after " << worstOwnMbScene_ << '\n';
}

}  // namespace vh

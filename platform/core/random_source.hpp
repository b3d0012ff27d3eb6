#pragma once

#include <cstdint>
#include <deque>
#include <random>

namespace vh {

// The game's one source of chance: uniform reals in [0, 1). Tests queue exact
// draws, which are used before the seeded generator.
class RandomSource {
 public:
  explicit RandomSource(std::uint64_t seed = 1) : engine_(seed) {}

  void seed(std::uint64_t seed) { engine_.seed(seed); }
  void queue(double value) { queued_.push_back(value); }
  void clearQueue() { queued_.clear(); }
  std::size_t queued() const { return queued_.size(); }

  double next();
  // A whole number from 1 to n: the whole part of r * n, plus 1.
  int fromOneTo(int n) { return static_cast<int>(next() * n) + 1; }
  // A whole number from 0 to n - 1.
  int belowN(int n) { return static_cast<int>(next() * n); }

 private:
  std::mt19937_64 engine_;
  std::deque<double> queued_;
};

}  // namespace vh

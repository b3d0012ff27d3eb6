#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace vh {

// The rows a grid shows, in the order shown. The grid asks only for the rows
// in its window (and for any a test or scenario names), so a source may read
// them a page at a time from wherever they are kept.
class GridRows {
 public:
  virtual ~GridRows() = default;
  virtual std::size_t size() = 0;
  // index < size().
  virtual std::vector<std::string> cells(std::size_t index) = 0;
  // The row at index is gone: the rows after it move up one.
  virtual void erase(std::size_t index) = 0;
};

// Rows the grid keeps itself.
class GridRowList final : public GridRows {
 public:
  void push_back(std::vector<std::string> cells) { rows_.push_back(std::move(cells)); }
  std::size_t size() override { return rows_.size(); }
  std::vector<std::string> cells(std::size_t index) override { return rows_.at(index); }
  void erase(std::size_t index) override {
    if (index < rows_.size()) rows_.erase(rows_.begin() + static_cast<std::ptrdiff_t>(index));
  }

 private:
  std::vector<std::vector<std::string>> rows_;
};

}  // namespace vh

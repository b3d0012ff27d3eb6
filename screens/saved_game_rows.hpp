#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "data/game_database.hpp"
#include "platform/look/grid_rows.hpp"

namespace vh {

// The saved story games as the rows of the Load Game grid (ID, name,
// character, country), in ID order. Only a page around the rows asked for
// is read and kept, so the screen opens as fast over a hundred thousand
// saved games as over ten.
class SavedGameRows final : public GridRows {
 public:
  using Listed = std::function<void(const SavedGame&)>;
  static constexpr std::size_t kPageRows = 64;

  // listed hears of each page's games the first time the page is read.
  SavedGameRows(GameDatabase& db, Listed listed);

  std::size_t size() override { return count_; }
  std::vector<std::string> cells(std::size_t index) override;
  // The saved game of a row, with its 64-bit ID as the table holds it.
  std::optional<SavedGame> game(std::size_t index);
  // The screen has deleted that saved game: the rows are read again.
  void erase(std::size_t index) override;

  // Pages read from the database so far.
  std::size_t pagesRead() const { return pagesRead_; }

 private:
  void count();
  void readPageOf(std::size_t index);

  GameDatabase& db_;
  Listed listed_;
  std::size_t count_ = 0;
  std::size_t pageFirst_ = 0;
  std::vector<SavedGame> page_;  // the games at pageFirst_ onwards
  bool pageRead_ = false;
  std::vector<bool> pageListed_;
  std::size_t pagesRead_ = 0;
};

}  // namespace vh

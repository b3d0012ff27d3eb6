/*
 * Feeds saved games to a grid while holding one page of them in memory. game reads a new page when
 * the index falls outside the held one, and cells turns the result into text.
 */
#include "screens/saved_game_rows.hpp"

#include <utility>

namespace vh {

SavedGameRows::SavedGameRows(GameDatabase& db, Listed listed) : db_(db), listed_(std::move(listed)) { count(); }

void SavedGameRows::count() {
  const std::optional<std::int64_t> n = db_.countSavedGames();
  count_ = n && *n > 0 ? static_cast<std::size_t>(*n) : 0;
  pageRead_ = false;
  page_.clear();
}

void SavedGameRows::readPageOf(std::size_t index) {
  const std::size_t page = index / kPageRows;
  pageFirst_ = page * kPageRows;
  // Set even if the read fails, so a failed page isn't queried again on every access.
  pageRead_ = true;
  ++pagesRead_;
  auto games = db_.listSavedGames(static_cast<std::int64_t>(pageFirst_), static_cast<std::int64_t>(kPageRows));
  page_ = games ? std::move(*games) : std::vector<SavedGame>{};
  if (pageListed_.size() <= page) pageListed_.resize(page + 1, false);
  // A page is reported to listed_ on its first read only, not when scrolled back to.
  if (pageListed_[page] || !listed_) return;
  pageListed_[page] = true;
  for (const SavedGame& g : page_) listed_(g);
}

std::optional<SavedGame> SavedGameRows::game(std::size_t index) {
  if (index >= count_) return std::nullopt;
  if (!pageRead_ || index < pageFirst_ || index >= pageFirst_ + kPageRows) readPageOf(index);
  if (index - pageFirst_ >= page_.size()) return std::nullopt;  // the table changed under the screen, or failed
  return page_[index - pageFirst_];
}

std::vector<std::string> SavedGameRows::cells(std::size_t index) {
  const std::optional<SavedGame> g = game(index);
  if (!g) return {};
  return {std::to_string(g->id), g->username, g->character, g->country};
}

// Later rows move up after a deletion, so count also drops the held page.
void SavedGameRows::erase(std::size_t) { count(); }

}  // namespace vh

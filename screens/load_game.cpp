/*
 * Lists the saved games in a grid and lets the player continue or delete the one clicked. A row
 * click copies the game into the shared state and reveals the two buttons; loading then goes on to
 * the country pages, while trash() deletes by the state's row_ID. The grid owns the rows, and
 * rows_ is a second way to them for looking up a whole SavedGame by index.
 */
#include "screens/load_game.hpp"

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/game_database.hpp"
#include "platform/core/platform.hpp"
#include "play/needed_objects.hpp"
#include "play/scene.hpp"
#include "platform/look/data_grid.hpp"
#include "screens/saved_game_rows.hpp"
#include "screens/saved_games_look.hpp"

namespace vh {

namespace {

constexpr double kGridY = 200;
constexpr NeededObjects kObjects{"btnGo_Load", "trash_game", "loadgoBack_SG"};

class LoadGame : public Scene {
 public:
  using Scene::Scene;

  void setUp() override {
    const std::vector<GridColumn> columns = savedGamesColumns();
    const GridStyle look = savedGamesLook();
    grid_ = std::make_unique<DataGrid>(platform(), savedGamesLeft(columns, look.scrollBarWidth), kGridY, columns, look);
    grid_->onRowClick([this](std::size_t index, const std::vector<std::string>& cells) { rowClicked(index, cells); });
    auto rows = std::make_unique<SavedGameRows>(database(), [this](const SavedGame& g) {
      log(g.username + "     " + g.country + "     " + std::to_string(g.id));
    });
    // Taken before the move below, after which rows no longer holds the object.
    rows_ = rows.get();
    grid_->readRowsFrom(std::move(rows));
    grid_->show();
    // Both buttons act on a chosen row, so they stay hidden until rowClicked() has one.
    hide(kObjects["btnGo_Load"]);
    hide(kObjects["trash_game"]);

    onClick(kObjects["btnGo_Load"], [this] {
      stopAllSounds();
      const GameState& s = state();
      log(std::to_string(s.row_ID));
      log(s.username);
      log(s.country);
      log(s.character);
      grid_->remove();
      go(SceneId::CountrySelection);
    });
    onClick(kObjects["loadgoBack_SG"], [this] {
      stopAllSounds();
      grid_->remove();
      go(SceneId::SelectGame);
    });
    onClick(kObjects["trash_game"], [this] { trash(); });
  }

 private:
  // The row's values come from the saved game it shows, not from its texts:
  // an ID is a 64-bit number and never goes through text on its way back.
  void rowClicked(std::size_t index, const std::vector<std::string>&) {
    // With no game at that index, the earlier choice and the state stay as they were.
    const std::optional<SavedGame> game = rows_->game(index);
    if (!game) return;
    const SavedGame& g = *game;
    log("ID: " + std::to_string(g.id));
    log("Name: " + g.username);
    log("Character: " + g.character);
    log("Country: " + g.country);
    log("INDEX:" + std::to_string(index));
    selected_ = index;
    GameState& s = state();
    s.row_ID = g.id;
    s.username = g.username;
    s.character = g.character;
    s.country = g.country;
    show(kObjects["trash_game"]);
    show(kObjects["btnGo_Load"]);
  }

  // No confirmation: the chosen saved game goes, and its row with it.
  void trash() {
    database().deleteSavedGame(state().row_ID);
    // The database loses the game first, since SavedGameRows reads its rows again when one is
    // erased. The bound check skips an index the grid does not have: with 5 rows, 4 passes and 5
    // does not.
    if (selected_ && *selected_ < grid_->rowCount()) grid_->removeRow(*selected_);
    // After the removal the old index would mean the following row: with row 2 gone, the game from
    // row 3 stands there.
    selected_.reset();
    hide(kObjects["btnGo_Load"]);
    hide(kObjects["trash_game"]);
  }

  std::unique_ptr<DataGrid> grid_;
  SavedGameRows* rows_ = nullptr;  // the grid's rows, owned by the grid
  std::optional<std::size_t> selected_;
};

}  // namespace

std::unique_ptr<Scene> makeLoadGame(SceneHost& host) { return std::make_unique<LoadGame>(host); }
std::span<const std::string_view> loadGameObjects() { return kObjects.all(); }

}  // namespace vh

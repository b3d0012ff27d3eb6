#include "screens/load_game.hpp"

#include <memory>
#include <optional>
#include <string>

#include "app/game.hpp"
#include "platform/data_grid.hpp"
#include "screens/saved_game_rows.hpp"

namespace vh {

namespace {

constexpr double kGridX = 280, kGridY = 200;

class LoadGame : public Scene {
 public:
  using Scene::Scene;

  void setUp() override {
    grid_ = std::make_unique<DataGrid>(
        platform(), kGridX, kGridY,
        std::vector<GridColumn>{{"ID", 50}, {"Name", 140}, {"Character", 180}, {"Country", 130}});
    grid_->onRowClick([this](std::size_t index, const std::vector<std::string>& cells) { rowClicked(index, cells); });
    grid_->readRowsFrom(std::make_unique<SavedGameRows>(database(), [this](const SavedGame& g) {
      log(g.username + "     " + g.country + "     " + std::to_string(g.id));
    }));
    grid_->show();
    hide("btnGo_Load");
    hide("trash_game");

    onClick("btnGo_Load", [this] {
      stopAllSounds();
      const GameState& s = state();
      log(std::to_string(s.row_ID));
      log(s.username);
      log(s.country);
      log(s.character);
      grid_->remove();
      go("Country Selection");
    });
    onClick("loadgoBack_SG", [this] {
      stopAllSounds();
      grid_->remove();
      go("Select Game");
    });
    onClick("trash_game", [this] { trash(); });
  }

 private:
  void rowClicked(std::size_t index, const std::vector<std::string>& cells) {
    if (cells.size() < 4) return;
    log("ID: " + cells[0]);
    log("Name: " + cells[1]);
    log("Character: " + cells[2]);
    log("Country: " + cells[3]);
    log("INDEX:" + std::to_string(index));
    selected_ = index;
    GameState& s = state();
    s.row_ID = std::stoi(cells[0]);
    s.username = cells[1];
    s.character = cells[2];
    s.country = cells[3];
    show("trash_game");
    show("btnGo_Load");
  }

  // No confirmation: the chosen saved game goes, and its row with it.
  void trash() {
    database().deleteSavedGame(state().row_ID);
    if (selected_ && *selected_ < grid_->rowCount()) grid_->removeRow(*selected_);
    selected_.reset();
    hide("btnGo_Load");
    hide("trash_game");
  }

  std::unique_ptr<DataGrid> grid_;
  std::optional<std::size_t> selected_;
};

}  // namespace

std::unique_ptr<Scene> makeLoadGame(Game& game) { return std::make_unique<LoadGame>(game); }

}  // namespace vh

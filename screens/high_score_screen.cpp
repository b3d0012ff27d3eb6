#include "screens/high_score_screen.hpp"

#include <algorithm>
#include <string>

#include "data/game_database.hpp"
#include "platform/core/platform.hpp"
#include "play/scene.hpp"

namespace vh {

namespace {

// One of the two high-score screens: its table and its own objects.
struct HighScoreScreenDef {
  ScoreTable table;
  std::string_view names, scores, home, trash;
};

// These definitions last as long as the program, which the scene relies on, as it keeps just a
// reference to one.
constexpr HighScoreScreenDef kStory{.table = ScoreTable::Story,
                                    .names = "story_names",
                                    .scores = "story_scores",
                                    .home = "home_btn",
                                    .trash = "trash_btn"};
constexpr HighScoreScreenDef kArcade{.table = ScoreTable::Arcade,
                                     .names = "arcade_names",
                                     .scores = "arcade_scores",
                                     .home = "arcadehs_home_btn",
                                     .trash = "arcadehs_trash_btn"};

constexpr std::array<std::string_view, 4> objectsOf(const HighScoreScreenDef& d) {
  return {d.names, d.scores, d.home, d.trash};
}
constexpr auto kStoryObjects = objectsOf(kStory);
constexpr auto kArcadeObjects = objectsOf(kArcade);

class HighScoreScreen : public Scene {
 public:
  HighScoreScreen(SceneHost& host, const HighScoreScreenDef& def) : Scene(host), def_(def) {}

  void setUp() override {
    onClick(def_.home, [this] {
      stopAllSounds();
      go(SceneId::MainMenu);
    });
    // No confirmation: the whole table goes, then home. On failure it stays.
    onClick(def_.trash, [this] {
      // The scene changes only after a successful clear, so after a failure the list is still on
      // view.
      if (!database().clearScores(def_.table)) {
        log("ERROR");
        return;
      }
      go(SceneId::MainMenu);
    });
    list();
  }

 private:
  void list() {
    const auto best = database().bestScores(def_.table);
    if (!best) {
      log("ERROR");
      return;
    }
    DisplayObject& names = object(def_.names);
    DisplayObject& scores = object(def_.scores);
    names.text.clear();
    scores.text.clear();
    // One line a row, a name too wide cut to fit: the names keep beside their scores.
    names.style.wrap = false;
    scores.style.wrap = false;
    for (const ScoreRow& row : *best) {
      const std::string score = std::to_string(row.score);
      names.text += row.username + "\n";
      scores.text += score + "\n";
      log(row.username + "     " + score);
    }
    fitToRows(names, best->size());
    fitToRows(scores, best->size());
  }

  // Text is centred in its box: a box as high as the rows shown, hanging
  // from the layout's top, keeps the first row under the headings.
  static void fitToRows(DisplayObject& column, std::size_t rows) {
    const double pitch = column.height / kBestRows;  // the layout's box holds the best five
    const double top = column.top();
    column.height = pitch * static_cast<double>(std::max<std::size_t>(rows, 1));
    column.y = top + column.anchorY * column.height;
  }

  static constexpr double kBestRows = 5;

  const HighScoreScreenDef& def_;
};

}  // namespace

std::unique_ptr<Scene> makeStoryHighScores(SceneHost& host) { return std::make_unique<HighScoreScreen>(host, kStory); }
std::unique_ptr<Scene> makeArcadeHighScores(SceneHost& host) { return std::make_unique<HighScoreScreen>(host, kArcade); }
std::span<const std::string_view> storyHighScoresObjects() { return kStoryObjects; }
std::span<const std::string_view> arcadeHighScoresObjects() { return kArcadeObjects; }

}  // namespace vh

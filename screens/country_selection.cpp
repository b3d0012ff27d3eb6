/*
 * Pages through the countries, with the music, pictures and lock of the page shown. setUp opens
 * the first page by hand, and both arrows then go through showPage, which asks countryLocked about
 * the story progress in state().country. The country to be played is kept apart from that, in
 * play_country.
 */
#include "screens/country_selection.hpp"

#include <string>

#include "data/game_database.hpp"
#include "platform/platform.hpp"
#include "play/scene.hpp"
#include "stages/countries.hpp"

namespace vh {

bool countryLocked(std::string_view progress, std::size_t page) {
  switch (page) {
    case 0: return false;                    // China is always open
    case 1: return progress == "china";      // the Philippines open after Boss 1
    default: return progress != "dubai";     // Dubai opens after Boss 2
  }
}

namespace {

class CountrySelection : public Scene {
 public:
  using Scene::Scene;

  void setUp() override {
    state().resetForCountrySelection();
    page_ = 0;
    showPictures();
    hide("prev_country");
    show("next_country");
    hide("lock_country");
    state().play_country = std::string(kCountries[0].id);
    play(kCountries[0].music, 0, 100);

    onClick("next_country", [this] { showPage(page_ + 1); });
    onClick("prev_country", [this] { showPage(page_ - 1); });
    onClick("btn_goTutorial", [this] {
      stopAllSounds();
      go(SceneId::Tutorial1);
    });
    onClick("go1_back", [this] {
      stopAllSounds();
      go(SceneId::SelectGame);
    });
  }

 private:
  void showPage(std::size_t page) {
    // Stepping back from page 0 wraps the unsigned number to its largest value, which this check
    // turns away as well.
    if (page >= kCountries.size()) return;
    page_ = page;
    const Country& c = kCountries[page];
    stopAllSounds();
    play(c.music, 0, 100);
    const bool locked = countryLocked(state().country, page);
    show("lock_country", locked);
    show("btn_goTutorial", !locked);
    // A locked page leaves play_country at the last open one: with progress "china", turning to
    // page 1 shows the lock and keeps the first country.
    if (!locked) state().play_country = std::string(c.id);
    showPictures();
    show("prev_country", page > 0);
    show("next_country", page + 1 < kCountries.size());
  }

  void showPictures() {
    for (std::size_t i = 0; i < kCountries.size(); ++i) {
      show(kCountries[i].flag, i == page_);
      show(kCountries[i].caption, i == page_);
    }
  }

  std::size_t page_ = 0;
};

}  // namespace

std::unique_ptr<Scene> makeCountrySelection(SceneHost& host) { return std::make_unique<CountrySelection>(host); }

}  // namespace vh

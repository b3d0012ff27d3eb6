/*
 * Browses the countries one page at a time, playing each one's music and holding back those the
 * saved progress has not opened. setUp() starts on the first country; the arrow buttons then go
 * through showPage(), which moves page_, the music, the lock and the pictures together. Two state
 * fields matter: country holds the progress that decides the locks, play_country the page the
 * tutorials and item lists will use.
 */
#include "screens/country_selection.hpp"

#include <array>
#include <string>

#include "data/game_database.hpp"
#include "platform/core/platform.hpp"
#include "play/needed_objects.hpp"
#include "play/scene.hpp"
#include "stages/countries.hpp"

namespace vh {

// Page 1 is closed for exactly one progress value and page 2 open for exactly one, so a text that
// matches neither name leaves page 1 open and page 2 locked.
bool countryLocked(std::string_view progress, std::size_t page) {
  switch (page) {
    case 0: return false;                    // China is always open
    case 1: return progress == "china";      // the Philippines open after Boss 1
    default: return progress != "dubai";     // Dubai opens after Boss 2
  }
}

namespace {

constexpr NeededObjects kOwnObjects{"prev_country", "next_country", "lock_country", "btn_goTutorial", "go1_back"};

// Each country page's pictures, from the country rows the pages show.
constexpr auto countryPictures() {
  // Two slots a country: the one at index 1 fills entries 2 and 3, flag first.
  std::array<std::string_view, 2 * kCountries.size()> pictures{};
  for (std::size_t i = 0; i < kCountries.size(); ++i) {
    pictures[2 * i] = kCountries[i].flag;
    pictures[2 * i + 1] = kCountries[i].caption;
  }
  return NeededObjects<2 * kCountries.size()>{pictures};
}
constexpr auto kObjects = kOwnObjects + countryPictures();

class CountrySelection : public Scene {
 public:
  using Scene::Scene;

  void setUp() override {
    state().resetForCountrySelection();
    page_ = 0;
    showPictures();
    hide(kOwnObjects["prev_country"]);
    show(kOwnObjects["next_country"]);
    hide(kOwnObjects["lock_country"]);
    state().play_country = std::string(kCountries[0].id);
    play(kCountries[0].music, 0, 100);

    onClick(kOwnObjects["next_country"], [this] { showPage(page_ + 1); });
    onClick(kOwnObjects["prev_country"], [this] { showPage(page_ - 1); });
    onClick(kOwnObjects["btn_goTutorial"], [this] {
      stopAllSounds();
      go(SceneId::Tutorial1);
    });
    onClick(kOwnObjects["go1_back"], [this] {
      stopAllSounds();
      go(SceneId::SelectGame);
    });
  }

 private:
  void showPage(std::size_t page) {
    // Stepping back from page 0 wraps the unsigned number to its largest value, which fails here
    // just as a step past the last page does.
    if (page >= kCountries.size()) return;
    page_ = page;
    const Country& c = kCountries[page];
    stopAllSounds();
    play(c.music, 0, 100);
    const bool locked = countryLocked(state().country, page);
    show(kOwnObjects["lock_country"], locked);
    show(kOwnObjects["btn_goTutorial"], !locked);
    // A locked page leaves play_country at the last open one shown; the tutorial button is hidden
    // meanwhile.
    if (!locked) state().play_country = std::string(c.id);
    showPictures();
    show(kOwnObjects["prev_country"], page > 0);
    show(kOwnObjects["next_country"], page + 1 < kCountries.size());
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
std::span<const std::string_view> countrySelectionObjects() { return kObjects.all(); }

}  // namespace vh

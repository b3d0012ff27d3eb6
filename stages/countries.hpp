#pragma once

#include <array>
#include <string_view>

#include "platform/sound/sound_name.hpp"
#include "play/scene_id.hpp"

namespace vh {

// The three countries of the story, in the order they open.
struct Country {
  std::string_view id;  // stored and compared in lower case
  SceneId walkthrough, conveyor, handheld;
  SceneId briefing, boss;
  SoundName music;  // plays on the country page
  std::string_view flag, caption;  // the country page's placed pictures
};

inline constexpr std::array<Country, 3> kCountries = {{
    {.id = "china",
     .walkthrough = SceneId::ChinaWalkthrough,
     .conveyor = SceneId::ChinaConveyor,
     .handheld = SceneId::ChinaHandheld,
     .briefing = SceneId::Tutorial4,
     .boss = SceneId::Boss,
     .music = "china_sound",
     .flag = "china_flag",
     .caption = "china_caption"},
    {.id = "philippines",
     .walkthrough = SceneId::PhilippinesWalkthrough,
     .conveyor = SceneId::PhilippinesConveyor,
     .handheld = SceneId::PhilippinesHandheld,
     .briefing = SceneId::Tutorial5,
     .boss = SceneId::Boss2,
     .music = "manlalatik",
     .flag = "phil_flag",
     .caption = "phil_caption"},
    {.id = "dubai",
     .walkthrough = SceneId::DubaiWalkthrough,
     .conveyor = SceneId::DubaiConveyor,
     .handheld = SceneId::DubaiHandheld,
     .briefing = SceneId::Tutorial6,
     .boss = SceneId::Boss3,
     .music = "indian_flute",
     .flag = "dubai_flag",
     .caption = "dubai_caption"},
}};

// The country of that id; China when the id is none of the three.
inline constexpr const Country& countryById(std::string_view id) {
  for (const Country& c : kCountries) {
    if (c.id == id) return c;
  }
  return kCountries[0];
}

}  // namespace vh

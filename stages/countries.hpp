#pragma once

#include <array>
#include <string_view>

namespace vh {

// The three countries of the story, in the order they open.
struct Country {
  std::string_view id;  // stored and compared in lower case
  std::string_view walkthrough, conveyor, handheld;
  std::string_view briefing, boss;
  std::string_view music;  // plays on the country page
  std::string_view flag, caption;  // the country page's placed pictures
};

inline constexpr std::array<Country, 3> kCountries = {{
    {.id = "china",
     .walkthrough = "China_Walkthrough",
     .conveyor = "China_Conveyor",
     .handheld = "China_Handheld",
     .briefing = "Tutorial_4",
     .boss = "Boss",
     .music = "china_sound",
     .flag = "china_flag",
     .caption = "china_caption"},
    {.id = "philippines",
     .walkthrough = "Philippines_Walkthrough",
     .conveyor = "Philippines_Conveyor",
     .handheld = "Philippines_Handheld",
     .briefing = "Tutorial_5",
     .boss = "Boss2",
     .music = "manlalatik",
     .flag = "phil_flag",
     .caption = "phil_caption"},
    {.id = "dubai",
     .walkthrough = "Dubai_Walkthrough",
     .conveyor = "Dubai_Conveyor",
     .handheld = "Dubai_Handheld",
     .briefing = "Tutorial_6",
     .boss = "Boss3",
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

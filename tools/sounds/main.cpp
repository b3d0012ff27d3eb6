// vardelhold-sounds OUTDIR: renders every sound the game plays to
// OUTDIR/<name>.wav, for listening to them outside the game.
// vardelhold-sounds --list: prints the sounds' names, one a line.
// vardelhold-sounds --report: prints what a player hears of each (loudness,
// peaks, loops), as a table, and how alike the boss tunes' colours are.
#include <array>
#include <cstdio>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "platform/sound/sound_files.hpp"
#include "platform/sound/sound_table.hpp"
#include "tools/sounds/sound_meter.hpp"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTDIR | --list | --report\n", argv[0]);
    return 2;
  }
  const std::string arg = argv[1];
  if (arg == "--list") {
    for (const auto& s : vh::synth::soundTable()) std::printf("%.*s\n", static_cast<int>(s.name.size()), s.name.data());
    return 0;
  }
  try {
    if (arg == "--report") {
      const std::vector<vh::synth::RenderedSound> sounds = vh::synth::renderAll();
      std::fputs(vh::sounds::reportTable(vh::sounds::figures(sounds)).c_str(), stdout);
      // The boss fights' tunes, each meant to have a colour of its own.
      constexpr std::array<std::string_view, 3> kBossTunes = {"boss1_bgsound", "boss2_bgsound", "boss3_bgsound"};
      std::fputs("\n", stdout);
      std::fputs(vh::sounds::colourTable(sounds, kBossTunes).c_str(), stdout);
      return 0;
    }
    for (const auto& f : vh::synth::writeSoundFiles(arg)) std::printf("%s\n", f.string().c_str());
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  return 0;
}

// vardelhold-sounds OUTDIR: renders every sound the game plays to
// OUTDIR/<name>.wav, for listening to them outside the game.
// vardelhold-sounds --list: prints the sounds' names, one a line.
#include <cstdio>
#include <exception>
#include <string>

#include "platform/synth/sound_files.hpp"
#include "platform/synth/sound_table.hpp"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTDIR | --list\n", argv[0]);
    return 2;
  }
  const std::string arg = argv[1];
  if (arg == "--list") {
    for (const auto& s : vh::synth::soundTable()) std::printf("%.*s\n", static_cast<int>(s.name.size()), s.name.data());
    return 0;
  }
  try {
    for (const auto& f : vh::synth::writeSoundFiles(arg)) std::printf("%s\n", f.string().c_str());
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  return 0;
}

// vardelhold-scenario: runs scenario files against the headless game.
#include <iostream>

#include "platform/sdl/shot.hpp"
#include "tools/scenario/scenario_runner.hpp"

int main(int argc, char** argv) {
  // Adds the asset folder, fixed when the tool is built, to each picture request, so the runner
  // needs no drawing code of its own.
  auto shot = [](const vh::PaintList& picture, vh::ScreenSize screen, const std::filesystem::path& png,
                 std::string* error) { return vh::writeShot(picture, VARDELHOLD_ASSET_DIR, png, error, screen); };
  return vh::scenarioMain(argc, argv, shot, std::cout);
}

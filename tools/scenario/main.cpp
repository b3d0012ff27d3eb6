// vardelhold-scenario: runs scenario files against the headless game.
#include <iostream>

#include "platform/sdl/shot.hpp"
#include "tools/scenario/scenario_runner.hpp"

int main(int argc, char** argv) {
  auto shot = [](const vh::Platform& platform, const std::filesystem::path& png, std::string* error) {
    vh::DrawState state;
    state.pause = platform.pause.view();  // as the window would show it
    return vh::writeShot(platform.display, platform.catalogue, VARDELHOLD_ASSET_DIR, png, error, state);
  };
  return vh::scenarioMain(argc, argv, shot, std::cout);
}

// vardelhold: the game, full screen, with SDL.
#include <iostream>

#include "app/game.hpp"
#include "platform/sdl/sdl_runtime.hpp"

int main() {
  std::string error;
  auto runtime = vh::SdlRuntime::create(&error);
  if (!runtime) {
    std::cerr << "Vardelhold cannot start: " << error << '\n';
    return 1;
  }
  vh::Platform platform(runtime->sound(), runtime->device(), &runtime->log(), runtime->storageDir());
  vh::Game game(platform, runtime->assetDir());
  game.start();
  return runtime->run(platform, [&game] { game.frame(); });
}

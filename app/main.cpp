// vardelhold: the game, full screen, with SDL.
//   --quit-after-first-frame  start, show the first picture and end (the
//                             benchmarks time start-up with it)
#include <iostream>
#include <string_view>

#include "app/game.hpp"
#include "platform/sdl/sdl_runtime.hpp"

int main(int argc, char** argv) {
  bool quitAfterFirstFrame = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--quit-after-first-frame") {
      quitAfterFirstFrame = true;
    } else {
      std::cerr << "usage: vardelhold [--quit-after-first-frame]\n";
      return 2;
    }
  }
  std::string error;
  auto runtime = vh::SdlRuntime::create(&error);
  if (!runtime) {
    std::cerr << "Vardelhold cannot start: " << error << '\n';
    return 1;
  }
  if (!runtime->checkInstall()) return 1;
  if (quitAfterFirstFrame) runtime->quitAfterFirstFrame();
  vh::Platform platform(runtime->sound(), runtime->device(), &runtime->log(), runtime->storageDir());
  vh::Game game(platform, runtime->assetDir());
  game.start();
  return runtime->run(platform, [&game] { game.frame(); });
}

// vardelhold-icons SVG OUTDIR: the game's icon as PNGs of the usual sizes.
#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <iostream>
#include <string>

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: vardelhold-icons ICON.svg OUTDIR\n";
    return 2;
  }
  const std::filesystem::path out = argv[2];
  // Makes missing parent folders too, and an existing folder is no error.
  std::filesystem::create_directories(out);
  for (int size : {32, 48, 64, 128, 256, 512}) {
    // Opened anew for each size, because loading reads the stream to its end.
    SDL_RWops* rw = SDL_RWFromFile(argv[1], "rb");
    if (rw == nullptr) {
      std::cerr << "cannot read " << argv[1] << '\n';
      return 1;
    }
    // Each size is drawn from the vector source, not scaled from a bitmap, so the small ones stay
    // sharp.
    SDL_Surface* icon = IMG_LoadSizedSVG_RW(rw, size, size);
    // The loader leaves the stream open, so it is closed here, before the failure test can return.
    SDL_RWclose(rw);
    if (icon == nullptr) {
      std::cerr << "cannot draw the icon: " << IMG_GetError() << '\n';
      return 1;
    }
    const std::string file = (out / (std::to_string(size) + ".png")).string();
    const bool ok = IMG_SavePNG(icon, file.c_str()) == 0;
    SDL_FreeSurface(icon);
    if (!ok) {
      std::cerr << "cannot write " << file << '\n';
      return 1;
    }
  }
  return 0;
}

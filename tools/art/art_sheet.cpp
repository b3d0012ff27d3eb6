// vardelhold-art-sheet ASSET_DIR OUT.png [CELL]
// Every class in classes.json, each fitted into a square cell on a grey
// ground, in catalogue order; a class whose art will not draw gets a red cell.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/core/layout.hpp"
#include "platform/sdl/art_surface.hpp"
#include "platform/sdl/stage_renderer.hpp"

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s ASSET_DIR OUT.png [CELL]\n", argv[0]);
    return 2;
  }
  const std::filesystem::path assets = argv[1];
  // atoi gives 0 for text that is no number, so such a CELL ends up at the minimum of 32.
  const int cell = argc > 3 ? std::max(32, std::atoi(argv[3])) : 120;
  vh::AssetCatalogue catalogue;
  if (auto error = catalogue.load(assets / "classes.json")) {
    std::fprintf(stderr, "%s\n", error->c_str());
    return 1;
  }
  const int n = static_cast<int>(catalogue.all().size());
  // Rounds the rows up: 33 classes give (33 + 15) / 16 = 3 rows, the last holding one cell.
  const int cols = 16, rows = (n + cols - 1) / cols;
  SDL_Surface* sheet = SDL_CreateRGBSurfaceWithFormat(0, cols * cell, rows * cell, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_FillRect(sheet, nullptr, SDL_MapRGBA(sheet->format, 176, 184, 196, 255));
  int i = 0, broken = 0;
  for (const auto& [name, info] : catalogue.all()) {
    // Fits the longer side to the cell less 6 pixels and keeps the proportions: in a cell of 120,
    // art of 57 by 38 is doubled to 114 by 76.
    const double fit = (cell - 6) / std::max(info.width, info.height);
    // The short side of very thin art could round to 0, so each side keeps at least one pixel.
    const int w = std::max(1, static_cast<int>(std::lround(info.width * fit)));
    const int h = std::max(1, static_cast<int>(std::lround(info.height * fit)));
    std::filesystem::path file = assets / "art" / (name + ".svg");
    // The SVG wins when both files exist. With neither, the load below fails and the cell turns
    // red.
    if (!std::filesystem::exists(file)) file.replace_extension(".png");
    SDL_Rect at{(i % cols) * cell + (cell - w) / 2, (i / cols) * cell + (cell - h) / 2, w, h};
    if (SDL_Surface* art = vh::loadArtSurface(file, w, h)) {
      SDL_SetSurfaceBlendMode(art, SDL_BLENDMODE_BLEND);
      SDL_BlitScaled(art, nullptr, sheet, &at);
      SDL_FreeSurface(art);
    } else {
      SDL_FillRect(sheet, &at, SDL_MapRGBA(sheet->format, 224, 72, 72, 255));
      std::fprintf(stderr, "%s: %s\n", name.c_str(), SDL_GetError());
      ++broken;
    }
    // A class that failed uses up its cell too, so the ones after it keep their catalogue place.
    ++i;
  }
  const int saved = IMG_SavePNG(sheet, argv[2]);
  SDL_FreeSurface(sheet);
  if (saved != 0) {
    std::fprintf(stderr, "cannot write %s\n", argv[2]);
    return 1;
  }
  // The sheet is written even with red cells in it; the exit code still reports them.
  return broken == 0 ? 0 : 1;
}

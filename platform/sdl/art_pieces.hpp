#pragma once

#include <SDL.h>

#include <vector>

namespace vh {

// A piece of a picture, in its pixels: either solid all through, so it can be
// copied without blending, or to be blended.
struct ArtPiece {
  int x, y, w, h;
  bool opaque;
};

// A picture cut into bands of `rows` rows, each band cut to the runs of
// columns that show anything (apart where a clear gap lies between them) and
// each run split into its solid middle and its blended edges; pieces that
// line up are joined. What is wholly see-through is left out.
// A software renderer blends every pixel it is given, clear or not, so most
// pictures draw several times faster in pieces. `argb` is ARGB8888.
std::vector<ArtPiece> artPieces(const SDL_Surface* argb, int rows = 8);

// The cut, among bands of 4 to 32 rows, that draws quickest: fewer pixels
// blended against fewer pieces to copy.
std::vector<ArtPiece> quickestArtPieces(const SDL_Surface* argb);

}  // namespace vh

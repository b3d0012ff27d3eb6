#include "platform/sdl/art_pieces.hpp"

#include <cstdint>

namespace vh {

namespace {

std::uint8_t alphaAt(const SDL_Surface* s, int x, int y) {
  const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch);
  return static_cast<std::uint8_t>(row[x] >> 24);
}

void add(std::vector<ArtPiece>& pieces, ArtPiece p) {
  if (p.w <= 0 || p.h <= 0) return;
  // Joined to the piece above it when they line up.
  for (auto it = pieces.rbegin(); it != pieces.rend(); ++it) {
    if (it->y + it->h < p.y) break;
    if (it->y + it->h == p.y && it->x == p.x && it->w == p.w && it->opaque == p.opaque) {
      it->h += p.h;
      return;
    }
  }
  pieces.push_back(p);
}

}  // namespace

std::vector<ArtPiece> artPieces(const SDL_Surface* argb, int rows) {
  std::vector<ArtPiece> pieces;
  if (argb == nullptr || argb->format->format != SDL_PIXELFORMAT_ARGB8888 || rows <= 0) return pieces;
  std::vector<bool> shows(static_cast<std::size_t>(argb->w)), solid(static_cast<std::size_t>(argb->w));
  for (int top = 0; top < argb->h; top += rows) {
    const int h = std::min(rows, argb->h - top);
    for (int x = 0; x < argb->w; ++x) {
      bool any = false, all = true;
      for (int y = top; y < top + h; ++y) {
        const std::uint8_t a = alphaAt(argb, x, y);
        any = any || a != 0;
        all = all && a == 255;
      }
      shows[static_cast<std::size_t>(x)] = any;
      solid[static_cast<std::size_t>(x)] = all;
    }
    // Runs of columns that show something, apart where a clear gap lies
    // between them; in each, its widest solid stretch is copied and what
    // lies either side blended.
    constexpr int kGap = 8;
    int x = 0;
    while (x < argb->w) {
      while (x < argb->w && !shows[static_cast<std::size_t>(x)]) ++x;
      if (x == argb->w) break;
      const int left = x;
      int right = x, clear = 0;
      while (x < argb->w && clear < kGap) {
        if (shows[static_cast<std::size_t>(x)]) {
          right = x + 1, clear = 0;
        } else {
          ++clear;
        }
        ++x;
      }
      int bestFrom = left, bestTo = left;
      for (int c = left; c < right;) {
        if (!solid[static_cast<std::size_t>(c)]) {
          ++c;
          continue;
        }
        int end = c;
        while (end < right && solid[static_cast<std::size_t>(end)]) ++end;
        if (end - c > bestTo - bestFrom) bestFrom = c, bestTo = end;
        c = end;
      }
      add(pieces, {left, top, bestFrom - left, h, false});
      add(pieces, {bestFrom, top, bestTo - bestFrom, h, true});
      add(pieces, {bestTo, top, right - bestTo, h, false});
      x = right;
    }
  }
  return pieces;
}

std::vector<ArtPiece> quickestArtPieces(const SDL_Surface* argb) {
  // Rough costs of a software renderer, in nanoseconds: a blended pixel, a
  // copied pixel, and the setting up of one copy.
  constexpr double kBlended = 3, kCopied = 0.5, kPiece = 1000;
  std::vector<ArtPiece> best;
  double bestCost = 0;
  for (int rows : {4, 8, 16, 32}) {
    std::vector<ArtPiece> pieces = artPieces(argb, rows);
    double cost = 0;
    for (const ArtPiece& p : pieces) cost += kPiece + static_cast<double>(p.w) * p.h * (p.opaque ? kCopied : kBlended);
    if (best.empty() || cost < bestCost) best = std::move(pieces), bestCost = cost;
  }
  return best;
}

}  // namespace vh

#include "platform/sdl/art_surface.hpp"

#include <SDL_image.h>

#include <algorithm>
#include <regex>
#include <sstream>
#include <string>

#include "platform/sdl/surface_ink.hpp"

namespace vh {

namespace {

// The SVG with its root's viewBox (and size) cut to the part: the picture
// drawn from it is that part of the whole, pixel for pixel. Empty when the
// root says no viewBox.
std::string partOf(const std::string& svg, const ArtPart& part) {
  const std::size_t root = svg.find("<svg");
  const std::size_t end = root == std::string::npos ? root : svg.find('>', root);
  if (end == std::string::npos) return {};
  std::string tag = svg.substr(root, end - root);
  static const std::regex kViewBox(R"re(viewBox="\s*([-0-9.eE+]+)[\s,]+([-0-9.eE+]+)[\s,]+([-0-9.eE+]+)[\s,]+([-0-9.eE+]+)\s*")re");
  std::smatch m;
  if (!std::regex_search(tag, m, kViewBox)) return {};
  const double vx = std::stod(m[1]), vy = std::stod(m[2]), vw = std::stod(m[3]), vh = std::stod(m[4]);
  const double sx = vw / part.fullW, sy = vh / part.fullH;
  std::ostringstream box;
  box.precision(10);
  box << "viewBox=\"" << vx + part.x * sx << ' ' << vy + part.y * sy << ' ' << part.w * sx << ' ' << part.h * sy << '"';
  tag = std::regex_replace(tag, kViewBox, box.str());
  tag = std::regex_replace(tag, std::regex(R"re(\swidth="[^"]*")re"), " width=\"" + std::to_string(part.w) + "\"");
  tag = std::regex_replace(tag, std::regex(R"re(\sheight="[^"]*")re"), " height=\"" + std::to_string(part.h) + "\"");
  return svg.substr(0, root) + tag + svg.substr(end);
}

}  // namespace

SDL_Surface* loadArtSurface(const std::filesystem::path& file, int w, int h, const ArtPart& part) {
  SDL_RWops* rw = SDL_RWFromFile(file.string().c_str(), "rb");
  if (rw == nullptr) return nullptr;
  SDL_Surface* surface = nullptr;
  if (file.extension() == ".svg" && !part.whole()) {
    std::string text(static_cast<std::size_t>(std::max<Sint64>(0, SDL_RWsize(rw))), '\0');
    const bool read = text.empty() || SDL_RWread(rw, text.data(), text.size(), 1) == 1;
    SDL_RWclose(rw);
    const std::string cut = read ? partOf(text, part) : std::string();
    if (cut.empty()) {
      SDL_SetError("%s has no viewBox to draw a part of", file.string().c_str());
      return nullptr;
    }
    rw = SDL_RWFromConstMem(cut.data(), static_cast<int>(cut.size()));
    surface = rw != nullptr ? IMG_LoadSizedSVG_RW(rw, std::max(1, w), std::max(1, h)) : nullptr;
    if (rw != nullptr) SDL_RWclose(rw);
    return surface;
  }
  if (file.extension() == ".svg") {
    surface = IMG_LoadSizedSVG_RW(rw, std::max(1, w), std::max(1, h));
    // nanosvg reads a file that is not SVG at all as an empty picture; that
    // must count as broken so the placeholder shows instead of nothing.
    if (surface != nullptr && !hasInk(surface)) {
      SDL_FreeSurface(surface);
      SDL_SetError("%s draws nothing", file.string().c_str());
      surface = nullptr;
    }
  } else {
    surface = IMG_Load_RW(rw, 0);
  }
  SDL_RWclose(rw);
  return surface;
}

}  // namespace vh

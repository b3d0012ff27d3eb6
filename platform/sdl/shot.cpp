/*
 * Draws one picture into memory and saves it as a PNG. Both writeShot forms pass drawnShot a
 * callback that paints through a short-lived StageRenderer; drawnShot makes the surface and
 * software renderer around it, and stops at the first step that fails.
 */
#include "platform/sdl/shot.hpp"

#include <SDL_image.h>

#include <memory>


namespace vh {

namespace {

// Called straight after the failing call, while SDL_GetError still holds its reason; a null error
// only loses the text.
bool fail(std::string* error, const std::string& what) {
  if (error != nullptr) *error = what + ": " + SDL_GetError();
  return false;
}

// Draws with a renderer of its own into a picture of the screen's size, and writes it.
template <typename Draw>
bool drawnShot(const std::filesystem::path& assetDir, const std::filesystem::path& pngFile, std::string* error,
               ScreenSize screen, const Draw& draw) {
  // Declared before the renderer, so destroyed after it: the renderer draws into these pixels.
  std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface(
      SDL_CreateRGBSurfaceWithFormat(0, screen.w, screen.h, 32, SDL_PIXELFORMAT_ARGB8888), &SDL_FreeSurface);
  if (!surface) return fail(error, "cannot make the picture");
  std::unique_ptr<SDL_Renderer, decltype(&SDL_DestroyRenderer)> renderer(SDL_CreateSoftwareRenderer(surface.get()),
                                                                         &SDL_DestroyRenderer);
  if (!renderer) return fail(error, "cannot draw into the picture");
  {
    // Its textures must go before the renderer does.
    StageRenderer stage(renderer.get(), assetDir);
    draw(stage);
    // Carries out drawing still queued, so the surface is complete before it is saved.
    SDL_RenderPresent(renderer.get());
  }
  if (IMG_SavePNG(surface.get(), pngFile.string().c_str()) != 0) return fail(error, "cannot write " + pngFile.string());
  return true;
}

}  // namespace

bool writeShot(const PaintList& picture, const std::filesystem::path& assetDir, const std::filesystem::path& pngFile,
               std::string* error, ScreenSize screen) {
  return drawnShot(assetDir, pngFile, error, screen, [&picture](StageRenderer& stage) { stage.replay(picture); });
}

bool writeShot(const DisplayList& display, const AssetCatalogue& catalogue, const std::filesystem::path& assetDir,
               const std::filesystem::path& pngFile, std::string* error, const DrawState& state) {
  return drawnShot(assetDir, pngFile, error, ScreenSize{}, [&](StageRenderer& stage) {
    // Set before drawing, as draw's painter takes placeholder captions from it.
    stage.setCatalogue(&catalogue);
    stage.draw(display, state);
  });
}

}  // namespace vh

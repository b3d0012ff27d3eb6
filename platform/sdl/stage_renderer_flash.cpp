// A boss washed white when hit: the one animation the paint list leaves to
// the renderer, as each backend whitens art its own way.
#include "platform/sdl/stage_renderer.hpp"

#include <algorithm>
#include <cmath>

#include "platform/sdl/renderer_common.hpp"

namespace vh {

void StageRenderer::drawFlash(const std::string& assetClass, bool mirrored, const ArtTexture& a, const SDL_FRect& dst,
                              const motion::Pose& pose, float alpha) {
  // Each coat adds the art's colour again: seven take all but the darkest
  // inks to white. Drawn the way the art itself was, as a software renderer
  // turns a picture slowly each time it is asked to.
  constexpr int kCoats = 7;
  SDL_Texture* tex = a.texture;
  SDL_SetTextureAlphaMod(tex, static_cast<std::uint8_t>(std::lround(255.0f * alpha * pose.flash)));
  const SDL_FPoint foot{dst.w / 2, dst.h};
  const SDL_RendererFlip flip = mirrored ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE;
  const bool turned = flip != SDL_FLIP_NONE || pose.angle != 0.0;
  for (int i = 0; i < kCoats; ++i) {
    if (turned && software_ && drawTurned(assetClass, a, dst, pose.angle, flip, SDL_BLENDMODE_ADD)) continue;
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_ADD);
    if (turned) SDL_RenderCopyExF(renderer_, tex, nullptr, &dst, pose.angle, &foot, flip);
    else SDL_RenderCopyF(renderer_, tex, nullptr, &dst);
  }
  SDL_SetTextureAlphaMod(tex, 255);
}

}  // namespace vh

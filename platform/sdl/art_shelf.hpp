#pragma once

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "platform/core/display_list.hpp"
#include "platform/core/layout.hpp"
#include "platform/core/screen_fit.hpp"
#include "platform/look/paint_list.hpp"
#include "platform/sdl/art_maker.hpp"
#include "platform/sdl/art_pieces.hpp"

namespace vh {

// The stage renderer's art, kept as textures of the SDL_Renderer it is
// given: a class's picture from assetDir/art/<class>.svg, rasterised at the
// output's real pixel size so it stays crisp in a large window, or
// <class>.png. Pictures are made here when drawn, ahead of time, or on the
// art maker's threads and copied a band of rows at a time. It knows of the
// renderer only what it is told (the pixel scale, the draws so far) and the
// output's size; what it keeps stays within the budgets of art_ahead.hpp and
// renderer_common.hpp. A picture it hands out lasts until the next evict(),
// clear(), dropWhatTheSceneLeft() or new pixel scale. It must go before the
// SDL_Renderer does.
class ArtShelf {
 public:
  struct ArtTexture {
    SDL_Texture* texture = nullptr;  // nullptr: the file would not draw
    bool opaque = false;             // no see-through pixel: copied without blending
    int w = 0, h = 0;                // texture pixels
    std::vector<ArtPiece> pieces;    // software renderer only: drawn piece by piece
    bool prepared = false;           // made ahead: kept while unused
    std::uint64_t lastUsed = 0;
  };

  // maxTexture: the largest texture side the renderer takes, 0 for any;
  // software: whether it is SDL's software renderer, which gets art in pieces.
  ArtShelf(SDL_Renderer* renderer, std::filesystem::path assetDir, bool software, int maxTexture);
  // Stops the art maker before its pictures and textures go.
  ~ArtShelf();
  ArtShelf(const ArtShelf&) = delete;
  ArtShelf& operator=(const ArtShelf&) = delete;

  // Output pixels per stage pixel, told before each draw: a new one lets go
  // of every SVG picture, made ahead or not. The maker's room follows the
  // output's size.
  void setPixelScale(float scale);
  // The renderer's draws so far: what a draw uses is marked with it, and
  // what goes unused for long goes by it.
  void setDrawCount(std::uint64_t drawCount) { drawCount_ = drawCount; }
  // Where a backdrop's bleed comes from, for the size its art is drawn at.
  void setCatalogue(const AssetCatalogue* catalogue) { catalogue_ = catalogue; }
  // Where the stage lies on the output, told before each draw with the pixel scale.
  void setScreen(const ScreenFit& fit) { fit_ = fit; }
  // The part of a picture drawn in this box (stage pixels) that the output
  // shows, for art that bleeds past the stage: a backdrop's bleed is made
  // only as far as the screen reaches. Whole where all of it shows.
  ArtPart partShown(float x, float y, float w, float h) const;
  // The part of an Art op's picture made: what the screen shows of a
  // backdrop drawn straight; of any other, the whole. Only a class with
  // margins of bleed is a backdrop, which stands still: a picture that
  // moves past the stage (the belts' rollers) would want a new part at
  // every step, so it is made whole.
  ArtPart partFor(const PaintOp& op, const std::string& assetClass) const {
    if (!op.bleeds || op.mirrored || op.pose.angle != 0 || !hasMargins(assetClass)) return {};
    return partShown(op.x + op.pose.dx, op.y + op.pose.dy, op.w, op.h);
  }
  bool hasMargins(const std::string& assetClass) const {
    const std::optional<Bleed> b = catalogue_ != nullptr ? catalogue_->bleed(assetClass, 1, 1) : std::nullopt;
    return b && (b->left > 0 || b->top > 0 || b->right > 0 || b->bottom > 0);
  }

  // The class's art for a box of this size in stage pixels; nullptr without
  // art, or when waitless and not made yet (lastLeftOut()).
  const ArtTexture* art(const std::string& assetClass, float w, float h, const ArtPart& part = {});
  // Whether the last art() call had none ready.
  bool lastLeftOut() const { return artLeftOut_; }
  // Whether the last askMissing() left this object out, its art not made yet.
  bool leftOut(std::size_t object) const { return object < missing_.size() && missing_[object]; }

  // As StageRenderer's prepareArt, prepareArtAside and takeArtMadeAside.
  bool prepare(const std::string& assetClass, float w, float h, std::size_t roomBytes, const ArtPart& part = {});
  bool prepareAside(const std::string& assetClass, float w, float h, std::size_t roomBytes,
                    const ArtPart& part = {});
  bool takeMadeAside(std::uint64_t until);

  // The pictures this draw needs and has not got, asked of the maker all at
  // once, so they are rasterised side by side.
  // Returns how many are missing; marks their objects for leftOut() when waitless.
  std::size_t askMissing(const PaintList& list);
  // Whether all the objects' art is made: what is missing is asked for and
  // what is made copied into textures until the counter reaches `until`.
  bool readyFor(const std::vector<const DisplayObject*>& objects, std::uint64_t until);
  // From now on a picture not made yet is never waited for (StageRenderer's drawWithoutWaitingForArt).
  void drawWithoutWaiting() { waitless_ = true; }
  bool waitless() const { return waitless_; }

  std::size_t count() const { return artCache_.size(); }
  std::size_t preparedBytes() const { return preparedBytes_; }
  // Pictures on the art maker's threads or finished there and not taken yet.
  std::size_t beingRasterised() { return maker_->outstanding(); }
  // Pictures asked for aside and not textures yet.
  std::size_t asideOutstanding() { return maker_->outstanding() + uploads_.size(); }
  // Pixels held by the cached art, at four bytes each.
  std::size_t textureBytes() const;

  // Lets go of every picture (but for the art made ahead, if asked to keep it).
  void clear(bool keepMadeAhead);
  // After a draw: art unused for long, or past the loose art's room or the count, goes.
  void evict();
  // A new scene: the art of the last one not drawn now is let go (art made ahead stays).
  void dropWhatTheSceneLeft();

 private:
  enum class ArtKind { None, Svg, Png };
  struct ArtSource {
    ArtKind kind = ArtKind::None;
    std::filesystem::path file;
  };
  using ArtKey = ArtMaker::Key;  // class, pixel width, pixel height (0 for PNG), the part made
  // The cache key of the class's art for a box of this size, or the part of it asked for; none without art.
  std::optional<ArtKey> artKey(const std::string& assetClass, float w, float h, const ArtPart& part = {});
  const ArtSource& artSource(const std::string& assetClass);

  // Art made on the maker's threads (art_shelf_aside.cpp).
  struct Upload {
    ArtKey key;
    MadeArt made;
    SDL_Texture* texture = nullptr;
    int row = 0;  // rows copied so far
  };
  // Copies up to `rows` more rows; true once the whole picture is a texture.
  bool uploadRows(Upload& u, int rows);
  // The finished texture, kept in the cache.
  ArtTexture& keepUpload(Upload& u);
  std::size_t askMissing(const std::vector<const DisplayObject*>& objects);
  // One picture wanted at a box size; counted and asked for by askMissing.
  struct Wanted {
    ArtKey key;
    const ArtSource* source;
  };
  std::size_t askFor(std::vector<Wanted>& missing);
  // Forgets the art asked for ahead and not a texture yet (a new window size,
  // the cache cleared); what the maker still finishes is kept as loose art.
  void dropArtAside();

  SDL_Renderer* renderer_;
  std::filesystem::path assetDir_;
  bool software_;
  int maxTexture_;
  float scale_ = 1.0f;
  std::uint64_t drawCount_ = 0;
  const AssetCatalogue* catalogue_ = nullptr;
  ScreenFit fit_;
  std::map<std::string, ArtSource> artSources_;
  std::map<ArtKey, ArtTexture> artCache_;
  std::size_t preparedBytes_ = 0, preparedCount_ = 0;
  std::set<ArtKey> aside_;  // asked for ahead, on the maker's threads or being copied
  std::deque<Upload> uploads_;
  bool waitless_ = false;
  bool artLeftOut_ = false;    // the last art() call had none ready
  std::vector<bool> missing_;  // by object, in the last draw
  std::unique_ptr<ArtMaker> maker_;  // last: its threads stop before anything above goes
};

}  // namespace vh

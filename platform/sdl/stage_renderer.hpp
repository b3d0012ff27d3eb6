#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "platform/core/display_list.hpp"
#include "platform/core/debug_log.hpp"
#include "platform/core/layout.hpp"
#include "platform/look/motion.hpp"
#include "platform/look/paint_list.hpp"
#include "platform/look/painter.hpp"
#include "platform/core/pause_control.hpp"
#include "platform/core/screen_fit.hpp"
#include "platform/look/placeholder_look.hpp"
#include "platform/sdl/art_ahead.hpp"
#include "platform/sdl/art_shelf.hpp"
#include "platform/sdl/font_choice.hpp"

namespace vh {

// The files of one font family; empty where the family has none.
struct FontFiles {
  std::string regular, bold;
};

// Looks through the folders and everything under them for TrueType files of
// the family, ignoring case and punctuation: "Verdana.ttf", "verdanab.ttf",
// "Verdana_Bold.ttf". Italics and other faces are left alone.
FontFiles findFontFamily(const std::vector<std::filesystem::path>& folders, std::string_view family);

// What the renderer needs besides the display list.
struct DrawState {
  std::optional<ObjectId> focusedField;  // gets a caret
  bool caretOn = true;                   // blink phase, chosen by the caller
  // Drawing time in ms for the animations; unset: SDL's own clock.
  std::optional<std::uint64_t> animMs;
  // The pause button, or the paused overlay, drawn over everything.
  PauseControl::View pause;
};

// Replays the game's paint list (platform/look/painter.hpp) with an SDL renderer:
// art from assetDir/art/<class>.svg (rasterised at the output's real pixel
// size, so it stays crisp in a large window) or <class>.png, text in
// SDL_ttf, shapes in textures made once. Textures belong to the renderer, so
// this must go before the SDL_Renderer does.
class StageRenderer : private PaintTarget {
 public:
  // Fonts passed over, and why, go to log.
  StageRenderer(SDL_Renderer* renderer, std::filesystem::path assetDir, const AssetCatalogue* catalogue = nullptr,
                LogSink* log = nullptr);
  ~StageRenderer();
  StageRenderer(const StageRenderer&) = delete;
  StageRenderer& operator=(const StageRenderer&) = delete;

  // Placeholder captions come from here; without it the class name is written.
  void setCatalogue(const AssetCatalogue* catalogue) {
    painter_.setCatalogue(catalogue);
    art_.setCatalogue(catalogue);
  }

  // Paints the list. It is kept until the next, for growing the still layer.
  void replay(const PaintList& list);
  // Paints the display list with a painter of this renderer's own, for tools
  // and tests that draw without the game's loop.
  void draw(const DisplayList& display, const DrawState& state = {});

  // Whether a font was found; without one everything is drawn but no text.
  bool hasFonts() const { return !textFont_.file.empty(); }
  // The lines a label's text shows in a box of this size, joined by '\n':
  // wrapped and cut to fit as drawn (text_fit.hpp).
  std::string shownText(const std::string& text, const TextStyle& style, double w, double h);
  // The text font and the files passed over on the way to it.
  const FontChoice& textFont() const { return textFont_; }
  std::size_t cachedTextCount() const { return textCache_.size(); }
  std::size_t cachedArtCount() const { return art_.count(); }
  // How many times text was drawn into a texture so far.
  std::size_t textRenderCount() const { return textRenders_; }
  // Makes the class's art for a box of this size (stage pixels) before it is
  // first drawn and keeps it, while the art made ahead stays within
  // roomBytes; false, making nothing, once it would not. Done in the game's
  // spare time, it spares a scene change the making of its pictures.
  bool prepareArt(const std::string& assetClass, float w, float h, std::size_t roomBytes) {
    return art_.prepare(assetClass, w, h, roomBytes);
  }
  std::size_t preparedArtBytes() const { return art_.preparedBytes(); }
  // As prepareArt, but rasterised on the art maker's threads: nothing is
  // made on the caller's. takeArtMadeAside() turns it into a texture.
  bool prepareArtAside(const std::string& assetClass, float w, float h, std::size_t roomBytes) {
    return art_.prepareAside(assetClass, w, h, roomBytes);
  }
  // As prepareArtAside, for a picture of the scenes' (a backdrop only as far as the screen shows it).
  bool prepareArtAside(const ArtAhead& a, std::size_t roomBytes) {
    return art_.prepareAside(a.assetClass, a.width, a.height, roomBytes,
                             a.bleeds ? art_.partShown(a.x, a.y, a.width, a.height) : ArtPart{});
  }
  // Copies the pictures made aside into textures, a band of rows at a time,
  // until the performance counter reaches `until`; what is left goes on at
  // the next call. Returns whether any picture asked for aside is not a
  // texture yet.
  bool takeArtMadeAside(std::uint64_t until) { return art_.takeMadeAside(until); }
  // From now on a picture not made yet is never waited for in a draw: it is
  // made on the art maker's threads, and left out of the pictures drawn
  // meanwhile (artPending). For the real game's loop; tests and shots keep
  // every picture whole.
  void drawWithoutWaitingForArt() { art_.drawWithoutWaiting(); }
  // Whether the last draw left out a picture not made yet.
  bool artPending() const { return artPending_; }
  // From now on the still layer is never drawn in a draw: growStillLayer()
  // draws it object by object in the time left over, the picture drawn
  // whole meanwhile. For the real game's loop; tests and shots build it at once.
  void buildStillLayerInSpareTime() { stillAside_ = true; }
  // Draws more of the still layer the last draw found, object by object,
  // until the performance counter reaches `until` (one object at least, if
  // it has not yet) or `mostObjects` are drawn, up to the first object of the
  // display list changed since. Returns whether more is left to draw.
  bool growStillLayer(const DisplayList& display, std::uint64_t until, std::size_t mostObjects = SIZE_MAX);
  // Whether the display list can be drawn now without waiting: always within
  // a scene (a sprite's new picture shows once made); for a new scene's
  // first picture once all its art is made. Its missing art is asked for and
  // what is made copied into textures until the counter reaches `until`.
  bool readyToDraw(const DisplayList& display, std::uint64_t until);
  // Pictures on the art maker's threads or finished there and not taken yet.
  std::size_t artBeingRasterised() { return art_.beingRasterised(); }
  // Pictures asked for aside and not textures yet.
  std::size_t artAsideOutstanding() { return art_.asideOutstanding(); }
  // Lets go of every cached picture and text (but for the art made ahead,
  // if asked to keep it); fonts are kept.
  void clearTextureCache(bool keepArtMadeAhead = false);
  // Pixels held by the cached art and text and the still layer, at four bytes each.
  std::size_t cachedTextureBytes() const;
  // How many objects at the bottom of the last picture came from the still layer.
  std::size_t stillObjectCount() const { return still_.texture != nullptr ? still_.hashes.size() : 0; }
  // How many sizes of still layer texture were made so far. SDL's OpenGL
  // renderer keeps a texture of each size it has drawn into until it goes.
  std::size_t stillLayerSizes() const { return stillSizes_.size(); }
  // How many times the picture has gone over to another scene.
  std::uint64_t sceneChanges() const { return sceneChanges_; }
  // The still layer texture's size in pixels; 0 x 0 when there is none.
  std::pair<int, int> stillLayerSize() const {
    return still_.texture != nullptr ? std::pair{still_.texW, still_.texH} : std::pair{0, 0};
  }
  // Whether the last picture had something moving on the drawing time alone
  // (a glow, a flash, a fading cue), so it is worth drawing again.
  // (draw's own painter.)
  bool animating() const { return painter_.animating(); }
  // Whether drawing at this time (SDL's clock) would change the last picture
  // though the display list stands still (draw's own painter).
  bool changesBy(std::uint64_t ms) const { return painter_.changesBy(ms); }
  // Shakes and flashes off, points without rising (draw's own painter).
  void setReduceMotion(bool on) { painter_.setReduceMotion(on); }
  // The output's size in pixels now.
  int outputWidth() const;
  int outputHeight() const;
  // Output pixels per stage pixel at the last draw.
  float pixelScale() const { return pixelScale_; }
  // Where the stage lay in the output at the last draw.
  const ScreenFit& screenFit() const { return fit_; }
  // From now on the stage is drawn at the scale the SDL renderer is set to,
  // from the output's top left corner, rather than fitted into the output:
  // for tests that look at a corner of a large window in a small picture.
  void followRendererScale() { followScale_ = true; }

 private:
  struct Box {
    float x, y, w, h;
  };

  // The frame (stage_renderer.cpp): the ops painted.
  ArtState artState(const PaintOp& art, const PaintList& list) override;
  void paint(const PaintOp& op, const PaintList& list, float dx, float dy) override;
  void paintArt(const PaintOp& op, const PaintList& list, const Box& box);
  // The stage fitted into the output (screen_fit.hpp), drawn at its scale
  // with SDL's own viewport the whole output, so a backdrop's bleed reaches
  // the edges.
  void updatePixelScale();
  // Whether what is drawn now is kept to the stage: all but what bleeds.
  void keepToStage(bool on);

  // Text (stage_renderer_text.cpp).
  struct Text {
    SDL_Texture* texture = nullptr;
    int w = 0, h = 0;
    std::uint64_t lastUsed = 0;
  };
  // Text, font, size, bold, colour, wrap width, alignment, lines at most (0: as it comes), wrapped.
  using TextKey = std::tuple<std::string, std::string, int, bool, std::uint32_t, int, TextAlign, std::size_t, bool>;
  using FontKey = std::tuple<std::string, int, bool>;  // file, size, bold drawn by SDL_ttf
  // Text laid out in the box: aligned across, centred down, cut to the box.
  std::string fitted(TTF_Font* f, const std::string& str, const TextStyle& style, int wrapWidth, std::size_t maxLines);
  void drawText(const std::string& text, const TextStyle& style, std::uint32_t colour, const Box& box, float alpha,
                bool wrap);
  // The field's entry (op.fill its colour) and its caret; the field's box is an op of its own.
  void drawTextField(const PaintOp& op, const std::string& entry, const Box& box);
  // Where the part of the field's text that fits its room begins, worked out
  // again only when the text, its font or the room changes.
  std::size_t shownStart(std::uint32_t place, const std::string& entry, const TextStyle& style, int room);
  TTF_Font* font(const TextStyle& style);
  // The family's files, or the game's DejaVu Sans where it is not installed.
  const FontFiles& family(const std::string& name);
  // Above zero, maxLines fits the text into wrapWidth and that many lines (text_fit.hpp).
  const Text* text(const std::string& text, const TextStyle& style, std::uint32_t colour, int wrapWidth,
                   std::size_t maxLines = 0);
  void evictText();

  // Art, kept on its shelf (art_shelf.hpp); the caches together (stage_renderer_caches.cpp).
  using ArtTexture = ArtShelf::ArtTexture;
  // A new scene: the art, turned pictures and discs of the last one not drawn now
  // are let go (art made ahead stays; text, small and often shared, is left
  // to its own limits).
  void dropWhatTheSceneLeft();

  // Shapes (stage_renderer_shapes.cpp).
  void fillRounded(const Box& box, float radius, std::uint32_t rgba, float alpha);
  void outlinedRounded(const Box& box, float radius, float thickness, std::uint32_t fill, std::uint32_t line,
                       float alpha);
  void ringRounded(const Box& box, float radius, float thickness, std::uint32_t rgba, float alpha);
  void fillCircle(float cx, float cy, float r, std::uint32_t rgba, float alpha);
  // A soft-edged disc this many pixels across in this colour and strength, made once.
  SDL_Texture* disc(int diameter, std::uint32_t rgba);
  void dropDiscs();
  void thickLine(float x1, float y1, float x2, float y2, float width, std::uint32_t rgba, float alpha);

  // The art again, added onto itself until it is all but white (stage_renderer_motion.cpp).
  void drawFlash(const std::string& assetClass, bool mirrored, const ArtTexture& a, const SDL_FRect& dst,
                 const motion::Pose& pose, float alpha);

  // What is drawn once and reused (stage_renderer_reuse.cpp).
  // The art's pieces at exactly its pixel size.
  void drawPieces(const ArtTexture& a, const SDL_FRect& dst, bool blendAll);
  // The art turned, mirrored or both, from a texture made once; false where
  // that texture could not be made.
  bool drawTurned(const std::string& assetClass, const ArtTexture& a, const SDL_FRect& dst, double angle,
                  SDL_RendererFlip flip, SDL_BlendMode blend = SDL_BLENDMODE_BLEND);
  void evictTurned();
  void dropTurned();
  // The still part of the picture: the bottom objects unchanged since the
  // last draw, drawn once into a texture of the output's size (the stage and
  // the bleed round it) and
  // copied while they stay so. A backdrop, belt and HUD then cost one copy a
  // frame, which matters most to a software renderer.
  struct StillLayer {
    SDL_Texture* texture = nullptr;
    int w = 0, h = 0;        // the output's pixels, in the top left corner
    int texW = 0, texH = 0;  // the texture's, a size from a few steps
    float scale = 0;
    std::uint32_t background = 0;
    bool painted = false;               // cleared at this scale in this background, holding `hashes`
    std::vector<std::uint64_t> hashes;  // of the objects it holds, bottom first
  };
  // Which bottom objects are unchanged since the last draw, and the layer built or kept for them.
  void keepStillLayer(const PaintList& list);
  // The letterbox cleared and the still layer copied, or the stage filled;
  // returns how many objects the layer showed.
  std::size_t drawStill(const PaintList& list);
  bool stillLayerHolds(std::uint32_t background) const;
  bool buildStillLayer(const PaintList& list, std::size_t count);
  // The layer's texture, of the right size, made the target, cleared to the
  // background and set to draw stage coordinates; false where it cannot be.
  bool openStillLayer(std::uint32_t background);
  // Back to drawing on the window, the layer ready to copy.
  void closeStillLayer();
  void dropStillLayer();
  // The whole output in the background colour.
  void fillScreen(std::uint32_t background);

  SDL_Renderer* renderer_;
  std::filesystem::path assetDir_;
  LogSink* log_;
  Painter painter_;   // draw()'s
  PaintList shown_;   // the last list replayed, while the still layer grows in the spare time
  bool ttfReady_ = false;
  FontChoice textFont_;
  std::string boldFont_;
  float pixelScale_ = 1.0f;
  ScreenFit fit_;
  bool followScale_ = false;  // drawn at the renderer's own scale from the corner
  float originX_ = 0, originY_ = 0;  // the stage's corner in the output, in stage pixels
  enum class Clip { Unknown, Stage, Screen };
  Clip clip_ = Clip::Unknown;  // as the render target now has it; unknown after a change of target
  std::map<FontKey, TTF_Font*> fonts_;
  std::map<std::string, FontFiles> families_;
  std::map<TextKey, Text> textCache_;
  struct FieldTail {
    std::string text;
    TTF_Font* font = nullptr;
    int room = 0;
    std::size_t start = 0;
    std::uint64_t lastUsed = 0;
  };
  std::map<std::uint32_t, FieldTail> fieldTails_;  // by the field's place
  std::size_t textRenders_ = 0;
  std::uint64_t drawCount_ = 0;
  StillLayer still_;
  bool stillAside_ = false;       // the layer grows in the spare time
  std::size_t stillWanted_ = 0;   // how many bottom objects the last draw found unchanged
  const ArtTexture* stateArt_ = nullptr;  // what artState found for stateOp_
  const PaintOp* stateOp_ = nullptr;
  std::set<std::pair<int, int>> stillSizes_;
  std::pair<int, int> firstLayerSize_{0, 0};  // the output's size when the first still layer was made
  bool targetsSupported_ = false;
  bool software_ = false;
  std::uint64_t sceneOwner_ = 0;  // the scene whose objects the last draw showed
  std::uint64_t sceneChanges_ = 0;
  bool artPending_ = false;      // the last draw left a picture out
  struct Disc {
    SDL_Texture* texture;
    std::uint64_t lastUsed;
  };
  std::map<std::pair<int, std::uint32_t>, Disc> discs_;
  using TurnedKey = std::tuple<std::string, int, int, int, int>;  // class, w, h, tenths of a degree, flip
  struct Turned {
    SDL_Texture* texture;
    int w, h;
    float centreX, centreY;  // where the picture's centre lies in it
    std::uint64_t lastUsed;
  };
  std::map<TurnedKey, Turned> turned_;
  std::vector<std::uint64_t> hashes_, lastHashes_;
  ArtShelf art_;  // last: its maker's threads stop before anything above goes
};

}  // namespace vh

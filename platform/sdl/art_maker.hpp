#pragma once

#include <SDL.h>

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "platform/sdl/art_pieces.hpp"
#include "platform/sdl/art_surface.hpp"

namespace vh {

// A picture rasterised and ready to become a texture: its pixels already in
// the texture's format, so the main thread only copies them.
struct MadeArt {
  struct FreeSurface {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
  };
  std::unique_ptr<SDL_Surface, FreeSurface> surface;  // null: the file would not draw
  bool opaque = false;           // no see-through pixel
  std::vector<ArtPiece> pieces;  // when asked to cut it (software renderer, see-through art)
  // Made on the maker's threads: its share of the maker's room, given back
  // when this goes (or is reset once the pixels are copied into a texture).
  std::shared_ptr<void> room;
};

// Rasterises the art file at w x h (an SVG; a PNG at its own size). Safe on
// any thread: it touches no renderer, only surfaces of its own.
MadeArt rasteriseArt(const std::filesystem::path& file, int w, int h, bool cutPieces, const ArtPart& part = {});

// Rasterises pictures on threads of their own, so that a frame waits at most
// for the slowest of the pictures it needs instead of all of them in a row,
// and the art made ahead costs the main thread only the copy into textures.
// Wanted-now pictures go before those made ahead.
//
// The pictures it holds, from the start of their making until their pixels
// are let go, stay within its room (one picture alone may be larger): how
// much memory they take does not hang on how fast the threads happen to be.
class ArtMaker {
 public:
  using Key = std::tuple<std::string, int, int, ArtPart>;  // class, pixel width, pixel height, the part made

  explicit ArtMaker(unsigned threads, std::size_t roomBytes = SIZE_MAX);
  // Waits for the pictures being made and makes no more.
  ~ArtMaker();
  ArtMaker(const ArtMaker&) = delete;
  ArtMaker& operator=(const ArtMaker&) = delete;

  // A picture to make; asked again, it is only hurried if now.
  void ask(const Key& key, std::filesystem::path file, bool cutPieces, bool now);
  // Whether it is asked for and not collected yet.
  bool asked(const Key& key);
  // The picture, waited for if need be; nothing when it was never asked for.
  std::optional<MadeArt> waitFor(const Key& key);
  // The pictures finished since the last call; never waits.
  std::vector<std::pair<Key, MadeArt>> collect();
  // Pictures asked for and not collected yet.
  std::size_t outstanding();
  // The bytes of pixels its pictures may hold at once; taking effect for
  // pictures not yet started. Cheap when unchanged: callers may set it often.
  void setRoom(std::size_t bytes);
  // The bytes of pixels its pictures hold now (made, being made, or handed
  // over and not let go).
  std::size_t bytesHeld();

 private:
  struct Job {
    Key key;
    std::filesystem::path file;
    bool cutPieces;
  };
  // Shared with the room held by pictures handed over, which may outlive the maker.
  struct State {
    std::mutex mutex;
    std::condition_variable_any wake;
    std::size_t room = SIZE_MAX, held = 0;
  };
  void work(std::stop_token stop);
  bool nextFits() const;  // with the state's mutex held
  std::shared_ptr<void> holdRoom(std::size_t bytes);

  std::shared_ptr<State> state_;
  std::condition_variable done_cv_;
  std::deque<Job> queue_;  // next first
  std::map<Key, int> making_;
  std::map<Key, MadeArt> done_;
  std::vector<std::jthread> threads_;  // last: started once the rest is ready, stopped first
};

}  // namespace vh

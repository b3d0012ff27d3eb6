#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <span>
#include <string_view>

#include "platform/sound/sound_name.hpp"
#include "play/scene.hpp"

namespace vh {

struct GameState;

// Where a button leads can depend on the game state (the mode, the country).
using Destination = SceneId (*)(const GameState&);

// One button of a screen whose buttons only lead elsewhere.
struct Link {
  std::string_view button;
  SceneId to = SceneId::MainMenu;     // fixed destination, or
  Destination toByState = nullptr;    // one chosen when the button is clicked
  bool stopsSounds = true;
};

// A screen that plays an optional sound on entry and whose buttons all
// answer a click with a change of scene.
struct LinkScreenDef {
  std::span<const Link> links;
  SoundName sound = {};
  int soundOffsetMs = 0;
  int soundLoops = 0;
};

// The objects a link screen needs: its buttons.
template <std::size_t N>
constexpr std::array<std::string_view, N> buttonsOf(const std::array<Link, N>& links) {
  std::array<std::string_view, N> buttons{};
  for (std::size_t i = 0; i < N; ++i) buttons[i] = links[i].button;
  return buttons;
}

class LinkScreen : public Scene {
 public:
  LinkScreen(SceneHost& host, const LinkScreenDef& def) : Scene(host), def_(def) {}
  void setUp() override;

 protected:
  void attachLinks();

 private:
  const LinkScreenDef& def_;
};

}  // namespace vh

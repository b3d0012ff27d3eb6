#include "play/scene.hpp"

namespace vh {

std::optional<std::string> Scene::field(std::string_view) const { return std::nullopt; }

}  // namespace vh

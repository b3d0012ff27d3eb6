#pragma once

#include <memory>
#include <string_view>

namespace vh {

class SceneHost;
class Scene;

// The three country pages with their locks and music.
std::unique_ptr<Scene> makeCountrySelection(SceneHost& host);

// Whether the story progress of a saved game keeps that country locked.
bool countryLocked(std::string_view progress, std::size_t page);

}  // namespace vh

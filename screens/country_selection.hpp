#pragma once

#include <memory>
#include <span>
#include <string_view>

namespace vh {

class SceneHost;
class Scene;

// The three country pages with their locks and music.
std::unique_ptr<Scene> makeCountrySelection(SceneHost& host);
std::span<const std::string_view> countrySelectionObjects();

// Whether the story progress of a saved game keeps that country locked.
bool countryLocked(std::string_view progress, std::size_t page);

}  // namespace vh

#pragma once

#include <cstdint>
#include <filesystem>

namespace vh {

// Makes the game's database in dataDir hold `games` saved games, IDs 1 to
// games: Ana1 officer1, Ana2 officer2, Ana3 officer1, ..., all in china.
// For tests and benchmarks of long lists; false if it could not.
bool fillSavedGames(const std::filesystem::path& dataDir, std::int64_t games);

}  // namespace vh

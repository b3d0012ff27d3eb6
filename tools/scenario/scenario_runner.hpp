#pragma once

#include <filesystem>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>

#include "tools/headless/headless_game.hpp"

namespace vh {

struct ScenarioOptions {
  std::optional<std::filesystem::path> dataDir;  // else a fresh temporary one per file
  std::optional<std::filesystem::path> outDir;   // where relative `shot` files go, else the current folder
  std::filesystem::path assetDir = VARDELHOLD_ASSET_DIR;
  HeadlessGame::ShotWriter shotWriter;
};

// Runs one scenario file in a fresh game; prints failures to out. Returns
// true when every line passed.
bool runScenarioText(const std::string& fileName, const std::string& text, const ScenarioOptions& options,
                     std::ostream& out);
bool runScenarioFile(const std::filesystem::path& file, const ScenarioOptions& options, std::ostream& out);

// The command line: [--data DIR] [--out DIR] FILE... Prints "N passed, M failed" last.
int scenarioMain(int argc, char** argv, HeadlessGame::ShotWriter shotWriter, std::ostream& out);

}  // namespace vh

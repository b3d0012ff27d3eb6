#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

namespace vh {

// A binary beside this one (the game, the tour of the real game).
std::filesystem::path binaryBeside(const std::string& name);

// Whether there is an X display to open windows on (./bench.sh starts one).
bool haveDisplay();

// Starts a game binary with its data in a folder of its own (XDG_DATA_HOME)
// and SDL's dummy sound driver (the device opens and mixes, nothing is
// heard); extra variables ("NAME=value") replace the inherited ones. Its
// output goes to a pipe whose reading end is put in *output when one is
// given, else nowhere; its errors to errorFile when one is named. -1 when it
// could not start.
pid_t startGame(const std::filesystem::path& program, const std::filesystem::path& dataHome,
                const std::vector<std::string>& args, bool window, const std::vector<std::string>& extraEnv = {},
                int* output = nullptr, const std::filesystem::path& errorFile = {});

// Its exit status once it has ended; -1 when killed by a signal.
int waitFor(pid_t pid);

}  // namespace vh

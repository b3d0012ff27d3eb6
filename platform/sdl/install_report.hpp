#pragma once

#include <SDL.h>

#include <string>
#include <vector>

#include "platform/core/debug_log.hpp"
#include "platform/core/install_problem.hpp"

namespace vh {

// What the player is told when files the game ships are damaged: which
// files and what is wrong, at most a screenful, and what to do.
std::string damagedInstallMessage(const std::vector<InstallProblem>& problems);

// Whether a message box can be shown and closed: a real video driver runs,
// not SDL's dummy or offscreen one, where a box would wait for nobody.
bool canShowMessageBox();

// Says the game cannot start: every problem to the log, the message on
// stderr and, where there is a screen, in a message box (the window is
// hidden first, so the box does not sit behind an empty full-screen picture).
void reportDamagedInstall(const std::vector<InstallProblem>& problems, DebugLog log, SDL_Window* window);

}  // namespace vh

/*
 * Turns a list of install problems into one text for the player and sends it out: every problem
 * goes to the log first, then the shortened message to stderr, and last to a message box if a real
 * video driver runs. The box comes last because it blocks until closed.
 */
#include "platform/sdl/install_report.hpp"

#include <cstddef>
#include <iostream>
#include <string_view>

namespace vh {

namespace {

constexpr std::size_t kProblemsShown = 8;

// A parser's error may quote the damaged bytes; a message box wants text.
// The file's name is kept as it is.
std::string printable(const InstallProblem& p) {
  std::string out = p.file.string() + ": ";
  for (unsigned char c : p.what) out += (c < 0x20 || c >= 0x7f) ? '?' : static_cast<char>(c);
  return out;
}

}  // namespace

std::string damagedInstallMessage(const std::vector<InstallProblem>& problems) {
  std::string text = "Vardelhold cannot start: some of its files are damaged or missing.\n\n";
  for (std::size_t i = 0; i < problems.size() && i < kProblemsShown; ++i) {
    text += printable(problems[i]) + "\n";
  }
  // With 10 problems, 8 are listed and this line counts 2 more; with exactly 8 it is left out.
  if (problems.size() > kProblemsShown) {
    text += "... and " + std::to_string(problems.size() - kProblemsShown) + " more (see the log)\n";
  }
  text += "\nPlease install the game again.";
  return text;
}

bool canShowMessageBox() {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver == nullptr) return false;
  const std::string_view name = driver;
  return name != "dummy" && name != "offscreen";
}

void reportDamagedInstall(const std::vector<InstallProblem>& problems, DebugLog log, SDL_Window* window) {
  for (const InstallProblem& p : problems) log.write("damaged install: " + printable(p));
  const std::string message = damagedInstallMessage(problems);
  std::cerr << message << '\n';
  if (!canShowMessageBox()) return;
  if (window != nullptr) SDL_HideWindow(window);
  if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Vardelhold cannot start", message.c_str(), nullptr) != 0) {
    log.write(std::string("no message box: ") + SDL_GetError());
  }
}

}  // namespace vh

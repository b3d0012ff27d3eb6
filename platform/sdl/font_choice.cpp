/*
 * Picks the first font file that really draws text, and explains the failure when none does.
 * Candidate paths go in order through chooseFont, which tries each with fontFault and keeps the
 * reasons for those it rejects; textFontProblems then turns the resulting choice into problems to
 * report.
 */
#include "platform/sdl/font_choice.hpp"

#include <SDL_ttf.h>

#include <system_error>

#include "platform/sdl/surface_ink.hpp"

namespace vh {

std::optional<std::string> fontFault(const std::filesystem::path& file) {
  // A failed start returns before the TTF_Quit below, which must only match a start that
  // succeeded.
  if (TTF_Init() != 0) return std::string("the font library does not start: ") + TTF_GetError();
  std::optional<std::string> fault;
  TTF_Font* font = TTF_OpenFont(file.string().c_str(), 24);
  if (font == nullptr) {
    fault = std::string("does not open as a font: ") + TTF_GetError();
  } else {
    SDL_Surface* sample = TTF_RenderUTF8_Blended(font, "Vardelhold 1234", SDL_Color{255, 255, 255, 255});
    if (sample == nullptr) {
      fault = std::string("draws no text: ") + TTF_GetError();
    } else if (!hasInk(sample)) {
      // A font can open and render without an error and still leave no visible pixel, so the
      // sample itself is checked.
      fault = "draws no text: a sample came out blank";
    }
    if (sample != nullptr) SDL_FreeSurface(sample);
    TTF_CloseFont(font);
  }
  TTF_Quit();  // TTF_Init is counted: this only undoes the one above
  return fault;
}

FontChoice chooseFont(const std::vector<std::filesystem::path>& candidates, DebugLog log) {
  FontChoice choice;
  for (const std::filesystem::path& file : candidates) {
    std::error_code ec;
    // A missing file is passed over without a fault, as most candidates are just places to look;
    // the error code keeps a failed lookup from throwing.
    if (!std::filesystem::is_regular_file(file, ec)) continue;
    if (std::optional<std::string> fault = fontFault(file)) {
      log.write("font passed over: " + file.string() + " " + *fault);
      choice.faults.push_back({file, *fault});
      continue;
    }
    choice.file = file.string();
    break;
  }
  return choice;
}

std::vector<std::filesystem::path> textFontCandidates(const std::filesystem::path& assetDir, std::string_view file) {
  std::vector<std::filesystem::path> candidates;
  // The asset directory comes first, so a font placed there wins over the system's.
  for (const std::filesystem::path& dir : {assetDir / "fonts", std::filesystem::path("/usr/share/fonts/truetype/dejavu"),
                                           std::filesystem::path("/usr/share/fonts/dejavu"),
                                           std::filesystem::path("/usr/share/fonts/TTF"),
                                           std::filesystem::path("/usr/share/fonts/truetype"),
                                           std::filesystem::path("/usr/local/share/fonts")}) {
    candidates.push_back(dir / file);
  }
  return candidates;
}

std::vector<InstallProblem> textFontProblems(const FontChoice& choice, const std::filesystem::path& assetDir) {
  // Once a font is chosen, faults of the candidates before it are not reported.
  if (!choice.file.empty()) return {};
  if (!choice.faults.empty()) return choice.faults;
  return {{assetDir / "fonts", "no font to draw text with: DejaVu Sans is neither here nor among the system's fonts"}};
}

}  // namespace vh

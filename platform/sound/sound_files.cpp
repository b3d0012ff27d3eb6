/*
 * Renders the whole table in memory, then writes each sound's samples, without the separate tail,
 * as a WAV; the first failure throws and leaves the files already written in place.
 */
#include "platform/sound/sound_files.hpp"

#include <fstream>
#include <stdexcept>
#include <string>

#include "platform/sound/render.hpp"
#include "platform/sound/wav.hpp"

namespace vh::synth {

std::vector<std::filesystem::path> writeSoundFiles(const std::filesystem::path& dir) {
  std::filesystem::create_directories(dir);
  std::vector<std::filesystem::path> written;
  for (const RenderedSound& s : renderAll()) {
    const std::filesystem::path file = dir / (std::string(s.name) + ".wav");
    const std::vector<std::uint8_t> bytes = wavBytes(s.samples, kSampleRate);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Covers a failed open too, since writing to an unopened stream leaves it failed.
    if (!out) throw std::runtime_error("cannot write " + file.string());
    written.push_back(file);
  }
  return written;
}

}  // namespace vh::synth

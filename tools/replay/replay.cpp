/*
 * Plays a run frame by frame on a headless game and builds its transcript as text. Input comes
 * either from a source, whose records are stored in the run, or from the run itself; everything
 * after the queueing is the same for both. Two transcripts are then compared as whole strings, and
 * firstDifference() is there to explain a mismatch. Any change to the wording or order of the
 * output makes stored transcripts differ.
 */
#include "tools/replay/replay.hpp"

#include <array>
#include <cstdio>
#include <sstream>
#include <string_view>

namespace vh {

namespace {

constexpr std::int64_t kFingerprintEvery = 30;  // frames: once a second
constexpr std::array<std::string_view, 14> kStateFields = {
    "username", "character", "country", "play_country", "select", "score", "temp_score",
    "combo", "lives", "target_score", "arcade_target", "gplayed", "row_ID", "rand"};

// FNV-1a: a short, stable fingerprint of a screen, the same on every machine.
std::string fingerprint(std::string_view text) {
  std::uint64_t h = 14695981039346656037ull;
  // The unsigned type keeps bytes above 127 from being sign-extended, and the multiplication is
  // meant to wrap at 64 bits.
  for (const unsigned char c : text) {
    h ^= c;
    h *= 1099511628211ull;
  }
  // Sixteen hex digits and the terminating zero.
  char out[17];
  std::snprintf(out, sizeof out, "%016llx", static_cast<unsigned long long>(h));
  return out;
}

std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

}  // namespace

std::string playRun(RecordedRun& run, const std::filesystem::path& dataDir, const InputSource& source) {
  HeadlessGame driver(dataDir);
  driver.start();
  // Seeded after start(), so the run's draws begin from this seed whatever start() may have drawn.
  driver.random().seed(run.seed);
  if (source) run.inputs.clear();
  std::ostringstream out;
  std::size_t logged = 0, next = 0;
  const auto writeLog = [&](std::int64_t frame) {
    // logged is kept between calls, so each line is written once, under the frame that brought it.
    // Lines from start() come out as F0.
    for (; logged < driver.logLines().size(); ++logged) out << 'F' << frame << ' ' << driver.logLines()[logged] << '\n';
  };
  writeLog(0);
  for (std::int64_t frame = 1; frame <= run.frames; ++frame) {
    if (source) {
      for (InputRecord& r : source(driver, frame)) {
        // Queued before the move below, which gives the record's contents away.
        driver.platform().input.queue(r);
        run.inputs.push_back({frame, std::move(r)});
      }
    } else {
      for (; next < run.inputs.size() && run.inputs[next].frame == frame; ++next) {
        driver.platform().input.queue(run.inputs[next].record);
      }
    }
    // The input of a frame must be in the queue before that frame runs.
    driver.frames(1);
    writeLog(frame);
    // Falls on frames 30, 60, 90: a run of 100 frames gets three fingerprints.
    if (frame % kFingerprintEvery == 0) {
      out << 'F' << frame << " screen " << driver.game().sceneName() << ' ' << fingerprint(driver.dump()) << '\n';
    }
  }
  out << "end scene " << driver.game().sceneName() << '\n';
  for (std::string_view name : kStateFields) {
    out << "end state " << name << ' ' << driver.game().state().field(name).value_or("?") << '\n';
  }
  std::string error;
  out << "end arcade_hscores "
      << driver.query("SELECT username, score FROM arcade_hscores ORDER BY ID", &error).value_or("error " + error)
      << '\n';
  return out.str();
}

std::string firstDifference(const std::string& expected, const std::string& actual) {
  const auto a = lines(expected), b = lines(actual);
  for (std::size_t i = 0; i < std::max(a.size(), b.size()); ++i) {
    // A transcript that stops early shows "<end>" from there on, so a missing tail counts as a
    // difference.
    const std::string want = i < a.size() ? a[i] : "<end>", got = i < b.size() ? b[i] : "<end>";
    if (want != got) return "line " + std::to_string(i + 1) + ": expected \"" + want + "\", got \"" + got + "\"";
  }
  return "";
}

}  // namespace vh

// vardelhold-replay: records a run of arcade mode played by a bot, or plays a
// recorded run again and checks that it shows and says what it did.
//   vardelhold-replay record --seed S --bot-seed B --frames N RUN.json TRANSCRIPT.txt
//   vardelhold-replay check RUN.json TRANSCRIPT.txt
#include <charconv>
#include <iostream>
#include <string>
#include <vector>

#include "platform/core/temp_folder.hpp"
#include "tools/replay/arcade_bot.hpp"
#include "tools/replay/replay.hpp"

namespace {

constexpr const char* kUsage =
    "usage: vardelhold-replay record --seed S --bot-seed B --frames N RUN.json TRANSCRIPT.txt\n"
    "       vardelhold-replay check RUN.json TRANSCRIPT.txt\n";

// True only if the whole text is one unsigned number that fits: "12x" stops at the x and fails, as
// do an empty text, "-1" and a value too large. `out` may have been changed even then, as "12x"
// leaves 12 in it.
bool number(const std::string& text, std::uint64_t& out) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
  return error == std::errc{} && end == text.data() + text.size();
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (args.empty() || args[0] == "--help") {
    std::cerr << kUsage;
    return args.empty() ? 2 : 0;
  }
  vh::ScopedTempFolder data("vardelhold-replay");
  // Nine words: the command, three options each with its value, and two files. The options are
  // matched by position, so their order is fixed.
  if (args[0] == "record" && args.size() == 9) {
    std::uint64_t seed = 0, botSeed = 0, frames = 0;
    if (args[1] != "--seed" || !number(args[2], seed) || args[3] != "--bot-seed" || !number(args[4], botSeed) ||
        args[5] != "--frames" || !number(args[6], frames) || frames == 0) {
      std::cerr << kUsage;
      return 2;
    }
    vh::RecordedRun run{.seed = seed, .frames = static_cast<std::int64_t>(frames), .inputs = {}};
    // Each playing gets its own folder, so the second can't start from what the first one saved.
    std::filesystem::create_directories(data.path() / "recording");
    std::filesystem::create_directories(data.path() / "replay");
    vh::ArcadeBot bot(botSeed);
    // Given a source, playRun also fills run.inputs with what the bot did. The bot is captured by
    // reference because it keeps its state from frame to frame.
    const std::string transcript =
        vh::playRun(run, data.path() / "recording", [&bot](const vh::HeadlessGame& d, std::int64_t f) {
          return bot.next(d, f);
        });
    // What was recorded must play back the same, or it is no record at all.
    vh::RecordedRun again = run;
    // No source this time, so the inputs just recorded drive the game.
    const std::string replayed = vh::playRun(again, data.path() / "replay");
    if (replayed != transcript) {
      std::cerr << "the recorded run does not play back the same: " << vh::firstDifference(transcript, replayed)
                << '\n';
      return 1;
    }
    // Nothing is written until the playback has matched, so a failed recording leaves earlier
    // files as they were. If the run can't be written, the transcript isn't tried.
    if (!vh::writeTextFile(args[7], vh::toJson(run)) || !vh::writeTextFile(args[8], transcript)) {
      std::cerr << "cannot write " << args[7] << " or " << args[8] << '\n';
      return 1;
    }
    std::cout << "recorded " << run.inputs.size() << " input records over " << frames << " frames\n";
    return 0;
  }
  if (args[0] == "check" && args.size() == 3) {
    const auto runText = vh::readTextFile(args[1]);
    const auto expected = vh::readTextFile(args[2]);
    // Unusable files end with 2, here and after the parse below; 1 is kept for a run that played
    // differently.
    if (!runText || !expected) {
      std::cerr << "cannot read " << args[1] << " or " << args[2] << '\n';
      return 2;
    }
    std::string error;
    auto run = vh::runFromJson(*runText, &error);
    if (!run) {
      std::cerr << args[1] << ": " << error << '\n';
      return 2;
    }
    const std::string actual = vh::playRun(*run, data.path());
    // The transcripts must be equal to the byte; firstDifference only serves the message.
    if (actual != *expected) {
      std::cerr << "the run played differently from " << args[2] << ": " << vh::firstDifference(*expected, actual)
                << "\n(if the game was changed on purpose, record the run again: see the README)\n";
      return 1;
    }
    std::cout << "the run played as recorded (" << run->inputs.size() << " input records, " << run->frames
              << " frames)\n";
    return 0;
  }
  std::cerr << kUsage;
  return 2;
}

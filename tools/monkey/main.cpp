// vardelhold-monkey: random input against the headless game, checking its rules.
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "platform/core/temp_folder.hpp"
#include "tools/monkey/monkey.hpp"
#include "tools/monkey/monkey_args.hpp"

int main(int argc, char** argv) {
  // With argc at 0 both ends of the range are argv, so the list is empty; otherwise the program
  // name is skipped.
  const std::vector<std::string> words(argv + (argc > 0 ? 1 : 0), argv + argc);
  const vh::MonkeyArgs args = vh::parseMonkeyArgs(words);
  if (args.action == vh::MonkeyArgs::Action::Help) {
    std::cout << vh::kMonkeyUsage;
    return 0;
  }
  if (args.action == vh::MonkeyArgs::Action::Wrong) {
    std::cerr << "vardelhold-monkey: " << args.wrong << '\n' << vh::kMonkeyUsage;
    // Status 2 marks a command line that can't be used, apart from the 1 of a broken rule, so a
    // script can tell them apart.
    return 2;
  }
  const std::uint64_t seed = args.seed;
  const std::filesystem::path folder = vh::makeTempFolder("vardelhold-monkey");
  const auto started = std::chrono::steady_clock::now();
  const vh::MonkeyResult r = vh::runMonkey(seed, args.events, folder);
  const auto seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  // The error code keeps a failed cleanup from throwing before the result is printed. The folder
  // goes on failure too, so the printed seed is what is left to replay from.
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
  if (r.failure) {
    std::cout << "FAILED with --seed " << seed << " at " << *r.failure << '\n';
    return 1;
  }
  const vh::SaveLedger::Tally& t = r.saves;
  std::cout << r.events << " events, seed " << seed << ", " << r.scenesVisited << " scenes reached, " << t.made
            << " saved games made, " << t.progressed << " moved on, " << t.trashed << " trashed, " << t.recorded
            << " scores recorded, " << t.emptied << " tables emptied, " << seconds << " s: all rules held\n";
  return 0;
}

// vardelhold-monkey: random input against the headless game, checking its rules.
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

#include "platform/temp_folder.hpp"
#include "tools/monkey/monkey.hpp"

int main(int argc, char** argv) {
  std::uint64_t seed = 1;
  std::int64_t events = 10000;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string flag = argv[i];
    if (flag == "--seed") seed = std::stoull(argv[i + 1]);
    else if (flag == "--events") events = std::stoll(argv[i + 1]);
    else {
      std::cerr << "usage: vardelhold-monkey [--seed S] [--events N]\n";
      return 2;
    }
  }
  const std::filesystem::path folder = vh::makeTempFolder("vardelhold-monkey");
  const auto started = std::chrono::steady_clock::now();
  const vh::MonkeyResult r = vh::runMonkey(seed, events, folder);
  const auto seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
  if (r.failure) {
    std::cout << "FAILED with --seed " << seed << " at " << *r.failure << '\n';
    return 1;
  }
  std::cout << r.events << " events, seed " << seed << ", " << r.scenesVisited << " scenes reached, " << seconds
            << " s: all rules held\n";
  return 0;
}

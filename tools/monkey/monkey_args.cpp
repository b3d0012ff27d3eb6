/*
 * Turns the words of the command line into a MonkeyArgs, ending at the first help flag or mistake.
 * Flags not given keep their defaults, and a flag given twice keeps its last value.
 */
#include "tools/monkey/monkey_args.hpp"

#include <charconv>

namespace vh {

namespace {

// Succeeds only if the number takes up the whole text: "12x" and "" are refused, as are a number
// too large for T and "-1" for the unsigned seed.
template <typename T>
bool wholeNumber(const std::string& text, T& out) {
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size();
}

MonkeyArgs wrong(std::string why) {
  MonkeyArgs a;
  a.action = MonkeyArgs::Action::Wrong;
  a.wrong = std::move(why);
  return a;
}

}  // namespace

MonkeyArgs parseMonkeyArgs(std::span<const std::string> args) {
  MonkeyArgs a;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& flag = args[i];
    if (flag == "--help" || flag == "-h") {
      a.action = MonkeyArgs::Action::Help;
      return a;
    }
    if (flag != "--seed" && flag != "--events") return wrong("unknown argument \"" + flag + "\"");
    if (i + 1 == args.size()) return wrong(flag + " needs a value");
    // Takes the next word whatever it is, so "--seed --help" fails on the value "--help" and does
    // not show the help.
    const std::string& value = args[++i];
    const bool ok = flag == "--seed" ? wholeNumber(value, a.seed) : wholeNumber(value, a.events) && a.events >= 0;
    if (!ok) return wrong(flag + " needs a whole number, got \"" + value + "\"");
  }
  return a;
}

}  // namespace vh

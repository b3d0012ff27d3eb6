/*
 * Turns a recorded run into JSON text and back, and reads and writes whole text files. One table
 * of kind names serves both directions, so what toJson writes is what runFromJson looks up.
 * Writing leaves out the values a kind doesn't use, and reading gives them defaults. Reading also
 * checks the frame order and range, and refuses the whole run at the first bad input.
 */
#include "tools/replay/recorded_run.hpp"

#include <array>
#include <fstream>
#include <sstream>
#include <string_view>

#include <nlohmann/json.hpp>

namespace vh {

namespace {

using Kind = InputRecord::Kind;
// A new kind needs a row here and a larger array size. Without the row nameOf writes "?", which
// kindNamed doesn't know, so the written run is refused when read.
constexpr std::array<std::pair<Kind, std::string_view>, 9> kKinds = {{{Kind::Press, "press"},
                                                                     {Kind::Move, "move"},
                                                                     {Kind::Release, "release"},
                                                                     {Kind::Tap, "tap"},
                                                                     {Kind::Click, "click"},
                                                                     {Kind::Wheel, "wheel"},
                                                                     {Kind::Text, "text"},
                                                                     {Kind::Erase, "erase"},
                                                                     {Kind::Submit, "submit"}}};

std::string_view nameOf(Kind kind) {
  for (const auto& [k, name] : kKinds) {
    if (k == kind) return name;
  }
  return "?";
}

std::optional<Kind> kindNamed(std::string_view name) {
  for (const auto& [k, n] : kKinds) {
    if (n == name) return k;
  }
  return std::nullopt;
}

}  // namespace

// Records aimed at an object are not kept: a player's input is hit-tested
// where it lands, and object numbers are not part of what a run promises.
std::string toJson(const RecordedRun& run) {
  // Made an array from the start: a plain json value stays null when nothing is pushed, and a run
  // without inputs would then be refused for having no "inputs".
  nlohmann::json inputs = nlohmann::json::array();
  for (const RecordedRun::Timed& t : run.inputs) {
    nlohmann::json r = {{"frame", t.frame}, {"kind", nameOf(t.record.kind)}};
    if (t.record.kind == Kind::Text) {
      r["text"] = t.record.text;
    } else if (t.record.kind != Kind::Erase && t.record.kind != Kind::Submit) {
      r["x"] = t.record.x;
      r["y"] = t.record.y;
    }
    // Wheel also went through the branch above, so its record has x, y and steps.
    if (t.record.kind == Kind::Wheel) r["steps"] = t.record.steps;
    inputs.push_back(std::move(r));
  }
  const nlohmann::json j = {{"seed", run.seed}, {"frames", run.frames}, {"inputs", std::move(inputs)}};
  // One record a line: a change to a run reads as a short diff.
  std::string out = "{\"seed\": " + j["seed"].dump() + ", \"frames\": " + j["frames"].dump() + ", \"inputs\": [\n";
  // Each record but the last ends in a comma, as JSON allows none before the closing bracket.
  for (std::size_t i = 0; i < j["inputs"].size(); ++i) {
    out += "  " + j["inputs"][i].dump() + (i + 1 < j["inputs"].size() ? ",\n" : "\n");
  }
  return out + "]}\n";
}

std::optional<RecordedRun> runFromJson(const std::string& text, std::string* error) {
  // The false turns exceptions off: bad text gives a discarded value, tested below.
  const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  auto fail = [error](const std::string& why) -> std::optional<RecordedRun> {
    if (error) *error = why;
    return std::nullopt;
  };
  if (j.is_discarded() || !j.is_object()) return fail("not a JSON object");
  // The parser stores a whole number of 0 or more as unsigned, so a negative or fractional seed is
  // refused here.
  if (!j.contains("seed") || !j["seed"].is_number_unsigned()) return fail("no \"seed\"");
  if (!j.contains("frames") || !j["frames"].is_number_integer()) return fail("no \"frames\"");
  if (!j.contains("inputs") || !j["inputs"].is_array()) return fail("no \"inputs\"");
  RecordedRun run;
  run.seed = j["seed"].get<std::uint64_t>();
  run.frames = j["frames"].get<std::int64_t>();
  // Frames may repeat but not go back, so several inputs of one frame keep their file order. In a
  // run of 10 frames, inputs at 3, 3 and 2 fail with "input 3".
  std::int64_t last = 0;
  for (const nlohmann::json& r : j["inputs"]) {
    // Every earlier input has been added by now, so the size plus one is this one's number, from
    // 1.
    const std::string where = "input " + std::to_string(run.inputs.size() + 1);
    if (!r.is_object() || !r.contains("frame") || !r["frame"].is_number_integer() || !r.contains("kind") ||
        !r["kind"].is_string()) {
      return fail(where + ": needs \"frame\" and \"kind\"");
    }
    const auto kind = kindNamed(r["kind"].get<std::string>());
    if (!kind) return fail(where + ": unknown kind " + r["kind"].dump());
    RecordedRun::Timed t;
    t.frame = r["frame"].get<std::int64_t>();
    if (t.frame < last || t.frame < 1 || t.frame > run.frames) return fail(where + ": frame out of order or range");
    last = t.frame;
    t.record.kind = *kind;
    // A key left out takes its default, which is how a submit record without x and y is read.
    t.record.x = r.value("x", 0.0);
    t.record.y = r.value("y", 0.0);
    t.record.steps = r.value("steps", 0);
    t.record.text = r.value("text", std::string());
    run.inputs.push_back(std::move(t));
  }
  return run;
}

std::optional<std::string> readTextFile(const std::filesystem::path& file) {
  // Binary, so line ends stay as they are; transcripts are compared byte for byte.
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream s;
  s << in.rdbuf();
  // An empty file gives an empty string, not nullopt, which is kept for a file that can't be
  // opened.
  return s.str();
}

bool writeTextFile(const std::filesystem::path& file, const std::string& text) {
  std::ofstream out(file, std::ios::binary);
  out << text;
  // A file that would not open counts as failed too, as the write leaves its stream in error.
  return static_cast<bool>(out);
}

}  // namespace vh

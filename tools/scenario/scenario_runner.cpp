#include "tools/scenario/scenario_runner.hpp"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>

#include "platform/temp_folder.hpp"
#include "tools/scenario/scenario_script.hpp"

namespace vh {

namespace {

constexpr int kUntilLimit = 100000;

// Why a line did not pass: a failed check, or a line the runner can't use.
struct LineFailure {
  std::string message;
};

std::string inQuotes(const std::string& s) { return "\"" + s + "\""; }

const char* kCommands =
    "start, restart, seed, rand, frames, wait, tap, click, tapat, clickat, press, move, release, drag, type, "
    "expect, until, clearlog, echo, dump, shot, wheel";
const char* kChecks =
    "scene, label, visible, hidden, absent, count, pos, alpha, scalex, state, field, log, nolog, playing, "
    "stopped, silent, sound, sql";

class Run {
 public:
  Run(TestDriver& driver, const ScenarioOptions& options, std::ostream& out)
      : d_(driver), options_(options), out_(out) {}

  // Throws LineFailure.
  void line(const std::vector<std::string>& w) {
    const std::string& cmd = w[0];
    if (cmd == "start") {
      arity(w, 1, "start");
      d_.start();
    } else if (cmd == "restart") {
      arity(w, 1, "restart");
      needStarted();
      d_.restart();
    } else if (cmd == "seed") {
      arity(w, 2, "seed N");
      d_.random().seed(static_cast<std::uint64_t>(integer(w[1], "seed N")));
    } else if (cmd == "rand") {
      if (w.size() < 2) fail("rand needs values: rand V... (V*N for N copies) or rand clear");
      if (w.size() == 2 && w[1] == "clear") {
        d_.random().clearQueue();
        return;
      }
      for (std::size_t i = 1; i < w.size(); ++i) queueDraws(w[i]);
    } else if (cmd == "frames") {
      arity(w, 2, "frames N");
      needStarted();
      d_.frames(static_cast<int>(integer(w[1], "frames N")));
    } else if (cmd == "wait") {
      arity(w, 2, "wait MS");
      needStarted();
      d_.waitMs(integer(w[1], "wait MS"));
    } else if (cmd == "tap" || cmd == "click") {
      arity(w, 2, cmd + " TARGET");
      const DisplayObject& o = target(w[1]);
      cmd == "tap" ? d_.tap(o) : d_.click(o);
    } else if (cmd == "tapat" || cmd == "clickat") {
      arity(w, 3, cmd + " X Y");
      needStarted();
      const double x = number(w[1], cmd + " X Y"), y = number(w[2], cmd + " X Y");
      cmd == "tapat" ? d_.tapAt(x, y) : d_.clickAt(x, y);
    } else if (cmd == "press") {
      arity(w, 2, "press TARGET");
      d_.press(target(w[1]));
    } else if (cmd == "move") {
      arity(w, 3, "move X Y");
      needStarted();
      d_.move(number(w[1], "move X Y"), number(w[2], "move X Y"));
    } else if (cmd == "release") {
      arity(w, 1, "release");
      needStarted();
      d_.release();
    } else if (cmd == "drag") {
      arity(w, 4, "drag TARGET X Y");
      const DisplayObject& o = target(w[1]);
      d_.drag(o, number(w[2], "drag TARGET X Y"), number(w[3], "drag TARGET X Y"));
    } else if (cmd == "wheel") {
      arity(w, 3, "wheel TARGET STEPS");
      const DisplayObject& o = target(w[1]);
      const std::int64_t steps = integer(w[2], "wheel TARGET STEPS");
      if (steps == 0 || steps < -1000 || steps > 1000) fail("wheel STEPS must lie in -1000..1000 and not be 0");
      d_.wheel(o, static_cast<int>(steps));
    } else if (cmd == "type") {
      arity(w, 3, "type TARGET TEXT");
      const DisplayObject& o = target(w[1]);
      if (o.kind != ObjectKind::TextField) fail(w[1] + " is not a text field");
      d_.type(o, w[2]);
    } else if (cmd == "expect" || cmd == "until") {
      if (w.size() < 2) fail(cmd + " needs a check: " + kChecks);
      const std::vector<std::string> check(w.begin() + 1, w.end());
      if (cmd == "expect") {
        if (auto failure = evaluate(check)) fail(*failure);
      } else {
        needStarted();
        for (int i = 0;; ++i) {
          auto failure = evaluate(check);
          if (!failure) break;
          if (i >= kUntilLimit) fail(*failure + " (after " + std::to_string(kUntilLimit) + " frames)");
          d_.frames(1);
        }
      }
    } else if (cmd == "clearlog") {
      arity(w, 1, "clearlog");
      d_.clearLog();
    } else if (cmd == "echo") {
      for (std::size_t i = 1; i < w.size(); ++i) out_ << (i > 1 ? " " : "") << w[i];
      out_ << '\n';
    } else if (cmd == "dump") {
      arity(w, 1, "dump");
      needStarted();
      out_ << d_.dump() << '\n';
    } else if (cmd == "shot") {
      arity(w, 2, "shot FILE.png");
      needStarted();
      std::string error;
      if (!d_.shot(shotPath(w[1]), &error)) fail("shot " + w[1] + ": " + error);
    } else {
      fail("unknown command " + inQuotes(cmd) + "; the commands are " + kCommands);
    }
  }

 private:
  [[noreturn]] static void fail(const std::string& message) { throw LineFailure{message}; }

  // A relative shot lands in the output folder when one was given; missing
  // folders on the way are made, so a scenario never needs one made for it.
  std::filesystem::path shotPath(const std::filesystem::path& file) const {
    const std::filesystem::path path = file.is_relative() && options_.outDir ? *options_.outDir / file : file;
    std::error_code ec;
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    return path;
  }

  static void arity(const std::vector<std::string>& w, std::size_t n, const std::string& form) {
    if (w.size() != n) fail("wrong number of arguments; the form is: " + form);
  }

  void needStarted() const {
    if (!d_.started()) fail("the game has not been started; begin with start");
  }

  static std::int64_t integer(const std::string& s, const std::string& form) {
    std::int64_t v = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || p != s.data() + s.size()) fail(inQuotes(s) + " is not a whole number; the form is: " + form);
    return v;
  }

  static double number(const std::string& s, const std::string& form) {
    char* end = nullptr;
    const double v = std::strtod(s.c_str(), &end);
    if (s.empty() || end != s.c_str() + s.size() || !std::isfinite(v)) {
      fail(inQuotes(s) + " is not a number; the form is: " + form);
    }
    return v;
  }

  void queueDraws(const std::string& token) {
    const auto star = token.find('*');
    const std::string value = token.substr(0, star);
    const double v = number(value, "rand V... (V*N for N copies)");
    if (v < 0.0 || v >= 1.0) fail("a draw must lie in [0, 1), got " + value);
    std::int64_t copies = 1;
    if (star != std::string::npos) copies = integer(token.substr(star + 1), "rand V*N");
    if (copies < 0) fail("rand V*N needs N of 0 or more");
    for (std::int64_t i = 0; i < copies; ++i) d_.random().queue(v);
  }

  const DisplayObject& target(const std::string& name) const {
    needStarted();
    const DisplayObject* o = d_.find(name);
    if (o == nullptr) {
      fail("no target " + inQuotes(name) + " on screen in scene " + inQuotes(d_.game().sceneName()) +
           "; a target is an instance name, an asset class, or CLASS#K");
    }
    return *o;
  }

  static std::string fmt(double v) {
    std::ostringstream s;
    s << v;
    return s.str();
  }

  static void checkArity(const std::vector<std::string>& c, std::size_t n, const std::string& form) {
    if (c.size() != n) fail("wrong number of arguments; the form is: expect " + form);
  }

  // Returns what went wrong, or nothing when the check holds.
  std::optional<std::string> evaluate(const std::vector<std::string>& c) const {
    const std::string& what = c[0];
    if (what == "log" || what == "nolog") {
      checkArity(c, 2, what + " TEXT");
      bool found = false;
      for (const std::string& l : d_.logLines()) found = found || l == c[1];
      if (what == "log" && !found) return "expected log " + inQuotes(c[1]) + ", got no such line";
      if (what == "nolog" && found) return "expected no log " + inQuotes(c[1]) + ", got that line";
      return std::nullopt;
    }
    if (what == "playing" || what == "stopped") {
      checkArity(c, 2, what + " SOUND");
      const bool started = d_.sounds().startedSinceStop(c[1]);
      if (what == "playing" && !started) return "expected playing " + c[1] + ", got " + playingList();
      if (what == "stopped" && started) return "expected stopped " + c[1] + ", got " + playingList();
      return std::nullopt;
    }
    if (what == "silent") {
      checkArity(c, 1, "silent");
      if (!d_.sounds().playingSinceStop().empty()) return "expected silent, got " + playingList();
      return std::nullopt;
    }
    if (what == "sound") {
      checkArity(c, 4, "sound SOUND OFFSET LOOPS");
      const std::int64_t offset = integer(c[2], "expect sound SOUND OFFSET LOOPS");
      const std::int64_t loops = integer(c[3], "expect sound SOUND OFFSET LOOPS");
      const SoundEvent* e = d_.sounds().latestStart(c[1]);
      if (e == nullptr) return "expected sound " + c[1] + " " + c[2] + " " + c[3] + ", got never started";
      if (e->offsetMs != offset || e->loops != loops) {
        return "expected sound " + c[1] + " " + c[2] + " " + c[3] + ", got " + c[1] + " " +
               std::to_string(e->offsetMs) + " " + std::to_string(e->loops);
      }
      return std::nullopt;
    }
    if (what == "sql") {
      checkArity(c, 3, "sql QUERY RESULT");
      std::string error;
      auto rows = d_.query(c[1], &error);
      if (!rows) return "expected sql result " + inQuotes(c[2]) + ", got error " + inQuotes(error);
      if (*rows != c[2]) return "expected sql result " + inQuotes(c[2]) + ", got " + inQuotes(*rows);
      return std::nullopt;
    }

    needStarted();
    if (what == "scene") {
      checkArity(c, 2, "scene NAME");
      const std::string& now = d_.game().sceneName();
      if (now != c[1]) return "expected scene " + inQuotes(c[1]) + ", got " + inQuotes(now);
      return std::nullopt;
    }
    if (what == "state") {
      checkArity(c, 3, "state FIELD VALUE");
      auto v = d_.game().state().field(c[1]);
      if (!v) fail("no GameState field " + inQuotes(c[1]));
      if (*v != c[2]) return "expected state " + c[1] + " " + inQuotes(c[2]) + ", got " + inQuotes(*v);
      return std::nullopt;
    }
    if (what == "field") {
      checkArity(c, 3, "field NAME VALUE");
      const Scene* scene = d_.game().scene();
      auto v = scene ? scene->field(c[1]) : std::nullopt;
      if (!v) fail("scene " + inQuotes(d_.game().sceneName()) + " keeps no value " + inQuotes(c[1]));
      if (*v != c[2]) return "expected field " + c[1] + " " + inQuotes(c[2]) + ", got " + inQuotes(*v);
      return std::nullopt;
    }
    if (what == "count") {
      checkArity(c, 3, "count CLASS N");
      const auto n = static_cast<std::int64_t>(d_.platform().display.ofClass(c[1]).size());
      if (n != integer(c[2], "expect count CLASS N")) return "expected count " + c[1] + " " + c[2] + ", got " + std::to_string(n);
      return std::nullopt;
    }
    if (what == "absent") {
      checkArity(c, 2, "absent TARGET");
      if (d_.find(c[1]) != nullptr) return "expected absent " + c[1] + ", got it on screen";
      return std::nullopt;
    }
    if (what == "hidden") {
      checkArity(c, 2, "hidden TARGET");
      const DisplayObject* o = d_.find(c[1]);
      if (o != nullptr && o->visible) return "expected hidden " + c[1] + ", got visible";
      return std::nullopt;
    }
    if (what == "visible") {
      checkArity(c, 2, "visible TARGET");
      const DisplayObject* o = d_.find(c[1]);
      if (o == nullptr) return missing(c[1]);
      if (!o->visible) return "expected visible " + c[1] + ", got hidden";
      return std::nullopt;
    }
    if (what == "label") {
      checkArity(c, 3, "label TARGET TEXT");
      const DisplayObject* o = d_.find(c[1]);
      if (o == nullptr) return missing(c[1]);
      if (o->text != c[2]) return "expected label " + c[1] + " " + inQuotes(c[2]) + ", got " + inQuotes(o->text);
      return std::nullopt;
    }
    if (what == "pos") {
      checkArity(c, 4, "pos TARGET X Y");
      const DisplayObject* o = d_.find(c[1]);
      const double x = number(c[2], "expect pos TARGET X Y"), y = number(c[3], "expect pos TARGET X Y");
      if (o == nullptr) return missing(c[1]);
      if (std::abs(o->x - x) > 0.5 || std::abs(o->y - y) > 0.5) {
        return "expected pos " + c[1] + " " + c[2] + " " + c[3] + ", got " + fmt(o->x) + " " + fmt(o->y);
      }
      return std::nullopt;
    }
    if (what == "alpha" || what == "scalex") {
      checkArity(c, 3, what + " TARGET VALUE");
      const DisplayObject* o = d_.find(c[1]);
      const double want = number(c[2], "expect " + what + " TARGET VALUE");
      if (o == nullptr) return missing(c[1]);
      const double got = what == "alpha" ? o->alpha : o->scaleX;
      if (std::abs(got - want) > 0.001) return "expected " + what + " " + c[1] + " " + c[2] + ", got " + fmt(got);
      return std::nullopt;
    }
    fail("unknown check " + inQuotes(what) + "; the checks are " + kChecks);
  }

  std::string missing(const std::string& name) const {
    return "no target " + inQuotes(name) + " on screen in scene " + inQuotes(d_.game().sceneName()) +
           "; a target is an instance name, an asset class, or CLASS#K";
  }

  std::string playingList() const {
    std::string s;
    for (const SoundEvent& e : d_.sounds().playingSinceStop()) s += (s.empty() ? "" : ", ") + e.name;
    return s.empty() ? "nothing playing" : "playing " + s;
  }

  TestDriver& d_;
  const ScenarioOptions& options_;
  std::ostream& out_;
};


}  // namespace

bool runScenarioText(const std::string& fileName, const std::string& text, const ScenarioOptions& options,
                     std::ostream& out) {
  const bool temporary = !options.dataDir.has_value();
  const std::filesystem::path dir = temporary ? makeTempFolder("vardelhold-scenario") : *options.dataDir;
  bool passed = true;
  {
    TestDriver driver(dir, options.assetDir);
    driver.setShotWriter(options.shotWriter);
    Run run(driver, options, out);
    for (const ScenarioLine& l : parseScenario(text).lines) {
      try {
        if (l.malformed) throw LineFailure{"malformed line: " + *l.malformed};
        run.line(l.words);
      } catch (const LineFailure& f) {
        out << fileName << ':' << l.number << ": " << f.message << '\n';
        passed = false;
        break;
      }
    }
  }
  if (temporary) {
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  return passed;
}

bool runScenarioFile(const std::filesystem::path& file, const ScenarioOptions& options, std::ostream& out) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    out << file.string() << ":0: cannot read the file\n";
    return false;
  }
  std::ostringstream s;
  s << in.rdbuf();
  return runScenarioText(file.string(), s.str(), options, out);
}

constexpr const char* kUsage = "usage: vardelhold-scenario [--data DIR] [--out DIR] FILE...\n";

int scenarioMain(int argc, char** argv, TestDriver::ShotWriter shotWriter, std::ostream& out) {
  ScenarioOptions options;
  options.shotWriter = std::move(shotWriter);
  std::vector<std::filesystem::path> files;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--data") {
      if (i + 1 >= argc) {
        out << kUsage;
        return 2;
      }
      options.dataDir = argv[++i];
      std::filesystem::create_directories(*options.dataDir);
    } else if (arg == "--out") {
      if (i + 1 >= argc) {
        out << kUsage;
        return 2;
      }
      options.outDir = argv[++i];
    } else {
      files.emplace_back(arg);
    }
  }
  if (files.empty()) {
    out << kUsage;
    return 2;
  }
  int passed = 0, failed = 0;
  for (const auto& f : files) {
    if (runScenarioFile(f, options, out)) ++passed;
    else ++failed;
  }
  out << passed << " passed, " << failed << " failed\n";
  return failed > 0 ? 1 : 0;
}

}  // namespace vh

/*
 * Runs scenario scripts line by line against a headless game and stops each script at its first
 * failure. A line's first word picks a row of the command table, which holds the argument count,
 * the form quoted in messages and the code to run; expect and until go on to a second table, of
 * checks. An unusable line throws LineFailure, while a check that doesn't hold returns its
 * message, so that until can try again. runScenarioText catches the throw and prints it with the
 * line number, and scenarioMain turns the results into an exit status.
 */
#include "tools/scenario/scenario_runner.hpp"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>

#include "platform/core/temp_folder.hpp"
#include "tools/scenario/scenario_script.hpp"

namespace vh {

namespace {

// Ends an until whose check never holds. The check is tried before the first frame and after each
// one, so 100001 times over 100000 frames.
constexpr int kUntilLimit = 100000;

// Why a line did not pass: a failed check, or a line the runner can't use.
struct LineFailure {
  // Needs no file or line number; runScenarioText puts both in front.
  std::string message;
};

std::string inQuotes(const std::string& s) { return "\"" + s + "\""; }

using Words = std::vector<std::string>;

// Takes any list of rows with a name, so it serves both tables: "start, restart, seed, ...".
std::string joined(const auto& rows) {
  std::string s;
  for (const auto& r : rows) s += (s.empty() ? "" : ", ") + r.name;
  return s;
}

// Holds only references, so the driver, the options and the stream must outlive it. Whatever lasts
// from one line to the next is kept in the driver.
class Run {
 public:
  Run(HeadlessGame& driver, const ScenarioOptions& options, std::ostream& out)
      : d_(driver), options_(options), out_(out) {}

  // Throws LineFailure. Every command is tried the same way: its word
  // count, then whether the game runs, then its own arguments.
  void line(const Words& w) {
    // Relies on the line having at least one word.
    const Command* c = find(commands(), w[0]);
    if (c == nullptr) fail("unknown command " + inQuotes(w[0]) + "; the commands are " + joined(commands()));
    // For an open-ended command the count is a minimum: "rand" alone is 1 word of 2 and fails
    // here, while "rand 0.1 0.2" passes. Other commands need the exact count, tested next.
    if (c->orMore && w.size() < c->words) fail(c->name + " needs " + c->form);
    if (!c->orMore && w.size() != c->words) fail("wrong number of arguments; the form is: " + c->form);
    if (c->needsGame) needStarted();
    // The row goes along so that its code can quote the form in messages about arguments.
    c->run(*this, w, *c);
  }

 private:
  // A row of the command table. line() does the tests that all commands share, so a row's own code
  // can index its words without counting them again.
  struct Command {
    std::string name;
    std::string form;    // as the messages quote it: what is needed when `orMore`
    std::size_t words;   // the command's own word included
    bool orMore;         // `words` is the least
    bool needsGame;      // checked before any argument
    // A plain function pointer, so the table's lambdas can't capture anything and reach the runner
    // through their first argument.
    void (*run)(Run&, const Words&, const Command&);
  };
  // A row of the check table. Its test returns a mismatch, which until may wait out, but throws
  // for a line that no later frame could make usable.
  struct Check {
    std::string name;
    std::string form;   // after "expect "
    std::size_t words;  // the check's own word included
    bool needsGame;     // checked before the word count
    // What went wrong, or nothing when the check holds; throws for a line it can't use.
    std::optional<std::string> (*test)(const Run&, const Words&, const Check&);
  };

  // The pointer leads into a static table, so it stays good after the call. Null means no row has
  // that name.
  template <class Row>
  static const Row* find(const std::vector<Row>& rows, const std::string& name) {
    for (const Row& r : rows) {
      if (r.name == name) return &r;
    }
    return nullptr;
  }

  // In the order the messages list them.
  static const std::vector<Command>& commands() {
    // Built on the first call and kept. The expect and until rows call checks() while this table
    // is still being built, so building checks() must not call commands() in turn.
    static const std::vector<Command> rows{
        {"start", "start", 1, false, false, [](Run& r, const Words&, const Command&) { r.d_.start(); }},
        {"restart", "restart", 1, false, true, [](Run& r, const Words&, const Command&) { r.d_.restart(); }},
        {"seed", "seed N", 2, false, false,
         [](Run& r, const Words& w, const Command& c) {
           // Read as signed, then converted: "seed -1" gives 18446744073709551615.
           r.d_.random().seed(static_cast<std::uint64_t>(integer(w[1], c.form)));
         }},
        {"rand", "values: rand V... (V*N for N copies) or rand clear", 2, true, false,
         [](Run& r, const Words& w, const Command&) {
           // "clear" counts only as the sole argument; in "rand clear 0.5" it is read as a number
           // and fails.
           if (w.size() == 2 && w[1] == "clear") {
             r.d_.random().clearQueue();
             return;
           }
           // Tokens are queued one by one, so those before a bad one are already in the queue when
           // the line fails.
           for (std::size_t i = 1; i < w.size(); ++i) r.queueDraws(w[i]);
         }},
        {"frames", "frames N", 2, false, true,
         [](Run& r, const Words& w, const Command& c) { r.d_.frames(static_cast<int>(integer(w[1], c.form))); }},
        {"wait", "wait MS", 2, false, true,
         [](Run& r, const Words& w, const Command& c) {
           // Read before the pause test, so a malformed number is reported even while the game is
           // paused.
           const std::int64_t ms = integer(w[1], c.form);
           if (r.d_.paused()) fail("the game is paused: its clock stands still until resume");
           r.d_.waitMs(ms);
         }},
        {"tap", "tap TARGET", 2, false, true,
         [](Run& r, const Words& w, const Command&) { r.d_.tap(r.target(w[1])); }},
        {"click", "click TARGET", 2, false, true,
         [](Run& r, const Words& w, const Command&) { r.d_.click(r.target(w[1])); }},
        {"tapat", "tapat X Y", 3, false, true,
         [](Run& r, const Words& w, const Command& c) {
           const double x = number(w[1], c.form), y = number(w[2], c.form);
           r.d_.tapAt(x, y);
         }},
        {"clickat", "clickat X Y", 3, false, true,
         [](Run& r, const Words& w, const Command& c) {
           const double x = number(w[1], c.form), y = number(w[2], c.form);
           r.d_.clickAt(x, y);
         }},
        {"press", "press TARGET", 2, false, true,
         [](Run& r, const Words& w, const Command&) { r.d_.press(r.target(w[1])); }},
        {"pressat", "pressat X Y", 3, false, true,
         [](Run& r, const Words& w, const Command& c) {
           const double x = number(w[1], c.form), y = number(w[2], c.form);
           r.d_.pressAt(x, y);
         }},
        // Y is read before X: with both wrong, the message has always named Y.
        {"move", "move X Y", 3, false, true,
         [](Run& r, const Words& w, const Command& c) {
           const double y = number(w[2], c.form), x = number(w[1], c.form);
           r.d_.move(x, y);
         }},
        {"release", "release", 1, false, true, [](Run& r, const Words&, const Command&) { r.d_.release(); }},
        {"drag", "drag TARGET X Y", 4, false, true,
         [](Run& r, const Words& w, const Command& c) {
           const DisplayObject& o = r.target(w[1]);
           // Y before X, as in move, but after the target: a missing target is reported ahead of a
           // bad number.
           const double y = number(w[3], c.form), x = number(w[2], c.form);
           r.d_.drag(o, x, y);
         }},
        {"type", "type TARGET TEXT", 3, false, true,
         [](Run& r, const Words& w, const Command&) {
           const DisplayObject& o = r.target(w[1]);
           if (o.kind != ObjectKind::TextField) fail(w[1] + " is not a text field");
           r.d_.type(o, w[2]);
         }},
        {"expect", "a check: " + joined(checks()), 2, true, false,
         [](Run& r, const Words& w, const Command&) {
           // Drops the word "expect", so the check's name comes first. The minimum of two words
           // makes sure there is one.
           if (auto failure = r.evaluate(Words(w.begin() + 1, w.end()))) fail(*failure);
         }},
        {"until", "a check: " + joined(checks()), 2, true, true,
         [](Run& r, const Words& w, const Command&) {
           const Words check(w.begin() + 1, w.end());
           // The check comes before the frame, so one that holds already uses no game time.
           for (int i = 0;; ++i) {
             auto failure = r.evaluate(check);
             if (!failure) break;
             // Tested after the evaluation, so the message tells what was wrong on the last try.
             if (i >= kUntilLimit) fail(*failure + " (after " + std::to_string(kUntilLimit) + " frames)");
             r.d_.frames(1);
           }
         }},
        {"clearlog", "clearlog", 1, false, false, [](Run& r, const Words&, const Command&) { r.d_.clearLog(); }},
        {"echo", "TEXT", 1, true, false,
         [](Run& r, const Words& w, const Command&) {
           // A bare "echo" is allowed and prints an empty line; otherwise the words are joined by
           // single spaces.
           for (std::size_t i = 1; i < w.size(); ++i) r.out_ << (i > 1 ? " " : "") << w[i];
           r.out_ << '\n';
         }},
        {"dump", "dump", 1, false, true, [](Run& r, const Words&, const Command&) { r.out_ << r.d_.dump() << '\n'; }},
        {"shot", "shot FILE.png", 2, false, true,
         [](Run& r, const Words& w, const Command&) {
           std::string error;
           if (!r.d_.shot(r.shotPath(w[1]), &error)) fail("shot " + w[1] + ": " + error);
         }},
        {"screen", "screen W H", 3, false, false,
         [](Run& r, const Words& w, const Command& c) {
           const std::int64_t width = integer(w[1], c.form), height = integer(w[2], c.form);
           // Tested while still 64 bits wide, so the narrowing to int below can't change a value.
           if (width < 16 || width > 8192 || height < 16 || height > 8192) fail("screen W H must each lie in 16..8192");
           r.d_.setScreen({static_cast<int>(width), static_cast<int>(height)});
         }},
        {"wheel", "wheel TARGET STEPS", 3, false, true,
         [](Run& r, const Words& w, const Command& c) {
           const DisplayObject& o = r.target(w[1]);
           const std::int64_t steps = integer(w[2], c.form);
           if (steps == 0 || steps < -1000 || steps > 1000) fail("wheel STEPS must lie in -1000..1000 and not be 0");
           r.d_.wheel(o, static_cast<int>(steps));
         }},
        {"pause", "pause", 1, false, true,
         [](Run& r, const Words&, const Command&) {
           // Asked first, so that a refusal by pause() below can be reported as having nothing to
           // pause.
           if (r.d_.paused()) fail("the game is paused already");
           if (!r.d_.pause()) fail("nothing to pause: no stage or fight is in play in scene " +
                                   inQuotes(r.d_.game().sceneName()));
         }},
        {"resume", "resume", 1, false, true,
         [](Run& r, const Words&, const Command&) {
           if (!r.d_.resume()) fail("the game is not paused");
         }},
    };
    return rows;
  }

  // In the order the messages list them.
  static const std::vector<Check>& checks() {
    // Most rows spell out the return type because a lambda returning both a string and
    // std::nullopt can't have it deduced. Rows that only pass on a helper's result need none.
    static const std::vector<Check> rows{
        {"scene", "scene NAME", 2, true,
         [](const Run& r, const Words& c, const Check&) -> std::optional<std::string> {
           const std::string& now = r.d_.game().sceneName();
           if (now != c[1]) return "expected scene " + inQuotes(c[1]) + ", got " + inQuotes(now);
           return std::nullopt;
         }},
        {"label", "label TARGET TEXT", 3, true,
         [](const Run& r, const Words& c, const Check&) -> std::optional<std::string> {
           const DisplayObject* o = r.d_.find(c[1]);
           if (o == nullptr) return r.missing(c[1]);
           if (o->text != c[2]) return "expected label " + c[1] + " " + inQuotes(c[2]) + ", got " + inQuotes(o->text);
           return std::nullopt;
         }},
        {"visible", "visible TARGET", 2, true,
         [](const Run& r, const Words& c, const Check&) -> std::optional<std::string> {
           const DisplayObject* o = r.d_.find(c[1]);
           if (o == nullptr) return r.missing(c[1]);
           if (!o->visible) return "expected visible " + c[1] + ", got hidden";
           return std::nullopt;
         }},
        {"hidden", "hidden TARGET", 2, true,
         [](const Run& r, const Words& c, const Check&) -> std::optional<std::string> {
           const DisplayObject* o = r.d_.find(c[1]);
           // A target that isn't found counts as hidden too, whereas visible fails for it.
           if (o != nullptr && o->visible) return "expected hidden " + c[1] + ", got visible";
           return std::nullopt;
         }},
        {"absent", "absent TARGET", 2, true,
         [](const Run& r, const Words& c, const Check&) -> std::optional<std::string> {
           // Stricter than hidden: an object that is still found fails here even when it is
           // invisible.
           if (r.d_.find(c[1]) != nullptr) return "expected absent " + c[1] + ", got it on screen";
           return std::nullopt;
         }},
        {"count", "count CLASS N", 3, true,
         [](const Run& r, const Words& c, const Check& k) -> std::optional<std::string> {
           const auto n = static_cast<std::int64_t>(r.d_.platform().display.ofClass(c[1]).size());
           if (n != integer(c[2], "expect " + k.form)) {
             return "expected count " + c[1] + " " + c[2] + ", got " + std::to_string(n);
           }
           return std::nullopt;
         }},
        {"pos", "pos TARGET X Y", 4, true,
         [](const Run& r, const Words& c, const Check& k) -> std::optional<std::string> {
           const DisplayObject* o = r.d_.find(c[1]);
           // Read before the target is tested, so a malformed number throws at once; otherwise an
           // until would first wait for the target to appear.
           const double x = number(c[2], "expect " + k.form), y = number(c[3], "expect " + k.form);
           if (o == nullptr) return r.missing(c[1]);
           // Half a unit either way passes: against an X of 100, 100.5 holds and 100.6 fails.
           if (std::abs(o->x - x) > 0.5 || std::abs(o->y - y) > 0.5) {
             return "expected pos " + c[1] + " " + c[2] + " " + c[3] + ", got " + fmt(o->x) + " " + fmt(o->y);
           }
           return std::nullopt;
         }},
        {"alpha", "alpha TARGET VALUE", 3, true,
         [](const Run& r, const Words& c, const Check& k) { return r.near(c, k, &DisplayObject::alpha); }},
        {"scalex", "scalex TARGET VALUE", 3, true,
         [](const Run& r, const Words& c, const Check& k) { return r.near(c, k, &DisplayObject::scaleX); }},
        {"state", "state FIELD VALUE", 3, true,
         [](const Run& r, const Words& c, const Check&) -> std::optional<std::string> {
           auto v = r.d_.game().state().field(c[1]);
           // An unknown field throws instead of returning a mismatch, so until doesn't spend its
           // frames on a misspelt name. Known values are compared as text, so "3" and "03" differ.
           if (!v) fail("no GameState field " + inQuotes(c[1]));
           if (*v != c[2]) return "expected state " + c[1] + " " + inQuotes(c[2]) + ", got " + inQuotes(*v);
           return std::nullopt;
         }},
        {"field", "field NAME VALUE", 3, true,
         [](const Run& r, const Words& c, const Check&) -> std::optional<std::string> {
           const Scene* scene = r.d_.game().scene();
           // Having no scene object is treated like a scene without that value.
           auto v = scene ? scene->field(c[1]) : std::nullopt;
           if (!v) fail("scene " + inQuotes(r.d_.game().sceneName()) + " keeps no value " + inQuotes(c[1]));
           if (*v != c[2]) return "expected field " + c[1] + " " + inQuotes(c[2]) + ", got " + inQuotes(*v);
           return std::nullopt;
         }},
        {"log", "log TEXT", 2, false,
         [](const Run& r, const Words& c, const Check&) -> std::optional<std::string> {
           if (!r.logged(c[1])) return "expected log " + inQuotes(c[1]) + ", got no such line";
           return std::nullopt;
         }},
        {"nolog", "nolog TEXT", 2, false,
         [](const Run& r, const Words& c, const Check&) -> std::optional<std::string> {
           if (r.logged(c[1])) return "expected no log " + inQuotes(c[1]) + ", got that line";
           return std::nullopt;
         }},
        {"playing", "playing SOUND", 2, false,
         [](const Run& r, const Words& c, const Check&) -> std::optional<std::string> {
           if (!r.d_.sounds().startedSinceStop(c[1])) return "expected playing " + c[1] + ", got " + r.playingList();
           return std::nullopt;
         }},
        {"stopped", "stopped SOUND", 2, false,
         [](const Run& r, const Words& c, const Check&) -> std::optional<std::string> {
           if (r.d_.sounds().startedSinceStop(c[1])) return "expected stopped " + c[1] + ", got " + r.playingList();
           return std::nullopt;
         }},
        {"silent", "silent", 1, false,
         [](const Run& r, const Words&, const Check&) -> std::optional<std::string> {
           if (!r.d_.sounds().playingSinceStop().empty()) return "expected silent, got " + r.playingList();
           return std::nullopt;
         }},
        {"sound", "sound SOUND OFFSET LOOPS", 4, false,
         [](const Run& r, const Words& c, const Check& k) -> std::optional<std::string> {
           const std::int64_t offset = integer(c[2], "expect " + k.form);
           const std::int64_t loops = integer(c[3], "expect " + k.form);
           const SoundEvent* e = r.d_.sounds().latestStart(c[1]);
           // No start on record is a mismatch, not an error, so until can wait for the sound to
           // begin.
           if (e == nullptr) return "expected sound " + c[1] + " " + c[2] + " " + c[3] + ", got never started";
           if (e->offsetMs != offset || e->loops != loops) {
             return "expected sound " + c[1] + " " + c[2] + " " + c[3] + ", got " + c[1] + " " +
                    std::to_string(e->offsetMs) + " " + std::to_string(e->loops);
           }
           return std::nullopt;
         }},
        {"paused", "paused yes|no", 2, true,
         [](const Run& r, const Words& c, const Check& k) { return r.yesNo(c, k, r.d_.paused()); }},
        {"pausable", "pausable yes|no", 2, true,
         [](const Run& r, const Words& c, const Check& k) {
           return r.yesNo(c, k, r.d_.platform().pause.pausableNow());
         }},
        {"sql", "sql QUERY RESULT", 3, false,
         [](const Run& r, const Words& c, const Check&) -> std::optional<std::string> {
           std::string error;
           auto result = r.d_.query(c[1], &error);
           // A failed query is returned as a mismatch, so under until it is tried again on the
           // next frame.
           if (!result) return "expected sql result " + inQuotes(c[2]) + ", got error " + inQuotes(error);
           if (*result != c[2]) return "expected sql result " + inQuotes(c[2]) + ", got " + inQuotes(*result);
           return std::nullopt;
         }},
    };
    return rows;
  }

  // What went wrong, or nothing when the check holds. A check of the game
  // asks for a started game before its word count; an unknown one too.
  std::optional<std::string> evaluate(const Words& c) const {
    // Takes the check's words without expect or until, and there must be at least one.
    const Check* k = find(checks(), c[0]);
    if (k == nullptr || k->needsGame) needStarted();
    if (k == nullptr) fail("unknown check " + inQuotes(c[0]) + "; the checks are " + joined(checks()));
    // Checks have no open-ended form, so the count must match exactly and the tests can index
    // their words freely.
    if (c.size() != k->words) fail("wrong number of arguments; the form is: expect " + k->form);
    return k->test(*this, c, *k);
  }

  // Marked noreturn because callers go on as if the tested condition holds: target() dereferences
  // its pointer right after the null test.
  [[noreturn]] static void fail(const std::string& message) { throw LineFailure{message}; }

  // A relative shot lands in the output folder when one was given; missing
  // folders on the way are made, so a scenario never needs one made for it.
  std::filesystem::path shotPath(const std::filesystem::path& file) const {
    // With the output folder "out", "a/b.png" becomes "out/a/b.png" and "out/a" is made. An
    // absolute path is used as given.
    const std::filesystem::path path = file.is_relative() && options_.outDir ? *options_.outDir / file : file;
    std::error_code ec;
    // A bare file name has no parent and needs no folder. An error in making one is not reported
    // from here.
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    return path;
  }

  void needStarted() const {
    if (!d_.started()) fail("the game has not been started; begin with start");
  }

  static std::int64_t integer(const std::string& s, const std::string& form) {
    std::int64_t v = 0;
    // from_chars takes a minus sign but no plus and no leading space. The end must be reached, so
    // "12x" fails, as does a value beyond 64 bits.
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || p != s.data() + s.size()) fail(inQuotes(s) + " is not a whole number; the form is: " + form);
    return v;
  }

  static double number(const std::string& s, const std::string& form) {
    char* end = nullptr;
    const double v = std::strtod(s.c_str(), &end);
    // An empty text needs its own test: strtod reads nothing and stops at the start, which is also
    // the end, so it would pass as 0. The finite test refuses "inf", "nan" and values that
    // overflow.
    if (s.empty() || end != s.c_str() + s.size() || !std::isfinite(v)) {
      fail(inQuotes(s) + " is not a number; the form is: " + form);
    }
    return v;
  }

  // One token of rand: "0.25*3" splits at the star into the value 0.25 and the count 3, and queues
  // it three times. Without a star the whole token is the value, queued once.
  void queueDraws(const std::string& token) {
    const auto star = token.find('*');
    const std::string value = token.substr(0, star);
    const double v = number(value, "rand V... (V*N for N copies)");
    // 0 is allowed and 1 is not.
    if (v < 0.0 || v >= 1.0) fail("a draw must lie in [0, 1), got " + value);
    std::int64_t copies = 1;
    if (star != std::string::npos) copies = integer(token.substr(star + 1), "rand V*N");
    // A count of 0 passes and queues nothing.
    if (copies < 0) fail("rand V*N needs N of 0 or more");
    for (std::int64_t i = 0; i < copies; ++i) d_.random().queue(v);
  }

  // For commands, which can't go on without their object, so a missing one throws. Checks call
  // find() themselves and return missing() as a mismatch, which until can wait out.
  const DisplayObject& target(const std::string& name) const {
    needStarted();
    const DisplayObject* o = d_.find(name);
    if (o == nullptr) fail(missing(name));
    return *o;
  }

  static std::string fmt(double v) {
    std::ostringstream s;
    // A stream drops trailing zeros, so 0.5 prints as "0.5" where std::to_string gives "0.500000".
    s << v;
    return s.str();
  }

  // alpha and scalex: the target's value within 0.001.
  std::optional<std::string> near(const Words& c, const Check& k, double DisplayObject::*value) const {
    const DisplayObject* o = d_.find(c[1]);
    // Comes before the null test for the same reason as in pos: a bad number must throw, not wait
    // for the target.
    const double want = number(c[2], "expect " + k.form);
    if (o == nullptr) return missing(c[1]);
    const double got = o->*value;
    // Against 0.5, a value of 0.5004 holds and 0.502 fails.
    if (std::abs(got - want) > 0.001) return "expected " + k.name + " " + c[1] + " " + c[2] + ", got " + fmt(got);
    return std::nullopt;
  }

  // paused and pausable: yes or no.
  static std::optional<std::string> yesNo(const Words& c, const Check& k, bool now) {
    // Another word throws, since no change in the game could make it match.
    if (c[1] != "yes" && c[1] != "no") fail(inQuotes(c[1]) + " is not yes or no; the form is: expect " + k.form);
    const std::string got = now ? "yes" : "no";
    if (c[1] != got) return "expected " + k.name + " " + c[1] + ", got " + got;
    return std::nullopt;
  }

  // Compares whole lines, so part of a line doesn't match.
  bool logged(const std::string& line) const {
    bool found = false;
    for (const std::string& l : d_.logLines()) found = found || l == line;
    return found;
  }

  // Only builds the text, so that checks can return it and target() can throw it.
  std::string missing(const std::string& name) const {
    return "no target " + inQuotes(name) + " on screen in scene " + inQuotes(d_.game().sceneName()) +
           "; a target is an instance name, an asset class, or CLASS#K";
  }

  // Worded to follow "got " in a message, with a phrase of its own for an empty list.
  std::string playingList() const {
    std::string s;
    for (const SoundEvent& e : d_.sounds().playingSinceStop()) s += (s.empty() ? "" : ", ") + e.name;
    return s.empty() ? "nothing playing" : "playing " + s;
  }

  HeadlessGame& d_;
  const ScenarioOptions& options_;
  std::ostream& out_;
};


}  // namespace

bool runScenarioText(const std::string& fileName, const std::string& text, const ScenarioOptions& options,
                     std::ostream& out) {
  // A folder given by the caller is kept and reused; without one, each script gets a fresh folder
  // that is removed at the end.
  const bool temporary = !options.dataDir.has_value();
  const std::filesystem::path dir = temporary ? makeTempFolder("vardelhold-scenario") : *options.dataDir;
  bool passed = true;
  {
    // The block ends the driver's life before the folder is removed, so the game no longer uses
    // the files by then.
    HeadlessGame driver(dir, options.assetDir);
    driver.setShotWriter(options.shotWriter);
    Run run(driver, options, out);
    for (const ScenarioLine& l : parseScenario(text).lines) {
      try {
        // A malformed line is reported only when its turn comes, after the lines before it have
        // run. Throwing here sends it through the same handler as other failures.
        if (l.malformed) throw LineFailure{"malformed line: " + *l.malformed};
        run.line(l.words);
      } catch (const LineFailure& f) {
        out << fileName << ':' << l.number << ": " << f.message << '\n';
        passed = false;
        // Later lines build on the state this one should have left, so they are not tried.
        break;
      }
    }
  }
  if (temporary) {
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  // A script without lines passes.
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

int scenarioMain(int argc, char** argv, HeadlessGame::ShotWriter shotWriter, std::ostream& out) {
  ScenarioOptions options;
  options.shotWriter = std::move(shotWriter);
  std::vector<std::filesystem::path> files;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--data") {
      // Tested before the index moves on, so an option at the end of the command line gives the
      // usage text instead of reading past the last word.
      if (i + 1 >= argc) {
        out << kUsage;
        return 2;
      }
      options.dataDir = argv[++i];
      // The data folder is made at once, while the output folder waits until shotPath() needs it.
      // All files share the data folder, so a later scenario finds what an earlier one saved.
      std::filesystem::create_directories(*options.dataDir);
    } else if (arg == "--out") {
      if (i + 1 >= argc) {
        out << kUsage;
        return 2;
      }
      options.outDir = argv[++i];
    } else {
      // Every other word is a scenario file. None runs until all words are read, so an option
      // applies to the files before it too.
      files.emplace_back(arg);
    }
  }
  if (files.empty()) {
    out << kUsage;
    return 2;
  }
  int passed = 0, failed = 0;
  for (const auto& f : files) {
    // A failed scenario doesn't stop the rest, and a file that can't be read counts as failed.
    if (runScenarioFile(f, options, out)) ++passed;
    else ++failed;
  }
  out << passed << " passed, " << failed << " failed\n";
  // 1 if a scenario failed and 0 if all passed; the 2 above is for a wrong command line.
  return failed > 0 ? 1 : 0;
}

}  // namespace vh

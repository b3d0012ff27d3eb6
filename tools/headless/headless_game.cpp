/*
 * Runs the game without a window, one call at a time: the caller steps frames, sends input records
 * and reads the display list, the state or the database. The platform, the presenter and the game
 * are rebuilt by restart(), while the sound, device and log objects live on and are tied to each
 * new platform's clock. start() has to come before frames() or waitMs(), which use the game
 * unchecked. Input goes through deliver(), except typed text, which is set on the field directly.
 */
#include "tools/headless/headless_game.hpp"

#include <nlohmann/json.hpp>

#include "platform/look/presenter.hpp"
#include "platform/core/sql_database.hpp"

namespace vh {

HeadlessGame::HeadlessGame(std::filesystem::path dataDir, std::filesystem::path assetDir)
    : dataDir_(std::move(dataDir)), assetDir_(std::move(assetDir)) {
  // The game itself waits for start(), so a caller can queue random draws before it exists.
  makePlatform(RandomSource{});
}

HeadlessGame::~HeadlessGame() {
  // The game and the presenter were built on *platform_, so both go before it.
  game_.reset();
  presenter_.reset();
  platform_.reset();
}

void HeadlessGame::makePlatform(const RandomSource& random) {
  platform_ = std::make_unique<Platform>(sound_, device_, &log_, dataDir_);
  // Replaces the new platform's source with the caller's: a new one at construction, the
  // carried-over one at a restart.
  platform_->random = random;
  sound_.setClock(&platform_->clock);
  device_.setClock(&platform_->clock);
  // The sound object outlives the platform, so sounds held when a paused game is restarted would
  // otherwise stay held.
  sound_.resumeAll();
  // The real game's loop, for its halt path (the sounds hold) and its
  // pictures; the frames are stepped here, by the caller.
  host_.platform = platform_.get();
  // The lambda looks up game_ only when it is called, so the presenter can be built before the
  // game.
  presenter_ = std::make_unique<Presenter>(*platform_, host_, [this] { game_->frame(); });
}

void HeadlessGame::deliver(const InputRecord& r) {
  platform_->offerNow(r);
  settle();
}

void HeadlessGame::start() {
  if (game_) return;
  game_ = std::make_unique<Game>(*platform_, assetDir_);
  game_->start();
  settle();
}

void HeadlessGame::restart() {
  // A copy, taken while the old platform still exists, so the draws go on across the restart
  // instead of beginning anew.
  const RandomSource random = platform_->random;
  // Both clocks point into the platform that makePlatform() is about to replace, so they are
  // detached first and set again there.
  sound_.setClock(nullptr);
  device_.setClock(nullptr);
  game_.reset();
  sound_.stopAll();  // the platform ends the game: nothing plays on
  // makePlatform() replaces platform_ before presenter_, so the old presenter must be gone by then
  // or it would refer to a destroyed platform.
  presenter_.reset();
  makePlatform(random);
  start();
}

void HeadlessGame::frames(int count) {
  if (platform_->pause.halted()) return;
  for (int i = 0; i < count; ++i) game_->frame();
}

void HeadlessGame::waitMs(std::int64_t ms) {
  // With the clock standing still, the loop below would not end.
  if (platform_->pause.halted()) return;
  // Whole frames only, so the wait can overshoot: 29 frames reach 966 ms, and waiting 970 from
  // zero takes a 30th.
  const std::int64_t until = platform_->nowMs() + ms;
  while (platform_->nowMs() < until) game_->frame();
}

const DisplayObject* HeadlessGame::find(const std::string& target) const {
  const DisplayList& d = platform_->display;
  // The full string is tried as a name and as a class before any '#' is split off, so a name that
  // contains '#' is still found.
  if (const DisplayObject* o = d.findByName(target)) return o;
  const auto sameClass = d.ofClass(target);
  // The list is in the order added, so the last one is the topmost.
  if (!sameClass.empty()) return sameClass.back();
  const auto hash = target.rfind('#');
  if (hash == std::string::npos || hash == 0 || hash + 1 == target.size()) return nullptr;
  std::size_t k = 0;
  for (std::size_t i = hash + 1; i < target.size(); ++i) {
    if (target[i] < '0' || target[i] > '9') return nullptr;
    // Builds K digit by digit: "#12" gives 1, then 1 * 10 + 2 = 12.
    k = k * 10 + static_cast<std::size_t>(target[i] - '0');
  }
  const auto ofClass = d.ofClass(target.substr(0, hash));
  // K counts from 1, so #0 finds nothing, nor does a K beyond the number of sprites.
  if (k == 0 || k > ofClass.size()) return nullptr;
  return ofClass[k - 1];
}

void HeadlessGame::tap(const DisplayObject& o) {
  // Names the object by id and gives no position, while tapAt() gives a position and no target.
  deliver(InputRecord{.kind = InputRecord::Kind::Tap, .target = o.id});
}

void HeadlessGame::click(const DisplayObject& o) {
  deliver(InputRecord{.kind = InputRecord::Kind::Click, .target = o.id});
}

void HeadlessGame::tapAt(double x, double y) {
  deliver(InputRecord{.kind = InputRecord::Kind::Tap, .x = x, .y = y});
}

void HeadlessGame::clickAt(double x, double y) {
  deliver(InputRecord{.kind = InputRecord::Kind::Click, .x = x, .y = y});
}

void HeadlessGame::press(const DisplayObject& o) {
  deliver(InputRecord{.kind = InputRecord::Kind::Press, .x = o.x, .y = o.y, .target = o.id});
}

void HeadlessGame::pressAt(double x, double y) {
  deliver(InputRecord{.kind = InputRecord::Kind::Press, .x = x, .y = y});
}

void HeadlessGame::move(double x, double y) {
  deliver(InputRecord{.kind = InputRecord::Kind::Move, .x = x, .y = y});
}

void HeadlessGame::release() {
  // Lets go wherever the dispatcher last had the pointer, which is how drag() ends at the point it
  // moved to.
  const InputDispatcher& in = platform_->input;
  deliver(InputRecord{.kind = InputRecord::Kind::Release, .x = in.pointerX(), .y = in.pointerY()});
}

void HeadlessGame::drag(const DisplayObject& o, double x, double y) {
  press(o);
  move(x, y);
  release();
}

void HeadlessGame::wheel(const DisplayObject& o, int steps) {
  deliver(
      InputRecord{.kind = InputRecord::Kind::Wheel, .x = o.x, .y = o.y, .target = o.id, .steps = steps});
}

void HeadlessGame::type(const DisplayObject& o, const std::string& text) {
  // Typing bypasses deliver() and so the pause control, hence its own check here.
  if (platform_->pause.paused()) return;
  // Looked up again by id to get an object that can be changed; if it has gone, nothing happens.
  if (DisplayObject* field = platform_->display.get(o.id)) {
    platform_->input.setFocus(field->id);
    // Replaces the whole text and does not add to it.
    field->text = text;
  }
}

std::optional<std::string> HeadlessGame::query(const std::string& sql, std::string* error) const {
  SqlDatabase db;
  if (auto e = db.open(databaseFile(), true)) {
    if (error) *error = e->message;
    return std::nullopt;
  }
  SqlResult r = db.run(sql);
  if (!r.ok()) {
    if (error) *error = r.error->message;
    return std::nullopt;
  }
  // No rows give an empty string, which is distinct from the nullopt of a failure.
  std::string out;
  for (std::size_t i = 0; i < r.rows.size(); ++i) {
    if (i > 0) out += ';';
    const SqlRow& row = r.rows[i];
    for (std::size_t c = 0; c < row.values.size(); ++c) {
      if (c > 0) out += '|';
      out += toText(row.values[c]);
    }
  }
  return out;
}

std::string HeadlessGame::dump() const {
  using nlohmann::json;
  json j;
  // Before start() the scene is an empty string and the state an empty object.
  j["scene"] = game_ ? game_->sceneName() : "";
  json state = json::object();
  if (game_) {
    for (const char* f : {"username", "character", "country", "play_country", "select", "score", "temp_score",
                          "combo", "lives", "target_score", "arcade_target", "gplayed", "row_ID", "rand"}) {
      state[f] = game_->state().field(f).value_or("");
    }
  }
  j["state"] = state;
  json objects = json::array();
  for (const DisplayObject* o : platform_->display.objects()) {
    json e;
    if (!o->name.empty()) e["name"] = o->name;
    if (!o->assetClass.empty()) e["class"] = o->assetClass;
    e["x"] = o->x;
    e["y"] = o->y;
    e["alpha"] = o->alpha;
    e["visible"] = o->visible;
    // Objects other than pictures list their text even when it is empty; a picture lists it only
    // when it has some.
    if (o->kind != ObjectKind::Picture || !o->text.empty()) e["text"] = o->text;
    objects.push_back(e);
  }
  j["objects"] = objects;
  // A typed name may hold bytes that are not UTF-8: they show as U+FFFD.
  return j.dump(2, ' ', false, json::error_handler_t::replace);
}

bool HeadlessGame::shot(const std::filesystem::path& png, std::string* error) const {
  if (!shotWriter_) {
    if (error) *error = "this build draws no pictures";
    return false;
  }
  return shotWriter_(picture(), screen_, png, error);
}

PaintList HeadlessGame::picture() const {
  return paintAtOnce(*platform_, static_cast<std::uint64_t>(platform_->nowMs()));
}

}  // namespace vh

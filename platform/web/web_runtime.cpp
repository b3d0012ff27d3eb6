#include "platform/web/web_runtime.hpp"

#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <system_error>

#include <nlohmann/json.hpp>

#include "platform/core/install_check.hpp"
#include "platform/look/paint_list_json.hpp"
#include "platform/core/sql_database.hpp"
#include "platform/core/stage.hpp"
#include "platform/core/storage_folder.hpp"

namespace vh {

namespace {

// The folder web_store.js fills from IndexedDB and writes back.
constexpr const char* kStorageDir = "/vardelhold";
// Where a session whose data file is damaged keeps its saved games: in
// memory only, never written back, so the damaged file stays as it is.
constexpr const char* kSessionDir = "/vardelhold-session";

EM_JS(void, vh_js_save_if_changed, (), { Module.vh.storeWriteIfChanged(); });
EM_JS(void, vh_js_store_hold, (const char* why), { Module.vh.storeHold(UTF8ToString(why)); });
// What web_store.js found at start, as JSON: {refused, damaged: [keys], notes: [lines]}.
EM_JS(char*, vh_js_store_state, (), {
  const text = Module.vh.storeState();
  const size = lengthBytesUTF8(text) + 1;
  const out = _malloc(size);
  stringToUTF8(text, out, size);
  return out;
});
EM_JS(void, vh_js_scene, (const char* name), { Module.vh.setScene(UTF8ToString(name)); });
EM_JS(void, vh_js_cannot_start, (const char* message), { Module.vh.cannotStart(UTF8ToString(message)); });
EM_JS(int, vh_js_take_redraw, (), { return Module.vh.takeRedraw() ? 1 : 0; });
EM_JS(int, vh_js_reduce_motion, (), { return Module.vh.reduceMotion(); });
EM_JS(int, vh_js_picture_complete, (), { return Module.vh.pictureComplete() ? 1 : 0; });
// Hidden, or a phone held upright (the page shows its turn screen).
EM_JS(int, vh_js_away, (), { return Module.vh.away() ? 1 : 0; });
// After each animation frame's work: how long it took on the page's clock,
// the game frames run and whether it drew (the page keeps it for benchmarks).
EM_JS(void, vh_js_frame_done, (double startMs, double workMs, int framesRan, int drew),
      { Module.vh.frameDone(startMs, workMs, framesRan, drew !== 0); });

}  // namespace

WebRuntime* WebRuntime::current_ = nullptr;

WebRuntime::WebRuntime(const std::string& dataFileName) {
  current_ = this;
  DebugLog log(&log_);
  char* stateText = vh_js_store_state();
  const nlohmann::json found = nlohmann::json::parse(stateText, nullptr, false);
  std::free(stateText);
  const auto text = [&found](const char* key) {
    return found.is_object() && found.contains(key) && found[key].is_string() ? found[key].get<std::string>() : std::string();
  };
  if (found.is_object() && found.contains("notes") && found["notes"].is_array()) {
    for (const auto& note : found["notes"]) {
      if (note.is_string()) log.write(note.get<std::string>());
    }
  }
  storageDir_ = kStorageDir;
  const std::string refused = text("refused");
  const std::string dataKey = std::string(kStorageDir) + "/" + dataFileName;
  const bool recordDamaged = found.is_object() && found.contains("damaged") && found["damaged"].is_array() &&
                             std::any_of(found["damaged"].begin(), found["damaged"].end(),
                                         [&dataKey](const nlohmann::json& k) { return k == dataKey; });
  std::optional<SqlError> damaged;
  if (recordDamaged) {
    damaged = SqlError{"the data file is missing from its record", "the browser's store holds " + dataKey + " with no bytes in it"};
  } else if (refused.empty()) {
    damaged = unreadableDatabase(storageDir_ / dataFileName);
  }
  if (damaged) {
    // As the desktop does with a file it cannot read: kept as it is, and
    // this session plays from memory.
    log.failure(damaged->message, damaged->details + "; the file is kept as it is, and what is saved lasts while the page is open");
    std::error_code ec;
    std::filesystem::create_directories(kSessionDir, ec);
    storageDir_ = kSessionDir;
    vh_js_store_hold("the data file cannot be read");
    savesKept_ = false;
  } else if (!refused.empty()) {
    storageRefused(refused);
  } else {
    storageDir_ = chooseStorageDir({kStorageDir}, log).value_or(kStorageDir);
  }
}

bool WebRuntime::checkInstall(std::span<const SceneNeeds> scenes) {
  const std::vector<InstallProblem> problems = vh::checkInstall(assetDir(), scenes);
  if (problems.empty()) return true;
  DebugLog log(&log_);
  std::string message = "Vardelhold cannot start: some of its files are damaged or missing.\n\n";
  for (const InstallProblem& p : problems) {
    log.write("damaged install: " + p.describe());
    message += p.describe() + "\n";
  }
  message += "\nPlease load the page again; if this stays, the site needs putting up again.";
  vh_js_cannot_start(message.c_str());
  return false;
}

void WebRuntime::run(Platform& platform, std::function<void()> frame, std::function<std::string()> sceneName,
                     StateField stateField) {
  platform_ = &platform;
  sceneName_ = std::move(sceneName);
  stateField_ = std::move(stateField);
  // A save goes to the store the moment it is made, not at the frame's end:
  // a browser closed in the middle of a slow frame would never get to it.
  platform.dataWritten = [this] { saveIfChanged(); };
  platform.savesKept.setNotice(SavesKept::kInThisBrowser);
  platform.savesKept.set(savesKept_);
  PresenterHost& host = *this;
  presenter_ = std::make_unique<Presenter>(platform, host, std::move(frame));
  // The page knows the scene from its very first picture on.
  shownScene_ = sceneName_();
  vh_js_scene(shownScene_.c_str());
  // A page opened in the background or on a phone held upright waits from the start.
  setHidden(vh_js_away() != 0);
  // 0 frames per second: on the browser's animation frames.
  emscripten_set_main_loop_arg(&WebRuntime::step, this, 0, 0);
}

void WebRuntime::step(void* self) { static_cast<WebRuntime*>(self)->step(); }

void WebRuntime::step() {
  if (!presenter_ || platform_->pause.away()) return;
  // The game's clock waits for the effects, which the page's worker makes
  // first: the titles do not slide in before a tap can be heard.
  if (sound_.effectsPending()) presenter_->holdClock();
  if (vh_js_take_redraw() != 0) presenter_->pictureLost();
  // The player may change the wish for less motion at any time.
  presenter_->painter().setReduceMotion(vh_js_reduce_motion() != 0);
  const Presenter::Pass pass = presenter_->pass();
  vh_js_frame_done(pass.woke, emscripten_get_now() - pass.woke, pass.framesRun, pass.drawn ? 1 : 0);
}

double WebRuntime::nowMs() { return emscripten_get_now(); }

void WebRuntime::show(const PaintList& list) {
  canvas_.replay(list);
  // The sounds are fetched and made once the first picture is up, and
  // played once it is whole (its art all drawn).
  sound_.startMaking();
  if (vh_js_picture_complete() != 0) sound_.startHeld();
}

void WebRuntime::framesRan() {
  saveIfChanged();
  const std::string scene = sceneName_();
  if (scene != shownScene_) {
    shownScene_ = scene;
    vh_js_scene(scene.c_str());
  }
}

void WebRuntime::halted(bool on) {
  if (on) pointer_.reset();
}

void WebRuntime::redraw() {
  if (presenter_) presenter_->pictureLost();
}

// Said as the desktop says it of a folder it cannot use, once for each time
// the store stops keeping them; the game plays on from memory, and the store
// tries again at the next save.
void WebRuntime::storageRefused(const std::string& why) {
  savesKept_ = false;
  if (platform_ != nullptr) platform_->savesKept.set(false);
  redraw();
  if (storageRefusedSaid_) return;
  storageRefusedSaid_ = true;
  DebugLog log(&log_);
  log.write(std::string("no data folder at ") + kStorageDir + ": the browser keeps no files for this page");
  log.write("saved games cannot be kept: no data folder can be made");
  log.failure("the browser refused the page its storage", why + "; what is saved lasts while the page is open");
}

void WebRuntime::storageKept() {
  if (savesKept_) return;
  savesKept_ = true;
  storageRefusedSaid_ = false;
  if (platform_ != nullptr) platform_->savesKept.set(true);
  redraw();
  DebugLog(&log_).write(std::string("data folder: ") + kStorageDir + ": the saved games are kept again");
}

void WebRuntime::stop(bool handedOver) {
  if (platform_ == nullptr || stopped_) return;
  stopped_ = true;
  platform_->pause.setAway(true);
  DebugLog(&log_).write(handedOver ? "saved games handed over to another tab: the game stops here"
                                   : "saved games taken over by another tab: the game stops here");
}

// The store knows whether a file of the folder changed; it writes it back at once.
void WebRuntime::saveIfChanged() { vh_js_save_if_changed(); }

// The pause control sees every record before the game's dispatcher does.
void WebRuntime::pointer(PointerOwner::Phase phase, int pointerId, double x, double y) {
  if (platform_ == nullptr || platform_->pause.away()) return;
  if (std::optional<InputRecord> r = pointer_.translate(phase, pointerId, x, y)) {
    presenter_->offer(*r);
  }
}

void WebRuntime::wheel(double x, double y, int steps) {
  if (platform_ == nullptr || platform_->pause.away() || steps == 0) return;
  const InputRecord r{.kind = InputRecord::Kind::Wheel, .x = x, .y = y, .steps = steps};
  presenter_->offer(r);
}

void WebRuntime::typed(const std::string& text) {
  if (platform_ == nullptr || platform_->pause.away() || text.empty()) return;
  const InputRecord r{.kind = InputRecord::Kind::Text, .text = text};
  presenter_->offer(r);
}

void WebRuntime::erased() {
  if (platform_ == nullptr || platform_->pause.away()) return;
  const InputRecord r{.kind = InputRecord::Kind::Erase};
  presenter_->offer(r);
}

void WebRuntime::submitted() {
  if (platform_ == nullptr || platform_->pause.away()) return;
  const InputRecord r{.kind = InputRecord::Kind::Submit};
  presenter_->offer(r);
}

void WebRuntime::soundMade(int id) {
  if (id >= 0 && id < static_cast<int>(synth::kSoundCount)) sound_.arrived(static_cast<synth::SoundId>(id));
}

void WebRuntime::soundFailed() { sound_.failed(); }

bool WebRuntime::pauseKey() { return platform_ != nullptr && !platform_->pause.away() && platform_->pause.toggle(); }

std::string WebRuntime::objectsJson() const {
  nlohmann::json list = nlohmann::json::array();
  if (platform_ == nullptr) return list.dump();
  const DisplayList& display = platform_->display;
  for (const DisplayObject* o : display.objects()) {
    if (!o->visible) continue;
    const double cx = (o->left() + o->right()) / 2, cy = (o->top() + o->bottom()) / 2;
    const InputHandlers& in = o->input;
    // Tappable: it answers a touch, now (a button still quiet after coming
    // up lets a finger's press go by), and a touch on its middle reaches it.
    const bool answers = (in.tap || in.click || in.press) && in.quietUntilMs <= platform_->nowMs();
    list.push_back({{"id", o->id},
                    {"class", o->assetClass},
                    {"name", o->name},
                    {"text", o->text},
                    {"x", o->x},
                    {"y", o->y},
                    {"cx", cx},
                    {"cy", cy},
                    {"width", o->width},
                    {"height", o->height},
                    {"alpha", o->alpha},
                    {"tappable", answers && display.hitTest(cx, cy) == o->id}});
  }
  return list.dump();
}

std::string WebRuntime::overlayJson() const { return presenter_ ? vh::overlayJson(presenter_->painter().last()) : "[]"; }

std::string WebRuntime::stateJson(std::string_view name) const {
  const std::optional<std::string> value = stateField_ ? stateField_(name) : std::nullopt;
  return value ? nlohmann::json(*value).dump() : "null";
}

void WebRuntime::setHidden(bool hidden) {
  if (platform_ == nullptr || stopped_) return;
  if (hidden && !platform_->pause.away()) saveIfChanged();  // the page may never come back
  platform_->pause.setAway(hidden);
}

}  // namespace vh

// What web_page.js calls.
extern "C" {

EMSCRIPTEN_KEEPALIVE void vh_web_pointer(int phase, int pointerId, double x, double y) {
  if (vh::WebRuntime* rt = vh::WebRuntime::current()) {
    rt->pointer(static_cast<vh::PointerOwner::Phase>(std::clamp(phase, 0, 3)), pointerId, x, y);
  }
}

EMSCRIPTEN_KEEPALIVE void vh_web_wheel(double x, double y, int steps) {
  if (vh::WebRuntime* rt = vh::WebRuntime::current()) rt->wheel(x, y, steps);
}

EMSCRIPTEN_KEEPALIVE void vh_web_text(const char* text) {
  if (vh::WebRuntime* rt = vh::WebRuntime::current()) rt->typed(text);
}

EMSCRIPTEN_KEEPALIVE void vh_web_erase() {
  if (vh::WebRuntime* rt = vh::WebRuntime::current()) rt->erased();
}

EMSCRIPTEN_KEEPALIVE void vh_web_submit() {
  if (vh::WebRuntime* rt = vh::WebRuntime::current()) rt->submitted();
}

EMSCRIPTEN_KEEPALIVE void vh_web_storage_refused(const char* why) {
  if (vh::WebRuntime* rt = vh::WebRuntime::current()) rt->storageRefused(why != nullptr ? why : "");
}

EMSCRIPTEN_KEEPALIVE void vh_web_storage_kept() {
  if (vh::WebRuntime* rt = vh::WebRuntime::current()) rt->storageKept();
}

EMSCRIPTEN_KEEPALIVE void vh_web_stop(int handedOver) {
  if (vh::WebRuntime* rt = vh::WebRuntime::current()) rt->stop(handedOver != 0);
}

EMSCRIPTEN_KEEPALIVE void vh_web_hidden(int hidden) {
  if (vh::WebRuntime* rt = vh::WebRuntime::current()) rt->setHidden(hidden != 0);
}

EMSCRIPTEN_KEEPALIVE void vh_web_sound_made(int id) {
  if (vh::WebRuntime* rt = vh::WebRuntime::current()) rt->soundMade(id);
}

EMSCRIPTEN_KEEPALIVE void vh_web_sound_failed() {
  if (vh::WebRuntime* rt = vh::WebRuntime::current()) rt->soundFailed();
}

EMSCRIPTEN_KEEPALIVE int vh_web_pause_key() {
  vh::WebRuntime* rt = vh::WebRuntime::current();
  return rt != nullptr && rt->pauseKey() ? 1 : 0;
}

// For the page's tests: JSON text, valid until the next call.
EMSCRIPTEN_KEEPALIVE const char* vh_web_objects() {
  static std::string out;
  const vh::WebRuntime* rt = vh::WebRuntime::current();
  out = rt != nullptr ? rt->objectsJson() : "[]";
  return out.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* vh_web_overlay() {
  static std::string out;
  const vh::WebRuntime* rt = vh::WebRuntime::current();
  out = rt != nullptr ? rt->overlayJson() : "[]";
  return out.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* vh_web_state(const char* field) {
  static std::string out;
  const vh::WebRuntime* rt = vh::WebRuntime::current();
  out = rt != nullptr && field != nullptr ? rt->stateJson(field) : "null";
  return out.c_str();
}

}

/*
 * Passes device requests and log lines straight on to the page's JavaScript, keeping no state
 * here.
 */
#include "platform/web/web_device.hpp"

#include <emscripten.h>

#include <string>

#include "platform/web/web_log.hpp"

namespace vh {

// The page's glue (web_page.js) does the asking.
EM_JS(void, vh_js_keep_awake, (), { Module.vh.keepAwake(); });
// The flag crosses as an int, and the comparison gives the page a real boolean.
EM_JS(void, vh_js_text_input, (int on), { Module.vh.textInput(on !== 0); });
EM_JS(void, vh_js_buzz, (int ms), { Module.vh.buzz(ms); });
EM_JS(void, vh_js_log, (const char* line), { console.log(UTF8ToString(line)); });

void WebDevice::keepAwake() { vh_js_keep_awake(); }

void WebDevice::setTextInput(bool on) { vh_js_text_input(on ? 1 : 0); }

void WebDevice::buzz(int ms) { vh_js_buzz(ms); }

// The page copies the line during the call, so the caller's string need not outlive it.
void WebLog::write(const std::string& line) { vh_js_log(line.c_str()); }

}  // namespace vh

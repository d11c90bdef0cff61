// Test-only hooks of the Linux layer, compiled in only with -DZARN_TEST_HOOKS=ON (never in a
// release build). They let the smoke test and the benchmark drive the real executable:
//   ZARN_TEST_START_PATH   path and query to open instead of "/" (a deep address)
//   ZARN_TEST_SCRIPT       a script file run in the page after the first load; it reports with
//                          window.webkit.messageHandlers.zarnTest.postMessage(JSON text), each
//                          report printed as a line "ZARN-TEST <json>" on standard output;
//                          {"close": true} closes the window as the person would
//   ZARN_TEST_EXTERNAL=log links for the system browser are printed, not opened
//   ZARN_TEST_PRINT=log    a print request is printed as {"print": true} instead of opening
//                          the dialog
//   (always)               each window title change is printed as {"window_title": "..."}
//   ZARN_BENCH_T0_NS       (CLOCK_REALTIME at launch) print "ZARN-BENCH first-paint-ms <ms>" at
//                          the first contentful paint and end the process
//   path /__bench/empty    answered with an empty page (the benchmark's baseline)
//   (always)               the running version is printed as {"host_version": "...", "pid": n}
//                          when the window opens
//   ZARN_TEST_SAVE_DIALOG  answers of the save dialog in order, separated by ";": "cancel" or a
//                          path; each dialog is built and shown as always, its settings are
//                          printed as {"save_dialog": {...}}, and 300 ms later it is answered
//                          (after the list: "cancel")
//   ZARN_TEST_UPDATE_ENDPOINT, ZARN_TEST_UPDATE_PUBKEY
//                          replace the configured update feed address and public key (checked as
//                          the build checks them); the end-to-end update test's own server and key
//   ZARN_TEST_CA_FILE      one more CA file the HTTP client trusts (the test server's)
//   ZARN_TEST_SECRET_TIMEOUT_S  the secret store's time limit in seconds instead of 120
//   ZARN_TEST_SHOT_DIR     a report {"shot": "name"} saves the visible web view as name.png there
//                          (letters, digits, "-" and "_"); the report's promise resolves once the
//                          file is written
//   path /__test/throw     its answer throws inside the scheme handler (the C boundary's test)
//   ZARN_TEST_WEB_EXTENSIONS  a folder of page-process extensions the web context loads (the
//                          benchmarks' probe: forced collection, heap figures, an early script)
#pragma once

#include <webkit2/webkit2.h>

#include <optional>
#include <string>
#include <string_view>

#include "context.hpp"

namespace zarn::platform_linux::hooks {

#ifdef ZARN_TEST_HOOKS
inline constexpr bool kEnabled = true;
#else
inline constexpr bool kEnabled = false;
#endif

std::string start_uri(std::string_view normal);
// Adjusts the web context before its first page process starts.
void web_context_created(WebKitWebContext* context);
// Sets up reporting on the content manager before the web view exists.
void install(WebKitUserContentManager* manager, GtkWindow* window);
// Called when the page finished loading.
void page_loaded(WebKitWebView* view);
// True when the external opening was only logged (the page then finds it in
// window.__zarnTestExternal).
bool log_external(WebKitWebView* view, std::string_view uri);
// Reports the window's title after the page changed it.
void title_changed(const char* window_title);
// True when a print request was only logged (the dialog is not opened).
bool print_requested();
// A test-only answer for a request path, if any.
std::optional<std::string> special_page(std::string_view path);
// Replaces the update feed's address and key when the test asks for it.
void adjust_context(AppContext& context);
// The test server's CA file, if any.
std::optional<std::string> extra_ca_file();
// The secret store's time limit.
int secret_timeout_s(int normal);
// Reports the running version when the window opens.
void started(std::string_view version);
// A save dialog was shown; a test answers it.
void save_dialog_shown(GtkFileChooserNative* dialog, GtkWindow* parent);
// The path a test chose for an accepted dialog, if a test answered it.
std::optional<std::string> chosen_path(GtkFileChooserNative* dialog);

}  // namespace zarn::platform_linux::hooks

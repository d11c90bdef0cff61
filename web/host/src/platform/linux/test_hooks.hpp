// Test-only hooks of the Linux layer, compiled in only with -DZARN_TEST_HOOKS=ON (never in a
// release build), so the smoke test, the update tests and the benchmark can drive the real
// executable. Each hook (environment variables and two reserved paths) is listed in README.md
// beside this file.
//
// Decisions:
// - Without the option every hook is a no-op and no variable is read: a release cannot be driven.
// - A test stands in for the person only: a dialog it answers is built and shown as always and
//   its settings reported, and {"close": true} closes the window as the person would.
// - Reports go to standard output as "ZARN-TEST <json>" lines, one per report.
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
// Reports the web view's drawing policy ("default", "never" or "always").
void drawing_decided(std::string_view policy);
// Before the window is first shown: with ZARN_TEST_FRAMES set, reports the colour of each frame
// the window draws, whenever it differs from the frame before.
void watch_frames(GtkWidget* window);
// A save dialog was shown; a test answers it.
void save_dialog_shown(GtkFileChooserNative* dialog, GtkWindow* parent);
// The question whether to replace a file was shown; a test answers it.
void replace_question_shown(GtkMessageDialog* dialog, GtkWindow* parent);
// The path a test chose for an accepted dialog, if a test answered it.
std::optional<std::string> chosen_path(GtkFileChooserNative* dialog);

}  // namespace zarn::platform_linux::hooks

// Test-only hooks of the Linux layer (see test_hooks.hpp). Without -DZARN_TEST_HOOKS=ON every hook
// is a no-op and none of the environment variables is read, so a release build cannot be driven.
#include "test_hooks.hpp"

#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <stdexcept>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <vector>

#include "boundary.hpp"
#include "config_check.hpp"

namespace zarn::platform_linux::hooks {

#ifndef ZARN_TEST_HOOKS

// Lets environment variables steer a test build of the host and reports what happens as JSON lines
// on standard output; the first branch gives the neutral answers instead. install has to run
// before the page posts anything, since it registers the zarnTest handler and records the window,
// and page_loaded then records the view and runs the test's script. Messages from the page come
// back through that handler, to take a screenshot, close the window or be passed on to the output.
// The dialog hooks report a dialog's settings, then answer it later from the main loop. Counters
// and borrowed pointers live in plain globals without a lock.
std::string start_uri(std::string_view normal) { return std::string(normal); }
void web_context_created(WebKitWebContext*) {}
void install(WebKitUserContentManager*, GtkWindow*) {}
void page_loaded(WebKitWebView*) {}
bool log_external(WebKitWebView*, std::string_view) { return false; }
bool print_requested() { return false; }
void title_changed(const char*) {}
std::optional<std::string> special_page(std::string_view) { return std::nullopt; }
void adjust_context(AppContext&) {}
std::optional<std::string> extra_ca_file() { return std::nullopt; }
int secret_timeout_s(int normal) { return normal; }
void started(std::string_view) {}
void drawing_decided(std::string_view) {}
void watch_frames(GtkWidget*) {}
void save_dialog_shown(GtkFileChooserNative*, GtkWindow*) {}
void replace_question_shown(GtkMessageDialog*, GtkWindow*) {}
std::optional<std::string> chosen_path(GtkFileChooserNative*) { return std::nullopt; }

#else

namespace {

// Borrowed pointers: install sets the window and page_loaded the view, and neither takes a
// reference. They are null until then, which test_message and take_shot check.
GtkWindow* g_window = nullptr;
WebKitWebView* g_view = nullptr;

// An empty variable counts as unset, so callers need to test for null alone. The text belongs to
// the environment and must not be freed.
const char* env(const char* name) {
  const char* v = std::getenv(name);
  return v && *v ? v : nullptr;
}

void report(const std::string& json) {
  std::printf("ZARN-TEST %s\n", json.c_str());
  // Standard output is buffered in blocks when it goes to a pipe; without the flush a test waiting
  // for this line would not see it yet.
  std::fflush(stdout);
}

// Wall clock, not monotonic: the result is compared with a start stamp handed in through the
// environment, so both must count from the same epoch.
long long realtime_ns() {
  timespec ts{};
  clock_gettime(CLOCK_REALTIME, &ts);
  return static_cast<long long>(ts.tv_sec) * 1000000000LL + ts.tv_nsec;
}

void answer_null(WebKitScriptMessageReply* reply, JSCContext* js) {
  JSCValue* answer = jsc_value_new_null(js);
  webkit_script_message_reply_return_value(reply, answer);
  g_object_unref(answer);
}

// A file name for a screenshot: letters, digits, "-" and "_" only.
std::optional<std::string> shot_name(const std::string& message) {
  // With exceptions off, text that is not JSON, such as "paint", gives a discarded value that
  // fails is_object and so is simply no screenshot request.
  const auto report = nlohmann::json::parse(message, nullptr, false);
  if (!report.is_object() || !report.contains("shot") || !report["shot"].is_string()) return std::nullopt;
  std::string name = report["shot"];
  if (name.empty() || name.size() > 80) return std::nullopt;
  for (char c : name) {
    // The name becomes part of a path, so "menu_2" passes while "a/b" and "a.b" do not. The cast
    // matters because isalnum is undefined for negative values, which bytes of non-ASCII text are
    // where char is signed.
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_') return std::nullopt;
  }
  return name;
}

// Carries a request until its snapshot is ready. It holds one reference each on reply and js, and
// the struct has no destructor for them: the callback releases both.
struct Shot {
  std::string path;
  WebKitScriptMessageReply* reply;
  JSCContext* js;
};

// The visible part of the web view as a PNG in ZARN_TEST_SHOT_DIR; the page's promise resolves
// once the file is written, so the script can change the page right after.
void take_shot(const std::string& name, WebKitScriptMessageReply* reply, JSCContext* js) {
  const char* dir = env("ZARN_TEST_SHOT_DIR");
  // The page is answered here too, otherwise a script awaiting the screenshot would wait for ever.
  if (dir == nullptr || g_view == nullptr) {
    answer_null(reply, js);
    return;
  }
  // The snapshot completes after the message handler has returned, so the reply and the context
  // need references of their own. With the folder "/tmp/s" and the name "menu" the path is
  // "/tmp/s/menu.png".
  auto* shot = new Shot{std::string(dir) + "/" + name + ".png", webkit_script_message_reply_ref(reply),
                        JSC_CONTEXT(g_object_ref(js))};
  webkit_web_view_get_snapshot(
      g_view, WEBKIT_SNAPSHOT_REGION_VISIBLE, WEBKIT_SNAPSHOT_OPTIONS_NONE, nullptr,
      +[](GObject* view, GAsyncResult* result, gpointer data) {
        std::unique_ptr<Shot> s(static_cast<Shot*>(data));
        at_c_boundary("снимке окна", [&] {
          GError* error = nullptr;
          cairo_surface_t* surface = webkit_web_view_get_snapshot_finish(WEBKIT_WEB_VIEW(view), result, &error);
          if (surface != nullptr) {
            cairo_surface_write_to_png(surface, s->path.c_str());
            cairo_surface_destroy(surface);
          } else {
            std::cerr << "zarn: снимок окна не получен: " << (error ? error->message : "") << std::endl;
            g_clear_error(&error);
          }
        });
        // A failed snapshot resolves with null as well, so the page cannot tell the difference;
        // the failure shows on standard error alone. The answer comes before the references to the
        // reply and its context are dropped.
        answer_null(s->reply, s->js);
        webkit_script_message_reply_unref(s->reply);
        g_object_unref(s->js);
      },
      shot);
}

void test_message(JSCValue* value, WebKitScriptMessageReply* reply) {
  // Scripts should post JSON as text: a posted object would arrive here as "[object Object]" and
  // lose its fields.
  char* text = jsc_value_to_string(value);
  const std::string message = text ? text : "";
  g_free(text);
  // Screenshot requests come first because their reply stays open until the picture is done. The
  // other messages are answered at once, before a report, a close or an exit.
  if (auto name = shot_name(message)) {
    report(message);
    take_shot(*name, reply, jsc_value_get_context(value));
    return;
  }
  answer_null(reply, jsc_value_get_context(value));
  if (message == "paint") {
    if (const char* t0 = env("ZARN_BENCH_T0_NS")) {
      // Nanoseconds to milliseconds: a start of 1000000000 and a present of 1250000000 give 250.0.
      const double ms = static_cast<double>(realtime_ns() - std::atoll(t0)) / 1e6;
      std::printf("ZARN-BENCH first-paint-ms %.1f\n", ms);
      std::fflush(stdout);
      // Ends the process at once, without destructors or exit handlers. _Exit need not flush
      // stdio, so the flush above has to come first.
      std::_Exit(0);
    }
    return;
  }
  report(message);
  // A plain text search that expects the form JSON.stringify writes: a space after the colon would
  // not match. The report is already out when the window starts to close.
  if (message.find("\"close\":true") != std::string::npos && g_window != nullptr) {
    gtk_window_close(g_window);
  }
}

gboolean on_test_message(WebKitUserContentManager*, JSCValue* value, WebKitScriptMessageReply* reply, gpointer) {
  at_c_boundary("сообщении теста", [&] { test_message(value, reply); });
  // TRUE tells WebKit that the reply is taken care of, either already or later, as with a
  // screenshot.
  return TRUE;
}

}  // namespace

std::string start_uri(std::string_view normal) {
  if (const char* path = env("ZARN_TEST_START_PATH")) return "zarn://localhost" + std::string(path);
  return std::string(normal);
}

void web_context_created(WebKitWebContext* context) {
  // WebKit loads extensions when a web process starts, so the folder must be set before the first
  // page is loaded.
  if (const char* dir = env("ZARN_TEST_WEB_EXTENSIONS")) webkit_web_context_set_web_extensions_directory(context, dir);
}

void install(WebKitUserContentManager* manager, GtkWindow* window) {
  g_window = window;
  // The null world name means the page's own script world, where
  // window.webkit.messageHandlers.zarnTest then appears.
  webkit_user_content_manager_register_script_message_handler_with_reply(manager, "zarnTest", nullptr);
  g_signal_connect(manager, "script-message-with-reply-received::zarnTest", G_CALLBACK(on_test_message), nullptr);
  if (env("ZARN_BENCH_T0_NS")) {
    // The script goes in at document start, and "buffered" also delivers a paint entry recorded
    // before the observer began, so the first paint is not missed.
    const char* observer =
        "new PerformanceObserver((list) => {"
        "  if (list.getEntries().some((e) => e.name === 'first-contentful-paint'))"
        "    window.webkit.messageHandlers.zarnTest.postMessage('paint');"
        "}).observe({ type: 'paint', buffered: true });";
    WebKitUserScript* s = webkit_user_script_new(observer, WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                                                 WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
    webkit_user_content_manager_add_script(manager, s);
    webkit_user_script_unref(s);
  }
}

void page_loaded(WebKitWebView* view) {
  // Recorded before the script check, because screenshots need the view even when no script is
  // set.
  g_view = view;
  const char* path = env("ZARN_TEST_SCRIPT");
  if (path == nullptr) return;
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  const std::string script = text.str();
  // No completion callback is given, so the script's result is dropped here; a script reports by
  // posting to zarnTest.
  webkit_web_view_evaluate_javascript(view, script.c_str(), static_cast<gssize>(script.size()), nullptr,
                                      "zarn-test-script", nullptr, nullptr, nullptr);
}

bool log_external(WebKitWebView* view, std::string_view uri) {
  const char* mode = env("ZARN_TEST_EXTERNAL");
  // False leaves the address to the normal path; any mode other than "log" counts as unset.
  if (mode == nullptr || std::strcmp(mode, "log") != 0) return false;
  report(nlohmann::json{{"external", std::string(uri)}}.dump());
  GVariantDict args;
  g_variant_dict_init(&args, nullptr);
  const std::string text(uri);
  // The address travels as an argument, not spliced into the script text, so quotes or backslashes
  // in it cannot break the script. The copy in text supplies the terminator a string_view may
  // lack.
  g_variant_dict_insert(&args, "uri", "s", text.c_str());
  webkit_web_view_call_async_javascript_function(view, "(window.__zarnTestExternal ||= []).push(uri);", -1,
                                                 g_variant_dict_end(&args), nullptr, nullptr, nullptr, nullptr,
                                                 nullptr);
  return true;
}

void title_changed(const char* window_title) {
  report(nlohmann::json{{"window_title", window_title ? window_title : ""}}.dump());
}

bool print_requested() {
  const char* mode = env("ZARN_TEST_PRINT");
  if (mode == nullptr || std::strcmp(mode, "log") != 0) return false;
  report("{\"print\":true}");
  return true;
}

std::optional<std::string> special_page(std::string_view path) {
  // Throws on purpose, to exercise how the caller copes with an exception while a page is being
  // answered.
  if (path == "/__test/throw") throw std::runtime_error("проверка границы: ответ на адрес не сложился");
  if (path == "/__bench/empty") {
    // The single dot is needed: a page without any content has no first contentful paint to
    // measure.
    return std::string("<!doctype html><html lang=\"ru\"><meta charset=\"utf-8\"><title>Зарн</title><body><p>.</p></body></html>");
  }
  return std::nullopt;
}

void adjust_context(AppContext& context) {
  if (const char* endpoint = env("ZARN_TEST_UPDATE_ENDPOINT")) {
    // The check returns the reason for a refusal, or nothing if the value will do. A refused
    // endpoint leaves the configured list alone, an accepted one replaces the whole list. The key
    // below is judged separately.
    if (auto why = check_feed_endpoint(endpoint)) {
      std::cerr << "zarn: ZARN_TEST_UPDATE_ENDPOINT ignored: " << *why << std::endl;
    } else {
      context.config.updater.endpoints = {endpoint};
    }
  }
  if (const char* key = env("ZARN_TEST_UPDATE_PUBKEY")) {
    if (auto why = check_minisign_pubkey(key)) {
      std::cerr << "zarn: ZARN_TEST_UPDATE_PUBKEY ignored: " << *why << std::endl;
    } else {
      context.config.updater.pubkey = key;
    }
  }
}

std::optional<std::string> extra_ca_file() {
  if (const char* file = env("ZARN_TEST_CA_FILE")) return std::string(file);
  return std::nullopt;
}

int secret_timeout_s(int normal) {
  // atoi gives 0 for text that is no number, so "abc", "0" and "-5" all become 1 second, while "7"
  // stays 7.
  if (const char* s = env("ZARN_TEST_SECRET_TIMEOUT_S")) return std::max(1, std::atoi(s));
  return normal;
}

void started(std::string_view version) {
  report(nlohmann::json{{"host_version", std::string(version)}, {"pid", static_cast<long>(getpid())}}.dump());
}

void drawing_decided(std::string_view policy) { report(nlohmann::json{{"drawing", std::string(policy)}}.dump()); }

namespace {

// The frames a test watches: whether the window drew since the last frame, how many frames, the
// last colour reported. The colour is read from the display at a point of the window's ground.
struct FrameWatch {
  bool drew = false;
  int frames = 0;
  std::string last;
};
FrameWatch g_frames;
// Counts frames in which the window drew, not ticks of the clock; at 60 frames a second this is at
// least ten seconds of watching.
constexpr int kWatchedFrames = 600;

void sample_frame(GdkFrameClock* clock, gpointer window);

void after_paint(GdkFrameClock* clock, gpointer window) {
  at_c_boundary("снимке кадра", [&] { sample_frame(clock, window); });
}

void sample_frame(GdkFrameClock* clock, gpointer window) {
  // The frame clock also ticks for frames in which the window's draw handler did not run; those
  // are neither counted nor sampled.
  if (!g_frames.drew) return;
  g_frames.drew = false;
  ++g_frames.frames;
  GdkPixbuf* pixel = gdk_pixbuf_get_from_window(gtk_widget_get_window(GTK_WIDGET(window)), 4, 4, 1, 1);
  if (pixel != nullptr) {
    const guchar* p = gdk_pixbuf_read_pixels(pixel);
    char colour[8];
    // Eight bytes hold "#", six digits and the terminator: 255, 128, 0 becomes "#ff8000".
    std::snprintf(colour, sizeof colour, "#%02x%02x%02x", p[0], p[1], p[2]);
    g_object_unref(pixel);
    // Only a change is reported, so a window of steady colour gives one line however many frames
    // it draws.
    if (g_frames.last != colour) {
      g_frames.last = colour;
      report(nlohmann::json{{"frame", g_frames.frames}, {"colour", colour}}.dump());
    }
  }
  if (g_frames.frames >= kWatchedFrames) {
    // Matches on function and data together, so only this window's sampling is taken off the
    // clock.
    g_signal_handlers_disconnect_by_func(clock, reinterpret_cast<gpointer>(&after_paint), window);
  }
}

}  // namespace

void watch_frames(GtkWidget* window) {
  if (env("ZARN_TEST_FRAMES") == nullptr) return;
  g_signal_connect_after(window, "draw", G_CALLBACK(+[](GtkWidget*, cairo_t*, gpointer) -> gboolean {
    g_frames.drew = true;
    // FALSE lets the draw signal carry on; the handler only takes note.
    return FALSE;
  }), nullptr);
  // A window has its GdkWindow, and with it a frame clock, only once realized, so watch_frames
  // must be called before that.
  g_signal_connect(window, "realize", G_CALLBACK(+[](GtkWidget* w, gpointer) {
    g_signal_connect(gdk_window_get_frame_clock(gtk_widget_get_window(w)), "after-paint", G_CALLBACK(&after_paint), w);
  }), nullptr);
}

namespace {

std::size_t g_dialogs_answered = 0;

// The nth dialog of the run takes the nth item: with "/tmp/a.xlsx;cancel" the first saves to that
// path, the second is cancelled, and so is every later one, the list having run out.
std::string next_dialog_answer() {
  const char* list = env("ZARN_TEST_SAVE_DIALOG");
  std::vector<std::string> answers;
  std::stringstream in(list ? list : "");
  for (std::string item; std::getline(in, item, ';');) answers.push_back(item);
  const std::size_t i = g_dialogs_answered++;
  return i < answers.size() ? answers[i] : "cancel";
}

}  // namespace

void save_dialog_shown(GtkFileChooserNative* dialog, GtkWindow* parent) {
  if (env("ZARN_TEST_SAVE_DIALOG") == nullptr) return;
  GtkFileChooser* chooser = GTK_FILE_CHOOSER(dialog);
  nlohmann::json filters = nlohmann::json::array();
  GSList* list = gtk_file_chooser_list_filters(chooser);
  for (GSList* l = list; l != nullptr; l = l->next) {
    const char* name = gtk_file_filter_get_name(GTK_FILE_FILTER(l->data));
    filters.push_back(name ? name : "");
  }
  // The list is ours but the filters in it belong to the chooser, so only the list is freed.
  g_slist_free(list);
  gchar* name = gtk_file_chooser_get_current_name(chooser);
  const nlohmann::json settings = {
      {"name", name ? name : ""},
      {"filters", filters},
      {"overwrite_confirmation", gtk_file_chooser_get_do_overwrite_confirmation(chooser) == TRUE},
      {"modal", gtk_native_dialog_get_modal(GTK_NATIVE_DIALOG(dialog)) == TRUE},
      {"transient_for_main", gtk_native_dialog_get_transient_for(GTK_NATIVE_DIALOG(dialog)) == parent},
      {"visible", gtk_native_dialog_get_visible(GTK_NATIVE_DIALOG(dialog)) == TRUE},
      {"action", gtk_file_chooser_get_action(chooser) == GTK_FILE_CHOOSER_ACTION_SAVE ? "save" : "other"}};
  g_free(name);
  report(nlohmann::json{{"save_dialog", settings}}.dump());
  const std::string answer = next_dialog_answer();
  if (answer != "cancel") {
    // The dialog owns this copy and frees it with itself. Its presence alone means "accept" to the
    // timer below, and chosen_path reads the path from it.
    g_object_set_data_full(G_OBJECT(dialog), "zarn-test-answer", g_strdup(answer.c_str()), g_free);
  }
  // The timer may fire after the dialog's owner has let go of it; this reference keeps it alive
  // until the callback drops it.
  g_object_ref(dialog);
  g_timeout_add(300, +[](gpointer data) noexcept -> gboolean {
    auto* d = static_cast<GtkFileChooserNative*>(data);
    const bool accept = g_object_get_data(G_OBJECT(d), "zarn-test-answer") != nullptr;
    // Emitting "response" by hand does not close a native dialog, so it is hidden first.
    gtk_native_dialog_hide(GTK_NATIVE_DIALOG(d));
    g_signal_emit_by_name(d, "response", accept ? GTK_RESPONSE_ACCEPT : GTK_RESPONSE_CANCEL);
    g_object_unref(d);
    return G_SOURCE_REMOVE;
  }, dialog);
}

namespace {

// Separate from the save dialogs' counter, so the two answer lists advance independently.
std::size_t g_questions_answered = 0;

}  // namespace

void replace_question_shown(GtkMessageDialog* dialog, GtkWindow* parent) {
  const char* list = env("ZARN_TEST_REPLACE");
  if (list == nullptr) return;
  std::vector<std::string> answers;
  std::stringstream in(list);
  for (std::string item; std::getline(in, item, ';');) answers.push_back(item);
  const std::size_t i = g_questions_answered++;
  // Only the exact word "replace" agrees. With "replace;keep" the first question gets yes and the
  // second no, as does any question past the end of the list.
  const bool replace = i < answers.size() && answers[i] == "replace";
  gchar* text = nullptr;
  gchar* secondary = nullptr;
  g_object_get(dialog, "text", &text, "secondary-text", &secondary, nullptr);
  report(nlohmann::json{{"replace_question",
                         {{"text", text ? text : ""},
                          {"secondary", secondary ? secondary : ""},
                          {"modal", gtk_window_get_modal(GTK_WINDOW(dialog)) == TRUE},
                          {"transient_for_main", gtk_window_get_transient_for(GTK_WINDOW(dialog)) == parent},
                          {"visible", gtk_widget_get_visible(GTK_WIDGET(dialog)) == TRUE}}}}
             .dump());
  g_free(text);
  g_free(secondary);
  // A refusal stores a null pointer, which reads back just like no data at all; hence the
  // callback's comparison with null.
  g_object_set_data(G_OBJECT(dialog), "zarn-test-replace", GINT_TO_POINTER(replace ? 1 : 0));
  g_object_ref(dialog);
  // Answered from the main loop, not here, so that the response cannot arrive before this call has
  // returned. The reference taken above keeps the dialog valid until then.
  g_idle_add(+[](gpointer data) noexcept -> gboolean {
    auto* d = static_cast<GtkDialog*>(data);
    const bool yes = g_object_get_data(G_OBJECT(d), "zarn-test-replace") != nullptr;
    gtk_dialog_response(d, yes ? GTK_RESPONSE_ACCEPT : GTK_RESPONSE_CANCEL);
    g_object_unref(d);
    return G_SOURCE_REMOVE;
  }, dialog);
}

// Gives the path prepared by save_dialog_shown, and nothing for a dialog that was cancelled or is
// left to a person.
std::optional<std::string> chosen_path(GtkFileChooserNative* dialog) {
  if (const auto* answer = static_cast<const char*>(g_object_get_data(G_OBJECT(dialog), "zarn-test-answer"))) {
    return std::string(answer);
  }
  return std::nullopt;
}

#endif

}  // namespace zarn::platform_linux::hooks

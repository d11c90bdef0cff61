// The Linux platform layer: the main window, its web view, the zarn:// scheme answered from the
// content table, the bridge and the navigation rules (see linux_platform.hpp for the decisions).
#include "linux_platform.hpp"

#include <gtk/gtk.h>
#include <libsoup/soup.h>
#include <webkit2/webkit2.h>

#include <cstdlib>
#include <cstring>
#include <iostream>
#include <memory>
#include <string>

#include "boundary.hpp"
#include "bridge.hpp"
#include "call.hpp"
#include "content.hpp"
#include "dispatch.hpp"
#include "drawing.hpp"
#include "http_client.hpp"
#include "save_dialog.hpp"
#include "secret_store.hpp"
#include "start_ground.hpp"
#include "test_hooks.hpp"
#include "workers.hpp"

namespace zarn::platform_linux {

std::unique_ptr<Plugin> make_linux_plugin(std::string_view name, const std::shared_ptr<SaveScope>& scope);

std::unique_ptr<Plugin> LinuxPlatform::make_plugin(std::string_view name) {
  return make_linux_plugin(name, scope_);
}

gboolean LinuxPlatform::on_main_queue(gpointer self) {
  static_cast<LinuxPlatform*>(self)->main_queue_.run_pending();
  return G_SOURCE_REMOVE;
}

namespace {

constexpr const char* kStartUri = "zarn://localhost/";
constexpr guint kPageGraceMs = 100;

// The bridge's channel lives in a script world of its own, so that no frame's page can reach it:
// a script message handler is offered to every frame of the view, and a sandboxed frame posted
// to it directly. Only the relay below runs in that world, in the top frame of the program's
// origin only; it posts each call with the origin of the frame it runs in, which the dispatcher
// checks, and hands the reply back through events on the document.
constexpr const char* kBridgeWorld = "zarn-bridge";
constexpr const char* kRelayScript = R"JS((() => {
  'use strict';
  const handlers = window.webkit && window.webkit.messageHandlers;
  const channel = handlers && handlers.zarn;
  if (!channel || window.top !== window) return;
  const post = channel.postMessage.bind(channel);
  const origin = `${location.protocol}//${location.host}`;
  const answer = (id, kind, text) =>
    document.dispatchEvent(new CustomEvent('zarn-bridge-reply', { detail: `${id}\n${kind}${text}` }));
  document.addEventListener('zarn-bridge-call', (event) => {
    const call = event.detail;
    if (typeof call !== 'string') return;
    const at = call.indexOf('\n');
    if (at <= 0) return;
    const id = call.slice(0, at);
    post([origin, call.slice(at + 1)]).then(
      (reply) => answer(id, '+', String(reply)),
      (error) => answer(id, '-', String((error && error.message) || error)));
  });
  document.addEventListener('zarn-bridge-hello', () => document.dispatchEvent(new CustomEvent('zarn-bridge-ready')));
  // The theme the page keeps and shows, for the window's ground at the next start: once the start
  // page's theme step has run, at each change of the root's theme marks, and as the window hides.
  const themes = handlers.zarnTheme;
  if (!themes) return;
  let told = '';
  const tell = () => {
    let choice = null;
    try { choice = localStorage.getItem('zarn.theme'); } catch (e) { /* the page follows the system */ }
    const root = document.documentElement;
    const state = [String(choice), !!root && root.classList.contains('dark')];
    if (JSON.stringify(state) === told) return;
    told = JSON.stringify(state);
    themes.postMessage(state).catch(() => {});
  };
  document.addEventListener('DOMContentLoaded', () => {
    tell();
    new MutationObserver(tell).observe(document.documentElement, { attributes: true, attributeFilter: ['class', 'style'] });
  });
  document.addEventListener('visibilitychange', () => { if (document.visibilityState === 'hidden') tell(); });
})();
)JS";

// The bridge's post function in the page's world: a call goes to the relay as an event on the
// document, its reply comes back as one. The relay is greeted at the first call, not when this
// runs: both run at document start, in an order WebKit does not keep across worlds, and a greeting
// sent before the relay listened left the page without a bridge in one start of a few. A call
// that no relay answers is refused.
constexpr const char* kPostFunction = R"JS((() => {
  const dispatch = EventTarget.prototype.dispatchEvent;
  const listen = EventTarget.prototype.addEventListener;
  const unlisten = EventTarget.prototype.removeEventListener;
  const Custom = CustomEvent;
  let ready = false;
  const greet = () => {
    if (ready) return true;
    const greeted = () => { ready = true; };
    listen.call(document, 'zarn-bridge-ready', greeted);
    dispatch.call(document, new Custom('zarn-bridge-hello'));
    unlisten.call(document, 'zarn-bridge-ready', greeted);
    return ready;
  };
  const waiting = new Map();
  let next = 1;
  listen.call(document, 'zarn-bridge-reply', (event) => {
    const reply = event.detail;
    if (typeof reply !== 'string') return;
    const at = reply.indexOf('\n');
    const pending = waiting.get(reply.slice(0, at));
    if (at <= 0 || !pending) return;
    waiting.delete(reply.slice(0, at));
    if (reply[at + 1] === '+') pending.resolve(reply.slice(at + 2));
    else pending.reject(new Error(reply.slice(at + 2)));
  });
  return (text) => new Promise((resolve, reject) => {
    if (!greet()) {
      reject(new Error('канал к программе недоступен'));
      return;
    }
    const id = String(next++);
    waiting.set(id, { resolve, reject });
    dispatch.call(document, new Custom('zarn-bridge-call', { detail: `${id}\n${text}` }));
  });
})())JS";

std::string profile_dir(const char* base, const std::string& identifier) {
  char* p = g_build_filename(base, identifier.c_str(), nullptr);
  std::string out = p;
  g_free(p);
  return out;
}

const char* termination_reason(WebKitWebProcessTerminationReason r) {
  switch (r) {
    case WEBKIT_WEB_PROCESS_CRASHED: return "процесс страницы упал";
    case WEBKIT_WEB_PROCESS_EXCEEDED_MEMORY_LIMIT: return "процесс страницы превысил предел памяти";
    case WEBKIT_WEB_PROCESS_TERMINATED_BY_API: return "процесс страницы остановлен";
  }
  return "процесс страницы завершился";
}

// Where a call's answer goes: the reply object of the message, with the script context it came
// from. Released on the main thread by the last posted answer.
struct ReplyTarget {
  WebKitScriptMessageReply* reply;
  JSCContext* js;
  ~ReplyTarget() {
    webkit_script_message_reply_unref(reply);
    g_object_unref(js);
  }
};

std::optional<std::string> env_text(const char* name) {
  const char* v = std::getenv(name);
  if (v == nullptr) return std::nullopt;
  return std::string(v);
}

const char* policy_name(DrawingPolicy p) {
  switch (p) {
    case DrawingPolicy::engine_default: return "default";
    case DrawingPolicy::never: return "never";
    case DrawingPolicy::always: return "always";
  }
  return "default";
}

// The web view's drawing policy (drawing.hpp): the engine's own unless this machine draws OpenGL
// in software or support overrides it.
void apply_drawing_policy(WebKitSettings* settings) {
  const DrawingDecision d = decide_drawing(
      {has_usable_render_node("/dev/dri"), env_text("LIBGL_ALWAYS_SOFTWARE"), env_text("ZARN_HARDWARE_ACCELERATION")});
  if (!d.warning.empty()) std::cerr << d.warning << std::endl;
  if (d.policy == DrawingPolicy::never) {
    webkit_settings_set_hardware_acceleration_policy(settings, WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);
  } else if (d.policy == DrawingPolicy::always) {
    webkit_settings_set_hardware_acceleration_policy(settings, WEBKIT_HARDWARE_ACCELERATION_POLICY_ALWAYS);
  }
  if (d.policy != DrawingPolicy::engine_default) {
    std::cerr << "аппаратное ускорение страницы: " << policy_name(d.policy) << " (" << d.reason << ")" << std::endl;
  }
  hooks::drawing_decided(policy_name(d.policy));
}

// The system's preference for dark as the web view reads it under GTK 3 (its answer to the page's
// prefers-color-scheme): the toolkit's dark-variant setting, a theme whose name ends in "-dark", or
// GTK_THEME naming a ":dark" variant.
bool system_prefers_dark() {
  gboolean prefer = FALSE;
  gchar* name = nullptr;
  if (GtkSettings* settings = gtk_settings_get_default()) {
    g_object_get(settings, "gtk-application-prefer-dark-theme", &prefer, "gtk-theme-name", &name, nullptr);
  }
  const bool dark = prefer || (name != nullptr && g_str_has_suffix(name, "-dark"));
  g_free(name);
  const char* forced = g_getenv("GTK_THEME");
  return dark || (forced != nullptr && g_str_has_suffix(forced, ":dark"));
}

bool opens_in_browser(std::string_view uri) {
  const auto parsed = parse_uri(uri);
  if (uri.substr(0, 7) == "mailto:") return true;
  return parsed && (parsed->scheme == "http" || parsed->scheme == "https") && !parsed->host.empty();
}

class MainWindow final : public HostWindow, public HostServices {
 public:
  MainWindow(const AppContext& context, const WindowConfig& config, Dispatcher& dispatcher, Spawner& spawner,
             MainQueue& main_queue)
      : context_(context),
        config_(config),
        dispatcher_(dispatcher),
        main_queue_(main_queue),
        nonce_(make_bridge_nonce()),
        spawner_(spawner),
        secrets_(context.config.identifier, profile_dir(g_get_user_data_dir(), context.config.identifier),
                 hooks::secret_timeout_s(120)),
        http_("Zarn/" + context.config.version.text + " (Linux)", hooks::extra_ca_file()),
        theme_(profile_dir(g_get_user_data_dir(), context.config.identifier)) {
    dispatcher_.attach(context_, *this, nonce_);
  }

  void open() {
    const std::string& id = context_.config.identifier;
    WebKitWebsiteDataManager* data = webkit_website_data_manager_new(
        "base-data-directory", profile_dir(g_get_user_data_dir(), id).c_str(), "base-cache-directory",
        profile_dir(g_get_user_cache_dir(), id).c_str(), nullptr);
    web_context_ = webkit_web_context_new_with_website_data_manager(data);
    g_object_unref(data);
    hooks::web_context_created(web_context_);
    webkit_web_context_register_uri_scheme(web_context_, "zarn", &MainWindow::on_scheme, this, nullptr);
    WebKitSecurityManager* security = webkit_web_context_get_security_manager(web_context_);
    webkit_security_manager_register_uri_scheme_as_secure(security, "zarn");
    webkit_security_manager_register_uri_scheme_as_cors_enabled(security, "zarn");

    content_ = webkit_user_content_manager_new();
    const char* allow[] = {"zarn://localhost/*", nullptr};
    // The relay first, in its own world, then the bridge in the page's, which greets it.
    WebKitUserScript* relay =
        webkit_user_script_new_for_world(kRelayScript, WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                                         WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, kBridgeWorld, allow, nullptr);
    webkit_user_content_manager_add_script(content_, relay);
    webkit_user_script_unref(relay);
    const std::string script = bridge_script(kPostFunction, nonce_);
    WebKitUserScript* bridge =
        webkit_user_script_new(script.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                               WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, allow, nullptr);
    webkit_user_content_manager_add_script(content_, bridge);
    webkit_user_script_unref(bridge);
    webkit_user_content_manager_register_script_message_handler_with_reply(content_, "zarn", kBridgeWorld);
    g_signal_connect(content_, "script-message-with-reply-received::zarn", G_CALLBACK(&MainWindow::on_message), this);
    webkit_user_content_manager_register_script_message_handler_with_reply(content_, "zarnTheme", kBridgeWorld);
    g_signal_connect(content_, "script-message-with-reply-received::zarnTheme", G_CALLBACK(&MainWindow::on_theme),
                     this);

    window_ = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_title(GTK_WINDOW(window_), config_.title.c_str());
    gtk_window_set_default_size(GTK_WINDOW(window_), config_.width, config_.height);
    GdkGeometry limits{};
    limits.min_width = config_.min_width;
    limits.min_height = config_.min_height;
    gtk_window_set_geometry_hints(GTK_WINDOW(window_), nullptr, &limits, GDK_HINT_MIN_SIZE);
    if (!context_.icon.rgba.empty()) {
      GBytes* pixels = g_bytes_new(context_.icon.rgba.data(), context_.icon.rgba.size());
      GdkPixbuf* icon = gdk_pixbuf_new_from_bytes(pixels, GDK_COLORSPACE_RGB, TRUE, 8, context_.icon.width,
                                                  context_.icon.height, context_.icon.width * 4);
      gtk_window_set_icon(GTK_WINDOW(window_), icon);
      g_object_unref(icon);
      g_bytes_unref(pixels);
    }
    hooks::install(content_, GTK_WINDOW(window_));

    view_ = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", web_context_,
                                         "user-content-manager", content_, nullptr));
    WebKitSettings* settings = webkit_web_view_get_settings(view_);
#ifdef ZARN_DEVTOOLS
    webkit_settings_set_enable_developer_extras(settings, TRUE);
#else
    webkit_settings_set_enable_developer_extras(settings, FALSE);
#endif
    webkit_settings_set_javascript_can_open_windows_automatically(settings, FALSE);
    apply_drawing_policy(settings);
    g_signal_connect(view_, "decide-policy", G_CALLBACK(&MainWindow::on_decide_policy), this);
    g_signal_connect(view_, "create", G_CALLBACK(&MainWindow::on_create), this);
    g_signal_connect(view_, "notify::title", G_CALLBACK(&MainWindow::on_title), this);
    g_signal_connect(view_, "load-changed", G_CALLBACK(&MainWindow::on_load_changed), this);
    g_signal_connect(view_, "load-failed", G_CALLBACK(&MainWindow::on_load_failed), this);
    g_signal_connect(view_, "web-process-terminated", G_CALLBACK(&MainWindow::on_terminated), this);

    gtk_container_add(GTK_CONTAINER(window_), GTK_WIDGET(view_));
    destroy_handler_ = g_signal_connect(window_, "destroy", G_CALLBACK(&MainWindow::on_destroy), this);
    g_signal_connect(window_, "delete-event", G_CALLBACK(&MainWindow::on_delete), this);
    dialog_ = std::make_unique<GtkSaveDialog>(GTK_WINDOW(window_));
    // The ground of the kept theme before the first frame: the window's own (else the toolkit's
    // grey shows until the view draws) and the view's (else its white shows until the page paints).
    ground_css_ = gtk_css_provider_new();
    gtk_style_context_add_provider(gtk_widget_get_style_context(window_), GTK_STYLE_PROVIDER(ground_css_),
                                   GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
    paint_ground(starts_dark(theme_.read(), system_prefers_dark()));
    hooks::watch_frames(window_);
    gtk_widget_show_all(window_);
    hooks::started(context_.config.version.text);
    gtk_widget_grab_focus(GTK_WIDGET(view_));
    webkit_web_view_load_uri(view_, hooks::start_uri(kStartUri).c_str());
  }

  ~MainWindow() override {
    if (grace_ != 0) g_source_remove(grace_);
    // The keyring's and libcurl's waits end at once, not at their next look at the flag.
    secrets_.stop();
    http_.stop();
    workers_.stop();
    dialog_.reset();
    if (window_ != nullptr) {
      // The loop has ended (the restart after an update ends it from inside): the window goes
      // without its destroy handler, which would end a loop that no longer runs.
      g_signal_handler_disconnect(window_, destroy_handler_);
      end_page();
      gtk_widget_destroy(window_);
    }
    if (content_ != nullptr) g_object_unref(content_);
    if (web_context_ != nullptr) g_object_unref(web_context_);
    if (ground_css_ != nullptr) g_object_unref(ground_css_);
  }

  bool failed() const { return failed_; }

  // HostWindow
  std::string_view label() const override { return config_.label; }

  std::string page_origin() const override {
    const char* uri = view_ ? webkit_web_view_get_uri(view_) : nullptr;
    return uri ? origin_of(uri) : "null";
  }

  std::optional<std::string> request_print() override {
    if (view_ == nullptr || window_ == nullptr) return std::string("окно без страницы");
    if (!webkit_web_view_get_is_web_process_responsive(view_)) return std::string("страница не отвечает");
    // Posted, so the call's answer leaves first; the dialog runs from the host's side, so the page
    // keeps running and sees the answer while the dialog is open (a page-side window.print()
    // would hold the page's script until the dialog closes).
    // At idle priority, below the queue's wake, so the answer already posted leaves first.
    g_idle_add(
        [](gpointer self_ptr) -> gboolean {
          at_c_boundary("открытии печати", [self = static_cast<MainWindow*>(self_ptr)] {
            if (self->view_ == nullptr || hooks::print_requested()) return;
            WebKitPrintOperation* op = webkit_print_operation_new(self->view_);
            g_signal_connect(op, "failed", G_CALLBACK(&MainWindow::on_print_failed), nullptr);
            webkit_print_operation_run_dialog(op, GTK_WINDOW(self->window_));
            g_object_unref(op);
          });
          return G_SOURCE_REMOVE;
        },
        this);
    return std::nullopt;
  }

  void send_to_channel(std::uint32_t channel, const nlohmann::json& message) override {
    if (view_ == nullptr) return;
    GVariantDict args;
    g_variant_dict_init(&args, nullptr);
    g_variant_dict_insert(&args, "id", "u", channel);
    const std::string text = message.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    g_variant_dict_insert(&args, "message", "s", text.c_str());
    webkit_web_view_call_async_javascript_function(
        view_, "window.__ZARN__ && window.__ZARN__.__deliver(id, message);", -1, g_variant_dict_end(&args),
        nullptr, nullptr, nullptr, nullptr, nullptr);
  }

  // HostServices
  const AppContext& context() const override { return context_; }
  void post_to_main(std::function<void()> task) override { post(std::move(task)); }
  void post(std::function<void()> task) { main_queue_.post(std::move(task)); }
  void run_on_worker(std::function<void()> task) override { workers_.run(std::move(task)); }
  const std::atomic<bool>& stopping() const override { return workers_.stopping(); }
  void quit() override {
    post([] { end_loop(); });
  }
  SaveDialog* save_dialog() override { return dialog_.get(); }
  SecretStore* secret_store() override { return &secrets_; }
  HttpClient* http() override { return &http_; }
  Spawner* spawner() override { return &spawner_; }

 private:
  static void on_scheme(WebKitURISchemeRequest* request, gpointer self_ptr) {
    bool finished = false;
    at_c_boundary_or(
        "ответе на адрес zarn://", [&] { static_cast<MainWindow*>(self_ptr)->answer_scheme(request, finished); },
        [&](std::string_view what) {
          if (finished) return;
          GError* error = g_error_new(G_IO_ERROR, G_IO_ERROR_FAILED, "сбой в программе: %.*s",
                                      static_cast<int>(what.size()), what.data());
          webkit_uri_scheme_request_finish_error(request, error);
          g_error_free(error);
        });
  }

  void answer_scheme(WebKitURISchemeRequest* request, bool& finished) {
    MainWindow* self = this;
    const char* uri = webkit_uri_scheme_request_get_uri(request);
    const char* method = webkit_uri_scheme_request_get_http_method(request);
    Response r;
    if (auto special = hooks::special_page(webkit_uri_scheme_request_get_path(request))) {
      r.content_type = "text/html; charset=utf-8";
      r.body.assign(special->begin(), special->end());
    } else {
      r = answer_request(self->context_.content->table, method ? method : "GET", uri ? uri : "");
    }
    auto* body = new std::vector<unsigned char>(std::move(r.body));
    GBytes* bytes = g_bytes_new_with_free_func(body->data(), body->size(),
                                               [](gpointer b) { delete static_cast<std::vector<unsigned char>*>(b); },
                                               body);
    GInputStream* stream = g_memory_input_stream_new_from_bytes(bytes);
    WebKitURISchemeResponse* response =
        webkit_uri_scheme_response_new(stream, static_cast<gint64>(g_bytes_get_size(bytes)));
    webkit_uri_scheme_response_set_status(response, r.status, r.reason.c_str());
    webkit_uri_scheme_response_set_content_type(response, r.content_type.c_str());
    SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
    soup_message_headers_append(headers, "Content-Type", r.content_type.c_str());
    for (const auto& [name, value] : r.headers) soup_message_headers_append(headers, name.c_str(), value.c_str());
    webkit_uri_scheme_response_set_http_headers(response, headers);
    webkit_uri_scheme_request_finish_with_response(request, response);
    finished = true;
    g_object_unref(response);
    g_object_unref(stream);
    g_bytes_unref(bytes);
  }

  static gboolean on_message(WebKitUserContentManager*, JSCValue* value, WebKitScriptMessageReply* reply,
                             gpointer self_ptr) {
    // Once the responder exists it answers the call whatever happens (a failure on the way
    // becomes its rejection); before that, the reply is answered here.
    bool handed = false;
    at_c_boundary_or(
        "вызове со страницы", [&] { static_cast<MainWindow*>(self_ptr)->receive(value, reply, handed); },
        [&](std::string_view what) {
          if (handed) return;
          const std::string text = encode_rejected(failed_command_text({}, what));
          JSCValue* answer = jsc_value_new_string(jsc_value_get_context(value), text.c_str());
          webkit_script_message_reply_return_value(reply, answer);
          g_object_unref(answer);
        });
    return TRUE;
  }

  void receive(JSCValue* value, WebKitScriptMessageReply* reply, bool& handed) {
    MainWindow* self = this;
    auto target = std::shared_ptr<ReplyTarget>(
        new ReplyTarget{webkit_script_message_reply_ref(reply),
                        JSC_CONTEXT(g_object_ref(jsc_value_get_context(value)))});
    // The sink hands its only reference to the posted answer, so the reply object is released on
    // the main thread even when a plugin answers from a worker.
    Responder responder([self, target](std::string json) mutable {
      self->post([target = std::move(target), json = std::move(json)] {
        JSCValue* answer = jsc_value_new_string(target->js, json.c_str());
        webkit_script_message_reply_return_value(target->reply, answer);
        g_object_unref(answer);
      });
    });
    handed = true;
    // [the calling frame's origin, the call's JSON text], as the relay posts it.
    std::string parts[2];
    for (guint i = 0; i < 2; ++i) {
      JSCValue* part = jsc_value_is_array(value) ? jsc_value_object_get_property_at_index(value, i) : nullptr;
      if (part == nullptr || !jsc_value_is_string(part)) {
        if (part != nullptr) g_object_unref(part);
        responder.reject("неверный вызов: ожидался текст JSON");
        return;
      }
      char* text = jsc_value_to_string(part);
      parts[i] = text ? text : "";
      g_free(text);
      g_object_unref(part);
    }
    self->dispatcher_.dispatch(parts[1], *self, std::move(responder), parts[0]);
  }

  // The relay's report of the theme the page keeps and shows: [stored choice, shown dark].
  static gboolean on_theme(WebKitUserContentManager*, JSCValue* value, WebKitScriptMessageReply* reply,
                           gpointer self_ptr) {
    JSCValue* answer = jsc_value_new_null(jsc_value_get_context(value));
    webkit_script_message_reply_return_value(reply, answer);
    g_object_unref(answer);
    at_c_boundary("смене темы", [&] { static_cast<MainWindow*>(self_ptr)->take_theme(value); });
    return TRUE;
  }

  void take_theme(JSCValue* value) {
    if (!jsc_value_is_array(value)) return;
    JSCValue* choice = jsc_value_object_get_property_at_index(value, 0);
    JSCValue* dark = jsc_value_object_get_property_at_index(value, 1);
    if (jsc_value_is_string(choice) && jsc_value_is_boolean(dark)) {
      char* word = jsc_value_to_string(choice);
      if (auto why = theme_.keep(saved_theme_from(word ? word : ""))) {
        std::cerr << "zarn: тема для следующего запуска не сохранена: " << *why << std::endl;
      }
      g_free(word);
      // A reload after the page's process ended starts on the ground of the theme shown now.
      paint_ground(jsc_value_to_boolean(dark));
    }
    g_object_unref(choice);
    g_object_unref(dark);
  }

  void paint_ground(bool dark) {
    const Rgb ground = start_ground(dark);
    const std::string css = "window { background-color: " + css_hex(ground) + "; }";
    gtk_css_provider_load_from_data(ground_css_, css.c_str(), -1, nullptr);
    const GdkRGBA colour{ground.r / 255.0, ground.g / 255.0, ground.b / 255.0, 1.0};
    if (view_ != nullptr) webkit_web_view_set_background_color(view_, &colour);
  }

  static gboolean on_decide_policy(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type,
                                   gpointer self_ptr) {
    // A navigation that could not be judged is not taken.
    bool decided = false;
    gboolean handled = FALSE;
    at_c_boundary_or(
        "решении о переходе",
        [&] { handled = static_cast<MainWindow*>(self_ptr)->decide(decision, type, decided); },
        [&](std::string_view) {
          if (!decided) webkit_policy_decision_ignore(decision);
          handled = TRUE;
        });
    return handled;
  }

  gboolean decide(WebKitPolicyDecision* decision, WebKitPolicyDecisionType type, bool& decided) {
    MainWindow* self = this;
    if (type != WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION && type != WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION) {
      return FALSE;  // responses: the default
    }
    WebKitNavigationAction* action =
        webkit_navigation_policy_decision_get_navigation_action(WEBKIT_NAVIGATION_POLICY_DECISION(decision));
    const char* raw = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
    const std::string uri = raw ? raw : "";
    const bool own = origin_of(uri) == kContentOrigin;
    if (type == WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION &&
        (own || uri == "about:blank" || uri == "about:srcdoc")) {
      decided = true;
      webkit_policy_decision_use(decision);
      return TRUE;
    }
    decided = true;
    webkit_policy_decision_ignore(decision);
    const bool asked = type == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION ||
                       webkit_navigation_action_is_user_gesture(action) ||
                       webkit_navigation_action_get_navigation_type(action) == WEBKIT_NAVIGATION_TYPE_LINK_CLICKED;
    if (!own && asked && opens_in_browser(uri)) self->open_in_browser(uri);
    return TRUE;
  }

  // window.open() asks for a new view without a policy decision first: never a second window;
  // an address of another origin goes to the browser.
  static GtkWidget* on_create(WebKitWebView*, WebKitNavigationAction* action, gpointer self_ptr) {
    at_c_boundary("открытии нового окна", [&] {
      auto* self = static_cast<MainWindow*>(self_ptr);
      const char* raw = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
      const std::string uri = raw ? raw : "";
      if (origin_of(uri) != kContentOrigin && opens_in_browser(uri)) self->open_in_browser(uri);
    });
    return nullptr;
  }

  static void on_title(GObject*, GParamSpec*, gpointer self_ptr) {
    at_c_boundary("смене заголовка", [&] {
      auto* self = static_cast<MainWindow*>(self_ptr);
      const char* title = webkit_web_view_get_title(self->view_);
      gtk_window_set_title(GTK_WINDOW(self->window_), title && *title ? title : self->config_.title.c_str());
      hooks::title_changed(gtk_window_get_title(GTK_WINDOW(self->window_)));
    });
  }

  static void on_load_changed(WebKitWebView* view, WebKitLoadEvent event, gpointer self_ptr) {
    at_c_boundary("загрузке страницы", [&] {
      auto* self = static_cast<MainWindow*>(self_ptr);
      if (event != WEBKIT_LOAD_FINISHED || self->loaded_) return;
      self->loaded_ = true;
      hooks::page_loaded(view);
    });
  }

  static gboolean on_load_failed(WebKitWebView*, WebKitLoadEvent, gchar* uri, GError* error, gpointer self_ptr) {
    at_c_boundary("сбое загрузки страницы", [&] {
      auto* self = static_cast<MainWindow*>(self_ptr);
      const bool cancelled = g_error_matches(error, WEBKIT_NETWORK_ERROR, WEBKIT_NETWORK_ERROR_CANCELLED) ||
                             g_error_matches(error, WEBKIT_POLICY_ERROR,
                                             WEBKIT_POLICY_ERROR_FRAME_LOAD_INTERRUPTED_BY_POLICY_CHANGE);
      if (!self->loaded_ && !cancelled && uri && origin_of(uri) == kContentOrigin) {
        self->fail(std::string("не удалось загрузить интерфейс: ") + error->message);
      }
    });
    return FALSE;
  }

  static void on_terminated(WebKitWebView* view, WebKitWebProcessTerminationReason reason, gpointer self_ptr) {
    at_c_boundary("завершении процесса страницы", [&] {
      auto* self = static_cast<MainWindow*>(self_ptr);
      if (self->closing_) return;
      if (!self->loaded_) {
        self->fail(termination_reason(reason));
        return;
      }
      // The interface keeps what it needs in local storage; a fresh page restores it.
      std::cerr << "zarn: " << termination_reason(reason) << "; страница загружается заново" << std::endl;
      webkit_web_view_reload(view);
    });
  }

  static void on_print_failed(WebKitPrintOperation*, GError* error, gpointer) {
    // The command has answered already; the person sees the dialog close without printing.
    at_c_boundary("сбое печати", [&] {
      std::cerr << "zarn: печать не удалась: " << (error ? error->message : "") << std::endl;
    });
  }

  // The person closes the window: it goes at once, the page's process a moment later (end_page).
  static gboolean on_delete(GtkWidget* window, GdkEvent*, gpointer self_ptr) {
    at_c_boundary("закрытии окна", [&] {
      auto* self = static_cast<MainWindow*>(self_ptr);
      if (self->grace_ != 0) return;
      gtk_widget_hide(window);
      self->grace_ = g_timeout_add(kPageGraceMs, &MainWindow::on_grace_end, self);
    });
    return TRUE;
  }

  static gboolean on_grace_end(gpointer self_ptr) {
    at_c_boundary("закрытии окна", [&] {
      auto* self = static_cast<MainWindow*>(self_ptr);
      self->grace_ = 0;
      if (self->window_ != nullptr) gtk_widget_destroy(self->window_);
    });
    return G_SOURCE_REMOVE;
  }

  static void on_destroy(GtkWidget*, gpointer self_ptr) {
    at_c_boundary("закрытии окна", [&] {
      auto* self = static_cast<MainWindow*>(self_ptr);
      self->dialog_.reset();
      self->end_page();
      self->window_ = nullptr;
      self->view_ = nullptr;
    });
    end_loop();
  }

  // Ends the page's process. Left to itself it noticed the window's end only after this process
  // had gone and then took 0.1 to 3.6 s to tear its page down, holding the program's output the
  // while. A closed window is hidden first and its page ended kPageGraceMs later: the page sends
  // its local storage writes from a thread of its own, and ending it at the close request lost a
  // value written just before, once in some forty closes. What has left the page by then the
  // network process writes out as it ends.
  void end_page() {
    closing_ = true;
    if (view_ != nullptr) webkit_web_view_terminate_web_process(view_);
  }

  // Ends the event loop if it still runs: a second end (the window destroyed after a restart
  // has ended the loop) would be a GTK assertion on standard error.
  static void end_loop() {
    if (gtk_main_level() > 0) gtk_main_quit();
  }

  void fail(const std::string& why) {
    if (failed_) return;
    failed_ = true;
    std::cerr << "окно приложения «Зарн» не открылось: " << why << std::endl;
    end_loop();
  }

  void open_in_browser(const std::string& uri) {
    if (hooks::log_external(view_, uri)) return;
    GError* error = nullptr;
    if (!gtk_show_uri_on_window(GTK_WINDOW(window_), uri.c_str(), GDK_CURRENT_TIME, &error)) {
      std::cerr << "zarn: не удалось открыть ссылку в браузере: " << (error ? error->message : "") << std::endl;
      g_clear_error(&error);
    }
  }

  const AppContext& context_;
  const WindowConfig& config_;
  Dispatcher& dispatcher_;
  MainQueue& main_queue_;
  std::string nonce_;
  WorkerPool workers_;
  Spawner& spawner_;
  LibsecretStore secrets_;
  CurlHttpClient http_;
  std::unique_ptr<GtkSaveDialog> dialog_;
  KeptTheme theme_;
  GtkCssProvider* ground_css_ = nullptr;
  WebKitWebContext* web_context_ = nullptr;
  WebKitUserContentManager* content_ = nullptr;
  GtkWidget* window_ = nullptr;
  WebKitWebView* view_ = nullptr;
  gulong destroy_handler_ = 0;
  bool loaded_ = false;
  bool failed_ = false;
  bool closing_ = false;  // the page's process is ended on purpose: no reload
  guint grace_ = 0;       // the closed window's wait before its page is ended
};

std::string no_display_text() {
  const char* display = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  if ((display == nullptr || *display == '\0') && (wayland == nullptr || *wayland == '\0')) {
    return "нет дисплея (не заданы DISPLAY и WAYLAND_DISPLAY)";
  }
  std::string name = display && *display ? display : wayland;
  return "не удалось подключиться к дисплею «" + name + "»";
}

}  // namespace

RunOutcome LinuxPlatform::run(AppContext context, Dispatcher& dispatcher) {
  g_set_prgname("zarn");
  g_set_application_name(context.config.product_name.c_str());
  if (!gtk_init_check(&argc_, &argv_)) return {RunOutcome::Kind::not_started, no_display_text()};
  const WindowConfig* config = context.config.windows.empty() ? nullptr : &context.config.windows.front();
  if (config == nullptr) return {RunOutcome::Kind::not_started, "в конфигурации нет окна"};
  hooks::adjust_context(context);
  bool failed = false;
  {
    MainWindow window(context, *config, dispatcher, spawner_, main_queue_);
    window.open();
    gtk_main();
    // From here nothing posted runs; the window's teardown joins the workers, whose last answers
    // wait in the queue and are released below, on this thread.
    main_queue_.close();
    failed = window.failed();
  }
  main_queue_.discard();
  return {failed ? RunOutcome::Kind::failed_after_start : RunOutcome::Kind::ended, {}};
}

}  // namespace zarn::platform_linux

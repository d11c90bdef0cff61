// Call routing (see dispatch.hpp for the decisions).
#include "dispatch.hpp"

#include "boundary.hpp"
#include "commands.hpp"
#include "content.hpp"

namespace zarn {

// Takes one posted envelope through decoding, the frame's origin check, the host commands and the
// grant to a plugin, and rejects the call at the first step that refuses it. The dispatch
// functions wrap this path so that a thrown failure becomes a rejection. The responder travels by
// reference until a plugin is found and is then moved into the plugin call, which is why the
// plugin step has a failure handler of its own. Plugin commands need attach to have been called
// first; host commands need the handler switched on.
std::string unknown_command_text(std::string_view name) {
  return "неизвестная команда «" + std::string(name) + "»";
}

Dispatcher::Dispatcher(std::string platform_name, PluginRegistry& plugins)
    : platform_name_(std::move(platform_name)), plugins_(plugins) {}

// Keeps pointers to the context and the host, so both must outlive the calls dispatched after
// this.
void Dispatcher::attach(const AppContext& context, HostServices& host, std::string nonce) {
  context_ = &context;
  host_ = &host;
  nonce_ = std::move(nonce);
}

// The name is empty when the failure came before the envelope was decoded; the text then shows
// "?".
std::string failed_command_text(std::string_view name, std::string_view what) {
  return "команда «" + std::string(name.empty() ? "?" : name) + "» не выполнена: сбой в программе (" +
         std::string(what) + ")";
}

void Dispatcher::dispatch(std::string_view envelope, HostWindow& window, Responder responder,
                          std::string_view frame_origin) noexcept {
  // Declared outside the guarded call so the failure handler can still read what route stored
  // before it threw.
  std::string name;
  at_c_boundary_or(
      "вызове со страницы", [&] { route(envelope, window, frame_origin, responder, name); },
      [&](std::string_view what) { responder.reject(failed_command_text(name, what)); });
}

void Dispatcher::dispatch(std::string_view envelope, HostWindow& window, Responder responder) noexcept {
  std::string origin;
  // If the page's origin cannot be read it becomes "null", which differs from the program's
  // origin, so route refuses the call instead of letting it through.
  at_c_boundary_or(
      "вызове со страницы", [&] { origin = window.page_origin(); }, [&](std::string_view) { origin = "null"; });
  dispatch(envelope, window, std::move(responder), origin);
}

void Dispatcher::route(std::string_view envelope, HostWindow& window, std::string_view frame_origin,
                       Responder& responder, std::string& name) {
  DecodedCall decoded = decode_call(envelope);
  if (!decoded.call) {
    responder.reject(decoded.error);
    return;
  }
  Call& call = *decoded.call;
  name = call.command;
  if (frame_origin != kContentOrigin) {
    responder.reject("команда «" + call.command + "» разрешена только страницам программы, а не «" +
                     std::string(frame_origin) + "»");
    return;
  }
  // A true result means the call was taken as a host command, so routing ends here. With the
  // handler off, host command names go on to the plugin split below.
  if (handler_installed_ && обработчик_команд(call, window, responder, platform_name_)) return;

  const auto plugin_name = split_plugin_command(call.command);
  if (!plugin_name) {
    responder.reject(unknown_command_text(call.command));
    return;
  }
  if (context_ == nullptr || host_ == nullptr) {
    responder.reject(not_supported_text(call.command));
    return;
  }
  // Pairs the nonce sent in the envelope with the frame's origin and window label; the grant
  // compares it with nonce_, the one given to attach for this run.
  const CallFrom from{window.label(), frame_origin, call.nonce};
  if (auto refusal = context_->grant.check(from, nonce_, call.command)) {
    responder.reject(*refusal);
    return;
  }
  // Looked up after the grant, so a command that is not granted gets the grant's refusal whether
  // or not its plugin is registered.
  Plugin* plugin = plugins_.find(plugin_name->registry_name());
  if (plugin == nullptr) {
    responder.reject(not_supported_text(call.command));
    return;
  }
  // From here on only pc.responder may answer: the caller's responder has been moved from, so a
  // failure left to the outer handler would have nothing to reject with.
  PluginCall pc{call, window, *host_, std::move(responder)};
  // A plugin that throws still answers: with its failure while it holds the responder, else
  // through whatever it handed the responder to (a worker's task) as that goes.
  at_c_boundary_or(
      "вызове со страницы",
      [&] {
        // A false result means the plugin does not know the command. The answered() test keeps a
        // plugin that already replied from being answered twice.
        if (!plugin->handle(plugin_name->command, pc) && !pc.responder.answered()) {
          pc.responder.reject(not_supported_text(call.command));
        }
      },
      [&](std::string_view what) { pc.responder.reject(failed_command_text(call.command, what)); });
}

}  // namespace zarn

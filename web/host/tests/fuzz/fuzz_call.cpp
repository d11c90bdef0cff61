// libFuzzer target: the call decoder on arbitrary bytes, and the dispatcher behind it with the
// generated-shaped grant. Whatever the page posts must end in exactly one answer, never a crash.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "call.hpp"
#include "context.hpp"
#include "dispatch.hpp"
#include "grant.hpp"

namespace {

class Window final : public zarn::HostWindow {
 public:
  std::string_view label() const override { return "main"; }
  std::string page_origin() const override { return "zarn://localhost"; }
  std::optional<std::string> request_print() override { return std::nullopt; }
  void send_to_channel(std::uint32_t, const nlohmann::json&) override {}
};

class Services final : public zarn::HostServices {
 public:
  explicit Services(const zarn::AppContext& c) : c_(c) {}
  const zarn::AppContext& context() const override { return c_; }
  // Tasks run inside the call, here and on the worker, so an answer given from a task arrives
  // before dispatch() returns and is counted.
  void post_to_main(std::function<void()> task) override { task(); }
  void run_on_worker(std::function<void()> task) override { task(); }
  const std::atomic<bool>& stopping() const override { return stopping_; }
  void quit() override {}
  zarn::SaveDialog* save_dialog() override { return nullptr; }
  zarn::SecretStore* secret_store() override { return nullptr; }
  zarn::HttpClient* http() override { return nullptr; }
  zarn::Spawner* spawner() override { return nullptr; }

 private:
  const zarn::AppContext& c_;
  std::atomic<bool> stopping_{false};
};

// Built on the first call and reused for later inputs. The context is declared before the services
// because they keep a reference to it, and statics are destroyed in reverse order.
zarn::Dispatcher& dispatcher() {
  static const std::string_view windows[] = {"main"};
  static const std::string_view commands[] = {"plugin:dialog|save", "plugin:fs|write_file"};
  static zarn::AppContext context = [] {
    zarn::AppContext c;
    c.grant = zarn::Grant(zarn::GrantSource{"main-window", windows, true, commands});
    return c;
  }();
  static Services services(context);
  static zarn::PluginRegistry plugins;
  static zarn::Dispatcher d = [] {
    zarn::Dispatcher x("linux", plugins);
    x.set_handler_installed(true);
    // A one-letter nonce is within reach of mutated input, so signed calls get past that check
    // too.
    x.attach(context, services, "x");
    return x;
  }();
  return d;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const zarn::DecodedCall d = zarn::decode_call(text);
  if (d.call) {
    (void)d.call->header("path");
    (void)zarn::channel_id(d.call->args.value("onEvent", nlohmann::json()));
    (void)zarn::split_plugin_command(d.call->command);
  } else if (d.error.empty()) {
    __builtin_trap();  // a refusal must say why
  }
  Window window;
  int answers = 0;
  dispatcher().dispatch(text, window, zarn::Responder([&](std::string reply) {
                        ++answers;
                        if (nlohmann::json::parse(reply, nullptr, false).is_discarded()) __builtin_trap();
                      }));
  // The temporary Responder is gone by now, so an answer sent on its destruction is already
  // counted.
  if (answers != 1) __builtin_trap();
  return 0;
}

// Shared fixtures of the host's unit tests: in-memory content tables, a recording responder, and
// fakes of a window and of the host services (no display needed).
#pragma once

#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "context.hpp"
#include "files.hpp"
#include "host.hpp"
#include "pack.hpp"
#include "responder.hpp"
#include "workers.hpp"

namespace zarn::test {

inline std::unique_ptr<PackedTable> pack(const std::vector<std::pair<std::string, std::string>>& files,
                                         int quality = 5) {
  std::vector<SourceFile> in;
  for (const auto& [path, text] : files) in.push_back({path, {text.begin(), text.end()}});
  return pack_files(std::move(in), quality);
}

// Collects the replies a responder sends, decoded.
struct Replies {
  std::vector<nlohmann::json> got;
  std::mutex mutex;  // answers may come from workers
  Responder make() {
    return Responder([this](std::string text) {
      std::lock_guard lock(mutex);
      got.push_back(nlohmann::json::parse(text));
    });
  }
  bool resolved_with(const nlohmann::json& value) const {
    return got.size() == 1 && got[0].at("ok") == true && got[0].at("value") == value;
  }
  std::string rejection() const {
    if (got.size() != 1 || got[0].at("ok") != false) return "<not exactly one rejection: " + nlohmann::json(got).dump() + ">";
    return got[0].at("error").get<std::string>();
  }
};

class FakeWindow final : public HostWindow {
 public:
  std::string label_ = "main";
  std::string origin_ = "zarn://localhost";
  std::optional<std::string> print_error;
  int prints = 0;
  std::vector<std::pair<std::uint32_t, nlohmann::json>> channel_messages;

  std::string_view label() const override { return label_; }
  std::string page_origin() const override { return origin_; }
  std::optional<std::string> request_print() override {
    ++prints;
    return print_error;
  }
  void send_to_channel(std::uint32_t id, const nlohmann::json& m) override { channel_messages.emplace_back(id, m); }
};

// The host's services with the platform's parts given by the test. Work for the workers runs on a
// real pool when `pool` is set (the test then waits with drain()), else at once on the caller.
class FakeServices final : public HostServices {
 public:
  explicit FakeServices(const AppContext& c) : context_(c) {}
  const AppContext& context() const override { return context_; }
  void post_to_main(std::function<void()> task) override { task(); }
  void run_on_worker(std::function<void()> task) override {
    if (pool) {
      pool->run(std::move(task));
    } else {
      task();
    }
  }
  const std::atomic<bool>& stopping() const override { return stopping_flag; }
  void quit() override { ++quits; }
  SaveDialog* save_dialog() override { return dialog; }
  SecretStore* secret_store() override { return secrets; }
  HttpClient* http() override { return http_client; }
  Spawner* spawner() override { return spawner_service; }

  // Waits for everything given to the pool.
  void drain() {
    if (pool) pool->wait_idle();
  }

  SaveDialog* dialog = nullptr;
  SecretStore* secrets = nullptr;
  HttpClient* http_client = nullptr;
  Spawner* spawner_service = nullptr;
  std::unique_ptr<WorkerPool> pool;
  std::atomic<bool> stopping_flag{false};
  int quits = 0;

 private:
  const AppContext& context_;
};

}  // namespace zarn::test

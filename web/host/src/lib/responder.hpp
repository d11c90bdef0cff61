// The one-shot answer to a call from the page.
//
// Decisions:
// - A call is answered exactly once: the first resolve or reject wins, later ones are ignored, and
//   a responder dropped without an answer rejects on its own. Otherwise a plugin that forgets to
//   answer on one error path would leave the interface's promise pending forever (an export button
//   spinning with nothing to say).
// - The sink the platform gives is responsible for delivering on the thread that owns the web view;
//   a plugin may answer from a worker thread.
// - The destructor never throws: a sink that fails there is logged at the C boundary.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace zarn {

inline constexpr std::string_view kUnansweredText = "команда завершилась без ответа";

class Responder {
 public:
  using Sink = std::function<void(std::string reply_json)>;

  explicit Responder(Sink sink);
  Responder(Responder&&) noexcept = default;
  Responder& operator=(Responder&&) noexcept = delete;
  Responder(const Responder&) = delete;
  Responder& operator=(const Responder&) = delete;
  ~Responder();

  void resolve(const nlohmann::json& value);
  void reject(std::string_view text);
  bool answered() const;

 private:
  struct State {
    Sink sink;
    std::atomic<bool> answered{false};
  };
  bool claim();
  std::unique_ptr<State> state_;
};

}  // namespace zarn

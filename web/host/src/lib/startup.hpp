// The host's start-up routine, in order: the application builder (plugin registry, dispatcher),
// the platform's plugins (fs, dialog, notification, updater, process, then the token store), the
// two host commands, the packaged-content record, the context built on a thread with an 8 MiB
// stack, then the window.
//
// Decisions:
// - Messages go to standard error only, never a dialog (no console); every failure exits 101 with
//   one line (no thread, a failed context "не удалось создать контекст приложения: <why>", a failed
//   wait, a run that cannot start, the platform's own after the loop started); a closed window 0.
// - The thread uses pthread attributes (std::thread sets no stack size), named "zarn-context";
//   its result sits in a cell written once and taken once after the join (a second take throws).
// - A failure inside the builder, an allocation failure included, is caught at the thread's
//   boundary, its objects released while unwinding, and reaches start-up as the thread's result
//   rather than an abort with no message.
#pragma once

#include <pthread.h>

#include <functional>
#include <iosfwd>
#include <optional>
#include <stdexcept>
#include <string>
#include <variant>

#include "context.hpp"
#include "platform.hpp"

namespace zarn {

inline constexpr std::size_t kContextThreadStack = 8 * 1024 * 1024;  // 8,388,608 bytes
inline constexpr int kFailureExitStatus = 101;

// Holds the thread's result: the context or the builder's failure. Written once, taken once.
template <typename T>
class ResultCell {
 public:
  void set_value(T value) { slot_.template emplace<1>(std::move(value)); }
  void set_failure(std::string why) { slot_.template emplace<2>(std::move(why)); }
  bool empty() const { return slot_.index() == 0; }

  // Moves the result out; throws std::logic_error on a second take or when nothing was written.
  std::variant<T, std::string> take() {
    if (taken_) throw std::logic_error("the context thread's result was already taken");
    taken_ = true;
    if (slot_.index() == 1) return std::variant<T, std::string>(std::in_place_index<0>, std::move(std::get<1>(slot_)));
    if (slot_.index() == 2) return std::variant<T, std::string>(std::in_place_index<1>, std::move(std::get<2>(slot_)));
    throw std::logic_error("the context thread ended without a result");
  }

 private:
  std::variant<std::monostate, T, std::string> slot_;
  bool taken_ = false;
};

using ThreadCreate = int (*)(pthread_t*, const pthread_attr_t*, void* (*)(void*), void*);

struct StartupInputs {
  const ContextSource* source = &generated::kContextSource;
  const PackagedContent* record = &generated::kPackagedContent;
  std::ostream* err = nullptr;          // standard error when null
  ThreadCreate create_thread = nullptr;  // pthread_create when null (tests inject failures)
};

// Runs `body` on a new thread with an 8 MiB stack and waits for it. Returns 0, or the error number
// of the creation (`created` false) or of the join (`created` true).
struct ThreadRun {
  int error = 0;
  bool created = false;
};
ThreadRun run_on_big_stack(const std::function<void()>& body, ThreadCreate create = nullptr,
                           std::size_t* stack_seen = nullptr);

int запустить_программу(Platform& platform, const StartupInputs& inputs = {});

}  // namespace zarn

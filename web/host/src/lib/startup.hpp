// The host's start-up routine.
//
// In order: create the application builder (the plugin registry and the dispatcher), register the
// plugins the platform has (file system, dialog, notification, updater, process, then the
// program's own: the refresh token's store), install the
// handler of the two host commands, assemble the packaged-content record, build the application
// context on a thread of its own with an 8 MiB stack and wait for it, then run the window with the
// context.
//
// Exit statuses and messages (standard error only, never a dialog; the program has no console):
// - the context thread cannot be created: "unable to create thread with 8MiB stack: <error>", 101;
// - building the context fails: one line "не удалось создать контекст приложения: <why>", 101;
// - waiting for the thread fails: "не удалось дождаться потока контекста: <error>", 101;
// - the run cannot start (no display, for instance): "не удалось запустить окно приложения
//   «Зарн»: <error>", 101;
// - the window or its web view fails after the event loop started: the platform's own message, 101;
// - the event loop ends (the window was closed): 0.
//
// Decisions:
// - The thread is created with pthread attributes (std::thread cannot set a stack size) and named
//   "zarn-context" for diagnostics. The builder's result is kept in a cell written once by the
//   thread and taken exactly once by the start-up routine after the join; a second take is a
//   programming error and throws.
// - A failure inside the builder is caught at the thread's boundary (the builder's own objects
//   release what they built while the exception unwinds) and reaches the start-up routine as the
//   thread's result; an allocation failure is such a failure too, rather than an abort with no
//   message.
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

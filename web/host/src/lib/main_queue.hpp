// Work handed to the thread of the event loop: the answers of calls, channel messages, the end of
// the loop. Any thread posts; only the main thread runs or destroys what was posted.
//
// Decisions:
// - post() never runs or destroys a task on the posting thread, since a task often holds the last
//   reference to a web view object (a call's reply) that must not be torn down off its thread; so
//   never g_main_context_invoke, which runs the task on the caller when nobody holds the loop.
// - The platform's wake function asks its loop to call run_pending(); called once per batch from
//   the posting thread, never after close().
// - close() (main thread, loop ended): nothing runs or wakes any more, arrivals wait; discard()
//   and the destructor (main thread, workers joined) destroy them there, so a dropped answer
//   releases its web view objects on the main thread.
// - Each task runs behind the C boundary: one that throws is logged and the next still runs.
#pragma once

#include <deque>
#include <functional>
#include <mutex>

namespace zarn {

class MainQueue {
 public:
  explicit MainQueue(std::function<void()> wake);
  ~MainQueue();
  MainQueue(const MainQueue&) = delete;
  MainQueue& operator=(const MainQueue&) = delete;

  // Any thread.
  void post(std::function<void()> task);
  // Main thread: runs the tasks posted before this call, in order.
  void run_pending() noexcept;
  // Main thread: nothing runs from now on.
  void close();
  // Main thread: destroys the tasks that wait.
  void discard() noexcept;
  bool closed() const;

 private:
  std::function<void()> wake_;
  mutable std::mutex mutex_;
  std::deque<std::function<void()>> tasks_;
  bool woken_ = false;
  bool closed_ = false;
};

}  // namespace zarn

// Work handed to the thread of the event loop: the answers of calls, channel messages, the end of
// the loop. Any thread posts; only the main thread runs or destroys what was posted.
//
// Decisions:
// - post() never runs a task and never destroys one on the posting thread. A task often holds the
//   last reference to a web view's object (the reply of a call from the page); released from a
//   worker, that object would be torn down off the thread that owns it. Handing the task to the
//   loop with a call that may run it at once (g_main_context_invoke runs it on the caller when
//   nobody holds the loop, as after the loop has ended) is exactly what this class rules out.
// - The platform gives one wake function that asks its loop to call run_pending() soon; it is
//   called once per batch (not per task), from the posting thread, and never after close().
// - close() is called on the main thread when the loop has ended: from then on nothing runs and
//   nothing wakes the loop; what arrives waits. discard() (and the destructor), on the main thread
//   once the workers are joined, destroys what waited there, so a dropped answer releases its
//   web view objects on the main thread.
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

// The host's workers: a few threads that run the plugins' network, secret-store and file work off
// the thread of the event loop.
//
// Decisions:
// - Threads start on demand up to a fixed number (four); more tasks wait in order. A keyring
//   prompt or a long download occupies one thread, and a file write still finds another.
// - stop() is called when the window has closed: it raises the stopping flag (downloads and
//   secret-store calls watch it and end early), drops the tasks still waiting (their responders
//   reject on destruction, so no call is left without an answer) and joins the threads, so that
//   nothing runs while the program's objects are torn down.
// - A task that throws is contained at the thread's boundary: the thread lives on, the task's
//   responder (destroyed while unwinding) answers the call with its unanswered text.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace zarn {

class WorkerPool {
 public:
  explicit WorkerPool(std::size_t max_threads = 4);
  ~WorkerPool();
  WorkerPool(const WorkerPool&) = delete;
  WorkerPool& operator=(const WorkerPool&) = delete;

  // Queues a task; after stop() the task is dropped at once.
  void run(std::function<void()> task);
  void stop();
  // Waits until no task is waiting or running (the tests' way to let the work finish).
  void wait_idle();
  const std::atomic<bool>& stopping() const { return stopping_; }

 private:
  void loop();

  const std::size_t max_threads_;
  std::atomic<bool> stopping_{false};
  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable idle_changed_;
  std::size_t running_ = 0;
  std::deque<std::function<void()>> queue_;
  std::vector<std::thread> threads_;
  std::size_t idle_ = 0;
};

}  // namespace zarn

// The main thread's queue (see main_queue.hpp for the decisions).
#include "main_queue.hpp"

#include "boundary.hpp"

namespace zarn {

MainQueue::MainQueue(std::function<void()> wake) : wake_(std::move(wake)) {}

MainQueue::~MainQueue() { discard(); }

void MainQueue::post(std::function<void()> task) {
  if (!task) return;
  std::lock_guard lock(mutex_);
  tasks_.push_back(std::move(task));
  if (closed_ || woken_) return;
  woken_ = true;
  // Under the lock, so close() on the main thread cannot slip between the check and the wake.
  if (wake_) wake_();
}

void MainQueue::run_pending() noexcept {
  std::deque<std::function<void()>> batch;
  {
    std::lock_guard lock(mutex_);
    woken_ = false;
    if (closed_) return;
    batch.swap(tasks_);
  }
  for (auto& task : batch) {
    at_c_boundary("задаче главного потока", [&] { task(); });
    at_c_boundary("освобождении задачи главного потока", [&] { task = nullptr; });
  }
}

void MainQueue::close() {
  std::lock_guard lock(mutex_);
  closed_ = true;
}

void MainQueue::discard() noexcept {
  for (;;) {
    std::deque<std::function<void()>> dropped;
    {
      std::lock_guard lock(mutex_);
      if (tasks_.empty()) return;
      dropped.swap(tasks_);
    }
    // Destroying a task may post another (a responder that answers on its way out): loop again.
    for (auto& task : dropped) at_c_boundary("освобождении задачи главного потока", [&] { task = nullptr; });
  }
}

bool MainQueue::closed() const {
  std::lock_guard lock(mutex_);
  return closed_;
}

}  // namespace zarn

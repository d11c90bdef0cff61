// The host's workers (see workers.hpp for the decisions).
#include "workers.hpp"

namespace zarn {

// Zero is raised to one, since with no thread allowed run() would queue tasks that nothing takes.
WorkerPool::WorkerPool(std::size_t max_threads) : max_threads_(max_threads == 0 ? 1 : max_threads) {}

WorkerPool::~WorkerPool() { stop(); }

void WorkerPool::run(std::function<void()> task) {
  std::unique_lock lock(mutex_);
  if (stopping_) {
    lock.unlock();
    task = nullptr;  // destroyed outside the lock: its responder may answer
    return;
  }
  queue_.push_back(std::move(task));
  if (idle_ == 0 && threads_.size() < max_threads_) {
    threads_.emplace_back([this] { loop(); });
  } else {
    // With all threads busy this wakes nobody; the task waits until loop() rechecks the queue
    // before sleeping.
    wake_.notify_one();
  }
}

void WorkerPool::loop() {
  std::unique_lock lock(mutex_);
  for (;;) {
    ++idle_;
    wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
    --idle_;
    if (stopping_) return;
    std::function<void()> task = std::move(queue_.front());
    queue_.pop_front();
    // Counted under the same lock as the pop, so wait_idle() can't see an empty queue and zero
    // running in between.
    ++running_;
    lock.unlock();
    try {
      task();
    } catch (...) {
      // contained: see the decisions
    }
    // Captures are destroyed unlocked but still counted as running, so wait_idle() covers their
    // destructors too.
    task = nullptr;
    lock.lock();
    --running_;
    idle_changed_.notify_all();
  }
}

void WorkerPool::wait_idle() {
  std::unique_lock lock(mutex_);
  idle_changed_.wait(lock, [this] { return stopping_ || (queue_.empty() && running_ == 0); });
}

void WorkerPool::stop() {
  // Swapped out so destructors and joins run without mutex_, which exiting threads need.
  std::deque<std::function<void()>> dropped;
  std::vector<std::thread> threads;
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    dropped.swap(queue_);
    threads.swap(threads_);
  }
  wake_.notify_all();
  idle_changed_.notify_all();
  dropped.clear();
  for (auto& t : threads) t.join();
}

}  // namespace zarn

// The C boundary and the main thread's queue: whatever a callback throws is caught and logged and
// its fallback returned; a posted task never runs or dies on the posting thread, and tasks that
// arrive once the loop has ended are destroyed on the main thread.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <new>
#include <stdexcept>
#include <thread>
#include <vector>

#include "boundary.hpp"
#include "main_queue.hpp"

namespace zarn {
namespace {

// Each test gets its own fixture object, so `log` starts empty and a test can compare it whole.
class Boundary : public ::testing::Test {
 protected:
  void SetUp() override {
    // The sink holds `this`, so TearDown has to remove it before the fixture dies, or a later
    // failure would write into a dead object. The view is copied into a string because its text
    // may not outlive the call.
    set_boundary_log([this](std::string_view line) { log.emplace_back(line); });
  }
  void TearDown() override { set_boundary_log(nullptr); }
  std::vector<std::string> log;
};

TEST_F(Boundary, EveryKindOfThrowBecomesTheFallbackAndOneLine) {
  // The callback's 1 differs from the fallback 7, so the two results cannot be confused.
  EXPECT_EQ(at_c_boundary("проверке", 7, [] { return 1; }), 1);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(at_c_boundary("проверке", 7, []() -> int { throw std::runtime_error("сломалось"); }), 7);
  EXPECT_EQ(at_c_boundary("проверке", 7, []() -> int { throw std::bad_alloc(); }), 7);
  // An int has no what(), so the log line carries a fixed text instead.
  EXPECT_EQ(at_c_boundary("проверке", 7, []() -> int { throw 42; }), 7);
  at_c_boundary("проверке", [] { throw std::logic_error("без значения"); });
  // Comparing the whole vector also proves the order and that each throw left one line.
  EXPECT_EQ(log, (std::vector<std::string>{"zarn: сбой в проверке: сломалось",
                                           "zarn: сбой в проверке: std::bad_alloc",
                                           "zarn: сбой в проверке: исключение не из стандартной библиотеки",
                                           "zarn: сбой в проверке: без значения"}));
}

TEST_F(Boundary, TheFailureHandlerGetsTheTextAndMayFailItself) {
  std::string seen;
  at_c_boundary_or("проверке", [] { throw std::runtime_error("первое"); },
                   [&](std::string_view what) { seen = what; });
  EXPECT_EQ(seen, "первое");
  // The handler's own exception must stay inside the boundary too, and its text is the last one
  // logged.
  at_c_boundary_or("проверке", [] { throw std::runtime_error("первое"); },
                   [](std::string_view) { throw std::runtime_error("второе"); });
  EXPECT_EQ(log.back(), "zarn: сбой в проверке: второе");
}

// Records on which thread it was run and on which it was destroyed.
struct Marked {
  // A default thread id stands for no thread, so an untouched value reads as "not yet". The shared
  // pointers let the test read the result after the task is gone.
  std::shared_ptr<std::atomic<std::thread::id>> ran = std::make_shared<std::atomic<std::thread::id>>();
  std::shared_ptr<std::atomic<std::thread::id>> died = std::make_shared<std::atomic<std::thread::id>>();
  struct Token {
    std::shared_ptr<std::atomic<std::thread::id>> died;
    ~Token() {
      if (died) died->store(std::this_thread::get_id());
    }
  };
  // Copies of the std::function share one Token, so `died` is written once, when the last copy
  // goes, and not for each copy made on the way.
  std::function<void()> task() {
    auto token = std::make_shared<Token>();
    token->died = died;
    return [ran = ran, token] { ran->store(std::this_thread::get_id()); };
  }
};

TEST_F(Boundary, APostedTaskRunsAndDiesOnlyWhereTheQueueIsRun) {
  int wakes = 0;
  MainQueue queue([&] { ++wakes; });
  Marked first, second;
  std::thread worker([&] {
    queue.post(first.task());
    queue.post(second.task());
  });
  // After the join the plain `wakes` counter can be read without a race.
  worker.join();
  EXPECT_EQ(wakes, 1) << "one wake per batch";
  EXPECT_EQ(first.ran->load(), std::thread::id()) << "nothing runs on the poster";
  EXPECT_EQ(first.died->load(), std::thread::id()) << "nothing dies on the poster";
  queue.run_pending();
  EXPECT_EQ(first.ran->load(), std::this_thread::get_id());
  EXPECT_EQ(first.died->load(), std::this_thread::get_id());
  EXPECT_EQ(second.ran->load(), std::this_thread::get_id());
  // The batch was drained, so this post starts a new one and wakes again.
  queue.post([] {});
  EXPECT_EQ(wakes, 2);
}

TEST_F(Boundary, AfterTheLoopEndedTasksWaitAndAreDestroyedOnTheMainThread) {
  int wakes = 0;
  MainQueue queue([&] { ++wakes; });
  queue.close();
  Marked late;
  std::thread worker([&] { queue.post(late.task()); });
  worker.join();
  EXPECT_EQ(wakes, 0) << "a loop that ended is not woken";
  // Had post() dropped the task, its token would have died on the worker.
  EXPECT_EQ(late.died->load(), std::thread::id()) << "the worker did not release it";
  queue.run_pending();
  EXPECT_EQ(late.ran->load(), std::thread::id()) << "nothing runs once closed";
  queue.discard();
  EXPECT_EQ(late.ran->load(), std::thread::id());
  EXPECT_EQ(late.died->load(), std::this_thread::get_id());
}

TEST_F(Boundary, ATaskThatThrowsIsLoggedAndTheNextStillRuns) {
  MainQueue queue([] {});
  bool ran = false;
  // The catch has to surround each task, not the batch, or the second would be lost.
  queue.post([] { throw std::runtime_error("задача упала"); });
  queue.post([&] { ran = true; });
  queue.run_pending();
  EXPECT_TRUE(ran);
  EXPECT_EQ(log, std::vector<std::string>{"zarn: сбой в задаче главного потока: задача упала"});
}

TEST_F(Boundary, ATaskDestroyedWhileDiscardingMayPostAnotherThatIsDiscardedToo) {
  auto queue = std::make_unique<MainQueue>([] {});
  queue->close();
  Marked inner;
  struct Reposter {
    MainQueue* queue;
    std::function<void()> next;
    // This posts from inside the queue's own discarding; a plain lock held there while tasks are
    // destroyed would deadlock.
    ~Reposter() {
      if (next) queue->post(std::move(next));
    }
  };
  auto r = std::make_shared<Reposter>();
  r->queue = queue.get();
  r->next = inner.task();
  queue->post([r] {});
  // Leaves the queued closure as the last owner. Otherwise the Reposter would die at the end of
  // the test and post to a queue already destroyed.
  r.reset();
  queue.reset();  // the destructor discards, the reposted task included
  EXPECT_EQ(inner.died->load(), std::this_thread::get_id());
}

}  // namespace
}  // namespace zarn

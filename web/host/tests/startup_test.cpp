// The start-up routine with a fake platform: the order of its steps, every exit status with its
// message on standard error, and the context thread (8 MiB stack, result taken once).
#include <gtest/gtest.h>

#include <cerrno>
#include <sstream>

#include "dispatch.hpp"
#include "startup.hpp"

namespace zarn {
namespace {

// Stands in for the real platform so that start-up can be driven without a display: it records
// what it is asked for and hands back whatever outcome a test has set. The start() helper passes
// it to the start-up routine and returns the exit status with the captured error text, which the
// Startup tests compare. The remaining tests call the big-stack thread runner and the one-shot
// result cell directly.
class FakePlatform final : public Platform {
 public:
  RunOutcome outcome;
  std::vector<std::string> asked_plugins;
  int runs = 0;
  std::string window_seen;
  bool handler_was_installed = false;
  std::vector<std::string_view> registered;

  std::string_view name() const override { return "linux"; }
  // Null does not stop start-up: the first test expects all six names to be asked for, status 0
  // and no error text.
  std::unique_ptr<Plugin> make_plugin(std::string_view name) override {
    asked_plugins.emplace_back(name);
    return nullptr;
  }
  RunOutcome run(AppContext context, Dispatcher& dispatcher) override {
    ++runs;
    window_seen = context.config.windows.at(0).label;
    handler_was_installed = dispatcher.handler_installed();
    registered = dispatcher.plugins().names();
    return outcome;
  }
};

struct Started {
  int status;
  std::string err;
};

// The inputs are taken by value, so pointing err at the local stream leaves the caller's copy
// untouched and no dangling pointer behind.
Started start(FakePlatform& p, StartupInputs inputs = {}) {
  std::ostringstream err;
  inputs.err = &err;
  const int status = запустить_программу(p, inputs);
  return {status, err.str()};
}

TEST(Startup, RegistersPluginsInOrderThenRunsTheConfiguredWindow) {
  FakePlatform p;
  const Started r = start(p);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(p.asked_plugins,
            (std::vector<std::string>{"fs", "dialog", "notification", "updater", "process", "zarn:token"}));
  EXPECT_EQ(p.runs, 1);
  EXPECT_EQ(p.window_seen, "main");
  EXPECT_TRUE(p.handler_was_installed);
}

// A failure after the loop started gives 101 with empty error text, while one before it gives a
// prefix plus the outcome's own message; only an ended run maps to 0.
TEST(Startup, EveryFailureEndsWith101AndItsMessage) {
  struct Case {
    const char* what;
    RunOutcome outcome;
    std::string err;
  };
  const Case cases[] = {
      {"no display", {RunOutcome::Kind::not_started, "нет дисплея (не заданы DISPLAY и WAYLAND_DISPLAY)"},
       "не удалось запустить окно приложения «Зарн»: нет дисплея (не заданы DISPLAY и WAYLAND_DISPLAY)\n"},
      {"web view failed after the loop started", {RunOutcome::Kind::failed_after_start, ""}, ""},
      {"window closed", {RunOutcome::Kind::ended, ""}, ""},
  };
  for (const Case& c : cases) {
    FakePlatform p;
    p.outcome = c.outcome;
    const Started r = start(p);
    EXPECT_EQ(r.status, c.outcome.kind == RunOutcome::Kind::ended ? 0 : 101) << c.what;
    EXPECT_EQ(r.err, c.err) << c.what;
  }
}

TEST(Startup, BuilderFailureIsOneLineAnd101WithoutAWindow) {
  ContextSource broken = generated::kContextSource;
  broken.version = "1.0";  // fails late, after identity and windows were built
  FakePlatform p;
  StartupInputs in;
  // Only the address is stored, so the altered copy must live until start() returns.
  in.source = &broken;
  const Started r = start(p, in);
  EXPECT_EQ(r.status, 101);
  EXPECT_EQ(p.runs, 0);
  EXPECT_EQ(r.err, "не удалось создать контекст приложения: the version is not MAJOR.MINOR.PATCH: \"1.0\"\n");
  EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1);
}

// Like pthread_create, it reports failure through its return value, not errno; EAGAIN is 11 on
// Linux, the number expected in the message.
int refuse_thread(pthread_t*, const pthread_attr_t*, void* (*)(void*), void*) { return EAGAIN; }

TEST(Startup, ThreadThatCannotBeCreatedStopsWithTheSystemError) {
  FakePlatform p;
  StartupInputs in;
  in.create_thread = &refuse_thread;
  const Started r = start(p, in);
  EXPECT_EQ(r.status, 101);
  EXPECT_EQ(p.runs, 0);
  EXPECT_EQ(r.err, "unable to create thread with 8MiB stack: Resource temporarily unavailable (os error 11)\n");
}

TEST(ContextThread, RunsOnAnEightMebibyteStackAndIsJoinedBeforeReturning) {
  std::size_t stack = 0;
  bool ran = false;
  const ThreadRun r = run_on_big_stack([&] { ran = true; }, nullptr, &stack);
  EXPECT_EQ(r.error, 0);
  EXPECT_TRUE(r.created);
  EXPECT_TRUE(ran);  // visible here: the thread was joined
  EXPECT_EQ(stack, 8u * 1024 * 1024);
  EXPECT_EQ(kContextThreadStack, 8388608u);
}

TEST(ContextThread, DeepRecursionThatOverflowsOneMebibyteFitsItsStack) {
  // Several MiB of frames: more than the 1 MiB a Windows main thread reserves, within 8 MiB.
  std::function<int(int)> deep = [&](int n) -> int {
    // Volatile keeps the compiler from dropping the array, so each call really uses 4 KiB of
    // stack: 513 calls, from 512 down to 0, take a little over 2 MiB.
    volatile char frame[4096];
    frame[0] = static_cast<char>(n);
    // Reading the frame after the inner call returns keeps this from becoming a tail call, which
    // could reuse one frame. The mask adds zero, so the result is the innermost frame's 0.
    return n == 0 ? frame[0] : deep(n - 1) + (frame[0] & 0);
  };
  // Starts at -1 so that a final 0 proves the recursion ran to its end.
  int result = -1;
  const ThreadRun r = run_on_big_stack([&] { result = deep(512); });  // over 2 MiB
  EXPECT_EQ(r.error, 0);
  EXPECT_EQ(result, 0);
}

// A taken cell and one never filled throw the same logic_error; index 0 of the taken result holds
// the value, index 1 the failure text.
TEST(ResultCell, IsTakenExactlyOnce) {
  ResultCell<int> cell;
  EXPECT_TRUE(cell.empty());
  cell.set_value(7);
  auto first = cell.take();
  EXPECT_EQ(std::get<0>(first), 7);
  EXPECT_THROW(cell.take(), std::logic_error);
  ResultCell<int> failed;
  failed.set_failure("сбой");
  EXPECT_EQ(std::get<1>(failed.take()), "сбой");
  ResultCell<int> nothing;
  EXPECT_THROW(nothing.take(), std::logic_error);
}

}  // namespace
}  // namespace zarn

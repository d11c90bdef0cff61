// The context thread when the system cannot give it its stack: with the address space limited
// below 8 MiB of headroom, pthread_create fails for real and the program must stop with
// "unable to create thread with 8MiB stack" and the system's error, status 101, without a window.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <fstream>
#include <iostream>
#include <unistd.h>

#include "dispatch.hpp"
#include "startup.hpp"

namespace zarn {
namespace {

class NeverRuns final : public Platform {
 public:
  std::string_view name() const override { return "linux"; }
  std::unique_ptr<Plugin> make_plugin(std::string_view) override { return nullptr; }
  RunOutcome run(AppContext, Dispatcher&) override {
    std::cerr << "the window was opened" << std::endl;
    return {};
  }
};

void start_with_little_address_space() {
  std::ifstream statm("/proc/self/statm");
  std::size_t pages = 0;
  statm >> pages;
  const rlim_t used = static_cast<rlim_t>(pages) * static_cast<rlim_t>(sysconf(_SC_PAGESIZE));
  const rlimit limit{used + 2 * 1024 * 1024, used + 2 * 1024 * 1024};
  if (setrlimit(RLIMIT_AS, &limit) != 0) std::_Exit(3);
  NeverRuns platform;
  std::_Exit(запустить_программу(platform));
}

TEST(StartupLimits, NoRoomForTheContextThreadEndsWith101AndTheSystemError) {
  EXPECT_EXIT(start_with_little_address_space(), ::testing::ExitedWithCode(101),
              "^unable to create thread with 8MiB stack: Cannot allocate memory \\(os error 12\\)|"
              "^unable to create thread with 8MiB stack: Resource temporarily unavailable \\(os error 11\\)");
}

}  // namespace
}  // namespace zarn

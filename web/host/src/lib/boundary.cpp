// The C boundary's log (see boundary.hpp for the decisions).
#include "boundary.hpp"

#include <cstdio>
#include <mutex>

namespace zarn {

namespace {

std::mutex g_sink_mutex;
std::function<void(std::string_view)>* g_sink = nullptr;

}  // namespace

std::string current_exception_text() noexcept {
  try {
    try {
      throw;
    } catch (const std::exception& e) {
      return e.what();
    } catch (...) {
      return "исключение не из стандартной библиотеки";
    }
  } catch (...) {
    return {};  // no memory even for the text
  }
}

void log_line(std::string_view text) noexcept {
  try {
    const std::string line = "zarn: " + std::string(text);
    std::lock_guard lock(g_sink_mutex);
    if (g_sink != nullptr) {
      (*g_sink)(line);
    } else {
      std::fprintf(stderr, "%s\n", line.c_str());
      std::fflush(stderr);
    }
  } catch (...) {
    // nothing more can be said
  }
}

void log_boundary_failure(std::string_view where, std::string_view what) noexcept {
  try {
    log_line("сбой в " + std::string(where) + ": " + std::string(what));
  } catch (...) {
    // no memory even for the text
  }
}

void set_boundary_log(std::function<void(std::string_view line)> sink) {
  std::lock_guard lock(g_sink_mutex);
  delete g_sink;
  g_sink = sink ? new std::function<void(std::string_view)>(std::move(sink)) : nullptr;
}

}  // namespace zarn

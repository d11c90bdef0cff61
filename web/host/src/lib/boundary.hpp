// Where C calls into C++: every GLib signal handler, idle or timeout source, WebKit callback and
// libcurl callback of the host runs its body through at_c_boundary.
//
// Decisions:
// - An exception never unwinds through a C frame. GLib, WebKitGTK and libcurl are C; unwinding
//   through them is undefined behaviour (in practice std::terminate, or a main loop left with a
//   source half dispatched). The boundary catches everything, std::exception or not.
// - What was caught becomes one line on standard error, "zarn: сбой в <where>: <what>", and the
//   callback returns the fallback its caller gives (a handled signal, a removed source, an aborted
//   transfer). A call from the page is not left waiting: the callers that hold one turn the
//   failure into its rejection (see dispatch.hpp and the platform's message handler).
// - Writing the line can itself fail (no memory for the text); then nothing is written. The
//   boundary never throws.
// - Tests replace the sink to see the lines (set_boundary_log). The same sink takes the host's
//   other log lines (log_line): what the person is not shown, such as a transfer library's own
//   English text beside a refusal in the person's words.
#pragma once

#include <exception>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>

namespace zarn {

// The text of the exception being handled: what() of a std::exception, else a fixed phrase.
std::string current_exception_text() noexcept;

// Writes "zarn: <text>" to the sink (standard error unless a test set one).
void log_line(std::string_view text) noexcept;

// Writes "zarn: сбой в <where>: <what>" to the sink (standard error unless a test set one).
void log_boundary_failure(std::string_view where, std::string_view what) noexcept;

// For tests: where the lines go; nullptr restores standard error.
void set_boundary_log(std::function<void(std::string_view line)> sink);

// Runs `body`; on any exception logs it and returns `fallback`.
template <typename R, typename F>
R at_c_boundary(std::string_view where, R fallback, F&& body) noexcept {
  try {
    return std::forward<F>(body)();
  } catch (...) {
    log_boundary_failure(where, current_exception_text());
    return fallback;
  }
}

// Runs `body`; on any exception logs it and calls `failed` with the text (itself guarded).
template <typename F, typename G>
void at_c_boundary_or(std::string_view where, F&& body, G&& failed) noexcept {
  std::string what;
  try {
    std::forward<F>(body)();
    return;
  } catch (...) {
    what = current_exception_text();
    log_boundary_failure(where, what);
  }
  try {
    std::forward<G>(failed)(std::string_view(what));
  } catch (...) {
    log_boundary_failure(where, current_exception_text());
  }
}

// Runs `body`, which returns nothing; on any exception logs it.
template <typename F>
void at_c_boundary(std::string_view where, F&& body) noexcept {
  static_assert(std::is_void_v<std::invoke_result_t<F>>, "give a fallback for a callback that returns a value");
  at_c_boundary_or(where, std::forward<F>(body), [](std::string_view) {});
}

}  // namespace zarn

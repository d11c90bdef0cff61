// The seams between the platform-free core and a platform layer. The core (start-up,
// configuration, content table, grant, call codec, dispatch) is built and tested without a
// display; a layer (src/platform/<name>/, GTK 3 and WebKitGTK on Linux) implements these with its
// toolkit.
//
// Decisions:
// - Plugin services (save dialog, secret store, HTTP, spawning) are declared here: blocking calls
//   from the host's workers, and a callback where a person answers (the dialog, on the loop's
//   thread). A missing service is nullptr; its plugin refuses the command in words.
// - The HTTP client enforces the size cap and https-only (redirects too) itself, so no caller can
//   forget them; the plugin still checks what it was given.
// - A failed transfer names its kind (a refused redirect, an untrusted certificate, a host that
//   resolves to nothing, a stall, an answer cut short…) with the person's words for it, and keeps
//   the library's own English text apart for the log: libcurl's text reached the updater's
//   refusals, and a certificate refusal read as "server unreachable".
// - Running the window has three outcomes, since they end differently: could not start (start-up
//   prints), failed after the loop started (the platform printed), or ended normally.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "context.hpp"
#include "host.hpp"
#include "plugin.hpp"

namespace zarn {

class Dispatcher;

struct RunOutcome {
  enum class Kind { ended, not_started, failed_after_start };
  Kind kind = Kind::ended;
  std::string error;  // for not_started: the error the start-up message ends with
};

class Platform {
 public:
  virtual ~Platform() = default;
  // The answer of the platform command: "linux", "windows".
  virtual std::string_view name() const = 0;
  // Builds the plugin of that name for this platform, or nullptr when it is not built here.
  virtual std::unique_ptr<Plugin> make_plugin(std::string_view name) = 0;
  // Opens the configured window and runs the event loop until it ends.
  virtual RunOutcome run(AppContext context, Dispatcher& dispatcher) = 0;
};

struct SaveFilter {
  std::string name;                     // "Книга Excel"
  std::vector<std::string> extensions;  // {"xlsx"}
};

class SaveDialog {
 public:
  virtual ~SaveDialog() = default;
  // Shows the system save dialog over `window`; `done` gets the chosen path, or nothing when the
  // person closed the dialog. Called and answered on the main thread.
  virtual void ask(HostWindow& window, std::string_view proposed_name,
                   const std::vector<SaveFilter>& filters,
                   std::function<void(std::optional<std::string> path)> done) = 0;
  // Asks over `window` whether to replace the file at `path`, which exists; `done` gets the
  // answer (false when the person declined or closed the question). Main thread, as ask().
  virtual void ask_replace(HostWindow& window, const std::string& path, std::function<void(bool replace)> done) = 0;
};

class SecretStore {
 public:
  virtual ~SecretStore() = default;
  struct Result {
    bool ok = false;
    std::optional<std::string> value;  // for read: nothing when no such entry
    bool unavailable = false;          // when !ok: no secret service answered at all
    std::string error;                 // when !ok: the reason, for the person
    // read: the entry's mark as it was just before the read; write, remove: the mark they left.
    std::string mark;
  };
  // An entry belongs to this profile of the program (the web view's profile: one person may run
  // several) and, when read or written, to one server; removing it removes it for every server of
  // this profile. `adopt_unscoped` (read): when this profile has none, an entry kept before
  // entries had a profile is taken over by this profile and server (the caller knows this profile
  // kept one). Blocking; call from a worker thread. `entry` is the entry's name
  // ("zarn.auth.refresh").
  virtual Result read(std::string_view entry, std::string_view server, bool adopt_unscoped) = 0;
  virtual Result write(std::string_view entry, std::string_view server, std::string_view value) = 0;
  virtual Result remove(std::string_view entry) = 0;
  // The store is shared by every copy of the program on this profile; hold() makes this copy the
  // only one that works on the entry until release(), waiting at most `wait` for another copy to
  // release it (false: it did not in time). Holding again while held answers true at once.
  // Blocking; call from a worker thread. Without other copies to keep apart: true at once.
  virtual bool hold(std::chrono::milliseconds /*wait*/) { return true; }
  virtual void release() {}
  // The entry's mark now: it changes with every write and removal by any copy on this profile,
  // so a copy that holds the entry learns whether another rotated the token since its own read
  // or write, without reading the store itself. Empty where there are no copies to tell apart.
  virtual std::string mark() { return {}; }
};

class HttpClient {
 public:
  virtual ~HttpClient() = default;
  struct Request {
    std::string url;
    std::vector<std::pair<std::string, std::string>> headers;
    std::size_t max_bytes = 1 << 20;  // a longer body fails the request (too_large)
    bool https_only = true;           // also for every redirect
    int total_timeout_s = 0;          // 0: none; the stall limit still holds
    // An overall limit from the start of the transfer (0: none); when it passes the transfer ends
    // and the reply says so (deadline_passed).
    std::chrono::milliseconds deadline{0};
    // When the answer announces its length: the overall limit from then on, still counted from the
    // start (it replaces `deadline`). The package download takes it from the announced length.
    std::function<std::chrono::milliseconds(std::uint64_t length)> deadline_for_length;
    // Called on the calling thread as bytes arrive: bytes so far, and the announced length (0: unknown).
    std::function<void(std::uint64_t received, std::uint64_t total)> on_progress;
    // When it turns true the transfer ends with an error.
    const std::atomic<bool>* cancel = nullptr;
  };
  // Why a transfer failed, as the person is told it (failure_words) whatever library carried it.
  enum class Failure {
    none,
    cancelled,              // the program is closing
    deadline,               // the request's overall limit passed
    too_large,              // the body is longer than the cap
    not_https,              // the address itself is not https
    plain_redirect,         // the server redirected to an address that is not https
    redirect_loop,          // more redirects than allowed
    untrusted_certificate,  // the server's certificate is not trusted, or names another host
    secure_connection,      // the TLS handshake failed otherwise
    no_such_host,           // the host name resolves to nothing
    unreachable,            // no connection could be made
    timed_out,              // no whole answer within the request's own time limit
    stalled,                // the line went quiet (the stall limit)
    cut_short,              // the answer ended before the length it announced
    broken_off,             // the connection broke in the middle of the answer
    empty_answer,           // the server closed the connection without answering
    other,
  };
  struct Reply {
    bool ok = false;  // a complete answer arrived (any status)
    long status = 0;
    std::vector<unsigned char> body;
    bool too_large = false;
    bool deadline_passed = false;  // the request's deadline ended it
    std::chrono::milliseconds deadline{0};  // the overall limit in force at the end (0: none)
    Failure failure = Failure::none;
    std::string error;   // the failure in the person's words (failure_words)
    std::string detail;  // the transfer library's own text (English): for the log only
  };
  // Blocking; call from a worker thread.
  virtual Reply get(const Request& request) = 0;
};

// The person's words for a failed transfer: what happened, after a colon ("… не загружено: <words>").
std::string_view failure_words(HttpClient::Failure failure);

class Spawner {
 public:
  virtual ~Spawner() = default;
  // The running program's executable, as it was found at start (empty when unknown); an update
  // replaces the file at this path.
  virtual std::string current_executable() = 0;
  // The arguments the program was started with (without the program itself).
  virtual std::vector<std::string> arguments() = 0;
  // Starts a program detached from this one; returns the error when it could not start.
  virtual std::optional<std::string> spawn_detached(const std::string& program,
                                                    const std::vector<std::string>& args) = 0;
};

}  // namespace zarn

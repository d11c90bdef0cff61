// Self-update and restart (see updater.hpp for the calls and decisions).
#include "updater.hpp"

#include <algorithm>
#include <chrono>
#include <mutex>
#include <optional>

#include "atomic_file.hpp"
#include "boundary.hpp"
#include "context.hpp"
#include "feed.hpp"
#include "minisign.hpp"
#include "package.hpp"
#include "platform.hpp"

namespace zarn {

using nlohmann::json;

namespace {

// Shared by the three commands, since a running check, download or install blocks the other two as
// well as itself.
constexpr std::string_view kBusyText = "обновление уже проверяется или загружается: дождитесь конца прошлой проверки";

// Reads a resource number in the range 1 to 4,294,967,295. Negative numbers, fractions and text
// fail the unsigned test; zero is refused because numbering starts at 1, and the upper bound is
// checked before the cast, which would otherwise turn 4,294,967,297 into 1.
std::optional<std::uint32_t> rid_argument(const json& args, const char* key) {
  const auto it = args.find(key);
  if (it == args.end() || !it->is_number_unsigned()) return std::nullopt;
  const auto v = it->get<std::uint64_t>();
  if (v == 0 || v > 0xffffffffu) return std::nullopt;
  return static_cast<std::uint32_t>(v);
}

// Sends download events to the page's channel, on the main thread, at most every 100 ms.
class ProgressReporter {
 public:
  ProgressReporter(HostServices& host, HostWindow& window, std::optional<std::uint32_t> channel)
      : host_(host), window_(window), channel_(channel) {}

  // Started waits for the first byte or a known length, so a transfer that fails before either
  // sends no events. Progress carries the bytes since the last report, not the total: with 4,000
  // reported, 9,000 received 50 ms later sends nothing, and 20,000 at 120 ms sends a chunk of
  // 16,000.
  void on_progress(std::uint64_t received, std::uint64_t total) {
    if (!channel_) return;
    if (!started_ && (received > 0 || total > 0)) start(total);
    if (!started_) return;
    const auto now = std::chrono::steady_clock::now();
    if (received > reported_ && now - last_ >= std::chrono::milliseconds(100)) {
      send({{"event", "Progress"}, {"data", {{"chunkLength", received - reported_}}}});
      reported_ = received;
      last_ = now;
    }
  }

  // Sends what the 100 ms limit held back, so the chunks add up to `received`: with 900,000 of
  // 1,000,000 bytes reported, the last chunk is 100,000. If nothing was sent before, Started goes
  // first with the received size as its length.
  void finish(std::uint64_t received) {
    if (!channel_) return;
    if (!started_) start(received);
    if (received > reported_) send({{"event", "Progress"}, {"data", {{"chunkLength", received - reported_}}}});
    reported_ = received;
    send({{"event", "Finished"}});
  }

 private:
  void start(std::uint64_t total) {
    started_ = true;
    // A total of 0 means the length is unknown and goes out as null, so the page does not take it
    // for an empty package.
    send({{"event", "Started"}, {"data", {{"contentLength", total > 0 ? json(total) : json(nullptr)}}}});
  }
  void send(json message) {
    // The closure takes the window pointer and the channel number, not `this`: the reporter lives
    // on the worker's stack and may be gone when the main thread runs the closure. The window
    // itself must still exist then.
    HostWindow* window = &window_;
    const std::uint32_t id = *channel_;
    host_.post_to_main([window, id, message = std::move(message)] { window->send_to_channel(id, message); });
  }

  HostServices& host_;
  HostWindow& window_;
  std::optional<std::uint32_t> channel_;
  bool started_ = false;
  std::uint64_t reported_ = 0;
  std::chrono::steady_clock::time_point last_{};
};

}  // namespace

// Shared by the plugin and its worker tasks, so it outlives whichever ends first. The mutex guards
// the flag, the counter and both resources; `limits` is set in the constructor and then only read,
// so tasks read it without the lock.
struct UpdaterPlugin::State {
  UpdaterLimits limits;
  std::mutex mutex;
  bool busy = false;
  // One counter serves offers and downloaded programs, so their numbers do not coincide: a first
  // check gives 1, its download 2, the next check 3.
  std::uint32_t next_rid = 1;
  struct Update {
    std::uint32_t rid;
    FeedUpdate feed;
  };
  std::optional<Update> update;
  struct Program {
    std::uint32_t rid;
    // The offer this program was downloaded for; install must name both numbers.
    std::uint32_t update_rid;
    std::string version;
    // Shared and constant, so install takes a reference under the lock instead of copying a whole
    // program.
    std::shared_ptr<const std::vector<unsigned char>> bytes;
  };
  std::optional<Program> program;

  // Tests and sets the flag under one lock, so two callers cannot both start a pass. Whoever gets
  // true must see that a `Pass` clears it.
  bool claim() {
    std::lock_guard lock(mutex);
    if (busy) return false;
    busy = true;
    return true;
  }
};

namespace {

// One pass of the updater on a worker: it ends before its answer leaves, because the page may
// start the next step the moment it has the answer (seen on a busy two-core machine: a download
// asked for right after its check was refused as "already running"), and it ends however the
// task ends. Never answer through it while holding the state's lock.
struct Pass {
  std::shared_ptr<UpdaterPlugin::State> state;
  std::shared_ptr<Responder> responder;
  // Makes `end` work once. Without it the destructor, running after the answer has left, could
  // clear the flag that the page's next step has just set and let two passes overlap.
  bool ended = false;

  void end() {
    if (ended) return;
    ended = true;
    // The mutex is not recursive, so answering inside a block that holds it would deadlock here.
    std::lock_guard lock(state->mutex);
    state->busy = false;
  }
  void resolve(const json& value) {
    end();
    responder->resolve(value);
  }
  void reject(std::string_view text) {
    end();
    responder->reject(text);
  }
  // Covers a task left by an exception or without an answer; otherwise the flag would stay set and
  // later calls would be refused as busy.
  ~Pass() { end(); }
};

}  // namespace

std::chrono::milliseconds package_deadline(const UpdaterLimits& limits, std::uint64_t bytes) {
  // A configured rate of 0 would divide by zero below.
  const std::uint64_t rate = std::max<std::uint64_t>(limits.slowest_line_bytes_per_s, 1);
  // Whole seconds and the remainder are converted apart, which keeps the milliseconds without
  // forming `bytes * 1000`, a product that could overflow. At 8,192 bytes/s, 20,480 bytes give 2 *
  // 1000 + 4,096 * 1000 / 8,192 = 2,500 ms; with the two-minute grace, 122,500 ms.
  return limits.package_grace + std::chrono::milliseconds(bytes / rate * 1000 + bytes % rate * 1000 / rate);
}

namespace {

// The refusal as the page gets it, in the person's words; the transfer library's own text goes only
// to the log beside it.
std::string logged(std::string words, const HttpClient::Reply& reply) {
  if (!reply.detail.empty()) log_line(words + " (" + reply.detail + ")");
  return words;
}

// "2 мин", "45 с": how long the download was given, in the words of the refusal.
std::string duration_text(std::chrono::milliseconds d) {
  // Fractions of a second are cut. From 120 s on the text is in minutes rounded to the nearest:
  // 119 s stays "119 с", 149 s gives "2 мин", 150 s gives "3 мин". The floor of one avoids "0 с".
  const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(d).count();
  if (seconds >= 120) return std::to_string((seconds + 30) / 60) + " мин";
  return std::to_string(std::max<long long>(seconds, 1)) + " с";
}

}  // namespace

UpdaterPlugin::UpdaterPlugin(UpdaterLimits limits) : state_(std::make_shared<State>()) { state_->limits = limits; }

UpdaterPlugin::~UpdaterPlugin() = default;

// Each command checks its arguments and takes the busy flag here, then queues a task whose `Pass`
// releases the flag and answers. The steps are tied by number: check stores an offer, download
// turns that offer into a program in memory, install writes that program out.
bool UpdaterPlugin::handle(std::string_view command, PluginCall& call) {
  if (command != "check" && command != "download" && command != "install") return false;
  HostServices& host = call.host;
  HttpClient* http = host.http();
  Spawner* spawner = host.spawner();
  // Both services are required for all three commands, so a platform with only one of them refuses
  // at the check instead of offering an update it could not finish.
  if (http == nullptr || spawner == nullptr) {
    call.responder.reject(not_supported_text(call.call.command));
    return true;
  }
  const std::shared_ptr<State> state = state_;
  const UpdaterConfig& config = host.context().config.updater;

  if (command == "check") {
    if (!state->claim()) {
      call.responder.reject(kBusyText);
      return true;
    }
    // Addresses, version and path are copied because `config` and `call` are references and the
    // task may run after this call returns. `host` and `http` are not copied and must outlive the
    // task.
    host.run_on_worker([state, http, &host, endpoints = config.endpoints,
                        running = host.context().config.version.text, exe = spawner->current_executable(),
                        responder = std::make_shared<Responder>(std::move(call.responder))]() mutable {
      Pass pass{state, responder};
      if (exe.empty() || !folder_takes_files(folder_of(exe))) {
        pass.resolve(nullptr);  // this copy cannot replace itself: no update to offer
        return;
      }
      // The answer when the address list is empty; otherwise each failed address replaces it, so
      // the page hears about the last one tried.
      std::string last_error = "не задан адрес сервера обновлений";
      for (const std::string& endpoint : endpoints) {
        HttpClient::Request request;
        request.url = endpoint;
        request.headers = {{"Accept", "application/json"}};
        request.max_bytes = state->limits.max_feed_bytes;
        request.total_timeout_s = state->limits.feed_timeout_s;
        request.cancel = &host.stopping();
        const HttpClient::Reply reply = http->get(request);
        if (!reply.ok) {
          last_error = reply.too_large ? "ответ сервера обновлений больше 1 МиБ"
                                       : logged("проверка обновлений не удалась: " + reply.error, reply);
          continue;
        }
        FeedAnswer answer = read_feed(reply.status, reply.body, running);
        if (answer.kind == FeedAnswer::Kind::failure) {
          last_error = answer.error;
          continue;
        }
        json offer = nullptr;
        {
          std::lock_guard lock(state->mutex);
          // A readable answer replaces the earlier offer even when it brings nothing newer, so the
          // old number stops working for download. If every address fails, this is not reached and
          // the earlier offer stays.
          state->update.reset();
          if (answer.kind != FeedAnswer::Kind::none) {
            const std::uint32_t rid = state->next_rid++;
            const FeedUpdate& u = answer.update;
            offer = json{{"rid", rid},
                         {"currentVersion", running},
                         {"version", u.version},
                         {"date", u.pub_date ? json(*u.pub_date) : json(nullptr)},
                         {"body", u.notes ? json(*u.notes) : json(nullptr)},
                         {"rawJson", u.raw}};
            // The move comes after `offer` is built, because `u` refers to the object being moved
            // from.
            state->update = State::Update{rid, std::move(answer.update)};
          }
        }
        // Reached for "nothing newer" too, with null: the first address with a readable answer
        // ends the search. The lock's block is closed by now, as `Pass` requires.
        pass.resolve(offer);
        return;
      }
      pass.reject(last_error);
    });
    return true;
  }

  if (command == "download") {
    const auto rid = rid_argument(call.call.args, "rid");
    if (!rid) {
      call.responder.reject("загрузка обновления: аргумент rid должен быть номером обновления");
      return true;
    }
    const auto channel = channel_id(call.call.args.value("onEvent", json()));
    FeedUpdate feed;
    {
      std::lock_guard lock(state->mutex);
      // `claim` is not used here: the busy test, the number's check and the setting of the flag
      // share one lock, so the offer cannot change in between and a wrong number returns without
      // leaving the flag set.
      if (state->busy) {
        call.responder.reject(kBusyText);
        return true;
      }
      if (!state->update || state->update->rid != *rid) {
        call.responder.reject("обновление " + std::to_string(*rid) + " не найдено: проверьте обновления заново");
        return true;
      }
      feed = state->update->feed;
      state->busy = true;
    }
    host.run_on_worker([state, http, &host, window = &call.window, channel, rid = *rid, feed = std::move(feed),
                        pubkey = config.pubkey, responder = std::make_shared<Responder>(std::move(call.responder))]() mutable {
      Pass pass{state, responder};
      ProgressReporter progress(host, *window, channel);
      HttpClient::Request request;
      request.url = feed.url;
      const UpdaterLimits& limits = state->limits;
      const std::optional<std::uint64_t> declared = feed.size;
      // A declared size can lower the cap but not raise it: a feed that declares 1 GiB still gets
      // the default 512 MiB.
      request.max_bytes = static_cast<std::size_t>(
          std::min<std::uint64_t>(declared.value_or(limits.max_package_bytes), limits.max_package_bytes));
      // The smaller of the declared size and the announced length sets the deadline; with neither,
      // a fixed one (the cap's deadline was eighteen hours of a trickle, every check refused).
      request.deadline = declared ? package_deadline(limits, *declared) : limits.unsized_package_deadline;
      // Replaces the first deadline once the answer's length is known. With 20,480 bytes declared
      // and 8,192 announced, the smaller counts: 1 s plus the two-minute grace, 121 s. An
      // announced length above the declared size does not buy more time.
      request.deadline_for_length = [limits, declared](std::uint64_t length) {
        return package_deadline(limits, declared ? std::min(*declared, length) : length);
      };
      request.on_progress = [&progress](std::uint64_t received, std::uint64_t total) {
        progress.on_progress(received, total);
      };
      request.cancel = &host.stopping();
      HttpClient::Reply reply = http->get(request);
      const std::string about = "обновление " + feed.version + " не загружено: ";
      if (!reply.ok) {
        // The specific causes come first because their texts name the time or size that was
        // exceeded; only the general case has library detail to log.
        if (reply.deadline_passed) {
          pass.reject(about + "пакет не пришёл за " + duration_text(reply.deadline) +
                      ": так медленно обновление не загружается, следующая проверка попробует снова");
        } else if (reply.too_large) {
          pass.reject(about + (feed.size ? "пакет больше объявленного в ленте размера (" +
                                               std::to_string(*feed.size) + " байт)"
                                         : std::string("пакет больше 512 МиБ")));
        } else {
          pass.reject(logged(about + reply.error, reply));
        }
        return;
      }
      if (reply.status < 200 || reply.status > 299) {
        pass.reject(about + "сервер ответил кодом " + std::to_string(reply.status));
        return;
      }
      // An answer without a length that ends early is short, not badly signed.
      if (declared && reply.body.size() < *declared) {
        pass.reject(about + "пакет пришёл не целиком: " + std::to_string(reply.body.size()) + " из " +
                    std::to_string(*declared) + " байт, объявленных в ленте");
        return;
      }
      // The signature first: nothing looks inside bytes the configured key has not signed. Then
      // the version it was signed as, before anything is unpacked (see minisign.hpp).
      std::string signed_as;
      if (auto bad = verify_update(pubkey, feed.signature, reply.body, &signed_as)) {
        pass.reject(about + *bad);
        return;
      }
      if (auto bad = check_signed_version(signed_as, feed.version)) {
        pass.reject(about + *bad);
        return;
      }
      // Taken before the next line moves the body away; `finish` needs the downloaded size, not
      // the unpacked one.
      const std::uint64_t received = reply.body.size();
      UnpackedProgram unpacked = unpack_update(std::move(reply.body), state->limits.max_package_bytes);
      if (!unpacked.program) {
        pass.reject(about + unpacked.error);
        return;
      }
      // Finished is sent only after the signature, version and unpacking have passed, so a refused
      // package ends with a rejection and no Finished event.
      progress.finish(received);
      std::uint32_t program_rid = 0;
      {
        std::lock_guard lock(state->mutex);
        program_rid = state->next_rid++;
        // Replaces any program downloaded earlier. The offer stays, so the same update can be
        // downloaded again, under a new program number.
        state->program = State::Program{
            program_rid, rid, feed.version,
            std::make_shared<const std::vector<unsigned char>>(std::move(*unpacked.program))};
      }
      pass.resolve(program_rid);
    });
    return true;
  }

  // install
  const auto update_rid = rid_argument(call.call.args, "updateRid");
  const auto bytes_rid = rid_argument(call.call.args, "bytesRid");
  if (!update_rid || !bytes_rid) {
    call.responder.reject("установка обновления: аргументы updateRid и bytesRid должны быть номерами");
    return true;
  }
  std::shared_ptr<const std::vector<unsigned char>> bytes;
  std::string version;
  {
    std::lock_guard lock(state->mutex);
    if (state->busy) {
      call.responder.reject(kBusyText);
      return true;
    }
    // Both numbers must match, so a page holding the number of a replaced download cannot install
    // a different version than the one it showed.
    if (!state->program || state->program->rid != *bytes_rid || state->program->update_rid != *update_rid) {
      call.responder.reject("загруженное обновление не найдено: оно заменено более новым или уже установлено");
      return true;
    }
    // This reference keeps the bytes alive for the task, whatever happens to the stored program.
    bytes = state->program->bytes;
    version = state->program->version;
    state->busy = true;
  }
  host.run_on_worker([state, bytes, version, bytes_rid = *bytes_rid, exe = spawner->current_executable(),
                      responder = std::make_shared<Responder>(std::move(call.responder))]() mutable {
    Pass pass{state, responder};
    if (exe.empty()) {
      pass.reject("обновление " + version + " не установлено: не известно, где лежит программа");
      return;
    }
    if (auto error = write_file_atomically(exe, *bytes, 0755)) {
      pass.reject("обновление " + version + " не установлено: " + *error);
      return;
    }
    {
      std::lock_guard lock(state->mutex);
      // Dropped only after the file was written: a failed install keeps the program, so the page
      // can try again with the same numbers, while a repeat after success is told that it is gone.
      if (state->program && state->program->rid == bytes_rid) state->program.reset();
    }
    pass.resolve(nullptr);
  });
  return true;
}

bool ProcessPlugin::handle(std::string_view command, PluginCall& call) {
  if (command != "restart") return false;
  Spawner* spawner = call.host.spawner();
  if (spawner == nullptr) {
    call.responder.reject(not_supported_text(call.call.command));
    return true;
  }
  const std::string exe = spawner->current_executable();
  if (exe.empty()) {
    call.responder.reject("не удалось перезапустить программу: не известно, где она лежит");
    return true;
  }
  // The new copy is started before anything is answered or closed, so a failed start returns here
  // with this program still running.
  if (auto error = spawner->spawn_detached(exe, spawner->arguments())) {
    call.responder.reject("не удалось перезапустить программу: " + *error);
    return true;
  }
  // The answer goes before `quit`, while the loop has not yet been asked to end.
  call.responder.resolve(nullptr);
  call.host.quit();
  return true;
}

}  // namespace zarn

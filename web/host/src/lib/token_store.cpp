// The refresh token's protected store (see token_store.hpp for the calls and decisions).
#include "token_store.hpp"

#include "platform.hpp"

namespace zarn {

using nlohmann::json;

namespace {

// The `server` argument: the address the token belongs to, as the interface keeps it.
const std::string* server_argument(const json& args) {
  // The result points into `args`, so a worker task must copy the text, not keep the pointer. Null
  // stands for a missing, non-text, too long or NUL-carrying value; 4096 bytes pass, 4097 do not.
  const auto it = args.find("server");
  if (it == args.end() || !it->is_string() || it->get_ref<const std::string&>().size() > kMaxServerBytes) return nullptr;
  const std::string& server = it->get_ref<const std::string&>();
  return server.find('\0') == std::string::npos ? &server : nullptr;
}

}  // namespace

// Arguments are checked here, before any work is queued; the blocking store calls run in worker
// tasks, which take over the responder by move. After that move `call.responder` must not be used,
// so a rejection made here has to come before the task is queued.
bool TokenPlugin::handle(std::string_view command, PluginCall& call) {
  // Unknown names leave the responder untouched. Since the five names are settled here, the code
  // after the `write` branch can only be `delete` and tests no name.
  if (command != "read" && command != "write" && command != "delete" && command != "lock" && command != "unlock") {
    return false;
  }
  SecretStore* store = call.host.secret_store();
  if (command == "lock" || command == "unlock") {
    // With no store there is no entry to contend for, so the lock counts as held and the caller
    // goes on; the empty mark matches what `read` answers in the same case.
    if (store == nullptr) {
      call.responder.resolve(command == "lock" ? json{{"held", true}, {"mark", ""}} : json(nullptr));
      return true;
    }
    // The task gets a bool rather than `command`, a view whose text may be gone by the time the
    // worker runs.
    const bool lock = command == "lock";
    call.host.run_on_worker([store, lock, responder = std::make_shared<Responder>(std::move(call.responder))]() mutable {
      if (lock) {
        const bool held = store->hold(kTokenLockWait);
        // The mark is read only while the entry is held; after a timed-out wait the answer is
        // false with an empty mark.
        responder->resolve(json{{"held", held}, {"mark", held ? store->mark() : std::string()}});
      } else {
        store->release();
        responder->resolve(nullptr);
      }
    });
    return true;
  }
  if (command == "read") {
    const std::string* server = server_argument(call.call.args);
    if (server == nullptr) {
      call.responder.reject("ключ входа не прочитан: аргумент server должен быть адресом сервера");
      return true;
    }
    const auto adopt = call.call.args.find("adopt");
    // Only a JSON `true` counts: a missing `adopt`, the number 1 or the text "true" all leave the
    // unscoped token alone.
    const bool adopt_unscoped = adopt != call.call.args.end() && *adopt == true;
    if (store == nullptr) {
      call.responder.resolve(json{{"token", nullptr}, {"mark", ""}});
      return true;
    }
    call.host.run_on_worker([store, server = *server, adopt_unscoped,
                             responder = std::make_shared<Responder>(std::move(call.responder))]() mutable {
      // Three outcomes follow: success, where a missing value becomes a null token but still
      // carries the mark; an unavailable store, answered just as if there were none; and any other
      // error, which rejects so that it is not mistaken for "no token kept".
      const SecretStore::Result r = store->read(kRefreshTokenEntry, server, adopt_unscoped);
      if (r.ok) {
        responder->resolve(json{{"token", r.value ? json(*r.value) : json(nullptr)}, {"mark", r.mark}});
      } else if (r.unavailable) {
        responder->resolve(json{{"token", nullptr}, {"mark", ""}});
      } else {
        responder->reject("не удалось прочитать ключ входа из защищённого хранилища: " + r.error);
      }
    });
    return true;
  }
  if (command == "write") {
    const auto it = call.call.args.find("token");
    if (it == call.call.args.end() || !it->is_string() || it->get_ref<const std::string&>().empty()) {
      call.responder.reject("ключ входа не сохранён: аргумент token должен быть непустым текстом");
      return true;
    }
    std::string token = it->get<std::string>();
    // The size is in bytes, not characters: 16,384 pass and 16,385 do not, and a two-byte letter
    // counts twice.
    if (token.size() > kMaxTokenBytes || token.find('\0') != std::string::npos) {
      call.responder.reject("ключ входа не сохранён: он длиннее 16 КиБ или содержит нулевой символ");
      return true;
    }
    const std::string* server = server_argument(call.call.args);
    if (server == nullptr) {
      call.responder.reject("ключ входа не сохранён: аргумент server должен быть адресом сервера");
      return true;
    }
    if (store == nullptr) {
      call.responder.reject("ключ входа не сохранён: защищённое хранилище недоступно");
      return true;
    }
    call.host.run_on_worker([store, token = std::move(token), server = *server,
                             responder = std::make_shared<Responder>(std::move(call.responder))]() mutable {
      const SecretStore::Result r = store->write(kRefreshTokenEntry, server, token);
      if (r.ok) {
        responder->resolve(json{{"mark", r.mark}});
      } else {
        responder->reject("ключ входа не сохранён: защищённое хранилище недоступно (" + r.error + ")");
      }
    });
    return true;
  }
  if (store == nullptr) {
    call.responder.reject("ключ входа не удалён: защищённое хранилище недоступно");
    return true;
  }
  call.host.run_on_worker([store, responder = std::make_shared<Responder>(std::move(call.responder))]() mutable {
    // No server is passed, unlike in `read` and `write`, because the removal is not limited to one
    // address.
    const SecretStore::Result r = store->remove(kRefreshTokenEntry);
    if (r.ok) {
      responder->resolve(nullptr);
    } else {
      responder->reject("ключ входа не удалён из защищённого хранилища: " + r.error);
    }
  });
  return true;
}

}  // namespace zarn

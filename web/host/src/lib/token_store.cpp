// The refresh token's protected store (see token_store.hpp for the calls and decisions).
#include "token_store.hpp"

#include "platform.hpp"

namespace zarn {

using nlohmann::json;

bool TokenPlugin::handle(std::string_view command, PluginCall& call) {
  if (command != "read" && command != "write" && command != "delete" && command != "lock" && command != "unlock") {
    return false;
  }
  SecretStore* store = call.host.secret_store();
  if (command == "lock" || command == "unlock") {
    if (store == nullptr) {
      call.responder.resolve(command == "lock" ? json(true) : json(nullptr));
      return true;
    }
    const bool lock = command == "lock";
    call.host.run_on_worker([store, lock, responder = std::make_shared<Responder>(std::move(call.responder))]() mutable {
      if (lock) {
        responder->resolve(store->hold(kTokenLockWait));
      } else {
        store->release();
        responder->resolve(nullptr);
      }
    });
    return true;
  }
  if (command == "read") {
    if (store == nullptr) {
      call.responder.resolve(nullptr);
      return true;
    }
    call.host.run_on_worker([store, responder = std::make_shared<Responder>(std::move(call.responder))]() mutable {
      const SecretStore::Result r = store->read(kRefreshTokenEntry);
      if (r.ok) {
        responder->resolve(r.value ? json(*r.value) : json(nullptr));
      } else if (r.unavailable) {
        responder->resolve(nullptr);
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
    if (token.size() > kMaxTokenBytes || token.find('\0') != std::string::npos) {
      call.responder.reject("ключ входа не сохранён: он длиннее 16 КиБ или содержит нулевой символ");
      return true;
    }
    if (store == nullptr) {
      call.responder.reject("ключ входа не сохранён: защищённое хранилище недоступно");
      return true;
    }
    call.host.run_on_worker([store, token = std::move(token), responder = std::make_shared<Responder>(std::move(call.responder))]() mutable {
      const SecretStore::Result r = store->write(kRefreshTokenEntry, token);
      if (r.ok) {
        responder->resolve(nullptr);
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

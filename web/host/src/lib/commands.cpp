// The two host commands (see commands.hpp for the decisions).
#include "commands.hpp"

#include <cstring>

namespace zarn {

static_assert(kCommandPlatform.size() == 18);
static_assert(kCommandPrint.size() == 21);
static_assert(kPrintArgumentWindow.size() == 8);

std::string print_failure_text(std::string_view error) {
  return "не удалось открыть печать: " + std::string(error) + ". Сохраните файл и напечатайте из него";
}

namespace {

bool same_bytes(std::string_view name, std::string_view expected) {
  return name.size() == expected.size() && std::memcmp(name.data(), expected.data(), name.size()) == 0;
}

}  // namespace

bool обработчик_команд(const Call& call, HostWindow& window, Responder& responder,
                       std::string_view platform_name) {
  const std::string_view name = call.command;
  if (same_bytes(name, kCommandPrint)) {
    // The window (argument окно) is the one the call came from, never one the page names.
    HostWindow& окно = window;
    if (auto error = окно.request_print()) {
      responder.reject(print_failure_text(*error));
    } else {
      responder.resolve(nullptr);
    }
    return true;
  }
  if (same_bytes(name, kCommandPlatform)) {
    responder.resolve(std::string(platform_name));
    return true;
  }
  return false;
}

}  // namespace zarn

// Decoding and encoding of the call envelope (see call.hpp for the format and decisions).
#include "call.hpp"

#include <sodium.h>

#include <algorithm>
#include <cctype>
#include <charconv>

#include "config_check.hpp"

namespace zarn {

using nlohmann::json;

// Only `name` is folded here, since decode_call already stored the keys in lower case. Returns the
// first match as a pointer into `headers`, valid until that list changes, or nullptr.
const std::string* Call::header(std::string_view name) const {
  for (const auto& [k, v] : headers) {
    if (k.size() == name.size() &&
        std::equal(k.begin(), k.end(), name.begin(), [](char a, char b) {
          return a == std::tolower(static_cast<unsigned char>(b));
        })) {
      return &v;
    }
  }
  return nullptr;
}

// Checks run in order and the first failure returns at once. `out.call` is assigned only at the
// very end, so a caller sees either a complete call or an error text, never a half-filled call.
DecodedCall decode_call(std::string_view text) {
  DecodedCall out;
  json doc = json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
  if (doc.is_discarded()) {
    out.error = "неверный вызов: это не JSON";
    return out;
  }
  if (!doc.is_object()) {
    out.error = "неверный вызов: ожидался объект";
    return out;
  }
  const auto cmd = doc.find("cmd");
  if (cmd == doc.end() || !cmd->is_string() || cmd->get_ref<const std::string&>().empty()) {
    out.error = "неверный вызов: нет имени команды";
    return out;
  }
  Call call;
  call.command = cmd->get<std::string>();
  // Checked before the name is quoted in `about`, which bounds the length of the later error
  // texts. The limit counts bytes, so a Cyrillic name reaches it at 128 letters.
  if (call.command.size() > kMaxCommandNameBytes) {
    out.error = "неверный вызов: слишком длинное имя команды";
    return out;
  }
  const std::string about = "неверный вызов команды «" + call.command + "»: ";
  // A missing member and an explicit null mean the same here and for the nonce, headers and body:
  // the default in Call stays.
  if (const auto args = doc.find("args"); args != doc.end() && !args->is_null()) {
    if (!args->is_object()) {
      out.error = about + "аргументы должны быть объектом";
      return out;
    }
    call.args = std::move(*args);
  }
  if (const auto nonce = doc.find("nonce"); nonce != doc.end() && !nonce->is_null()) {
    if (!nonce->is_string()) {
      out.error = about + "ключ моста должен быть строкой";
      return out;
    }
    call.nonce = nonce->get<std::string>();
  }
  if (const auto headers = doc.find("headers"); headers != doc.end() && !headers->is_null()) {
    if (!headers->is_object()) {
      out.error = about + "заголовки должны быть объектом";
      return out;
    }
    for (const auto& [name, value] : headers->items()) {
      if (!value.is_string()) {
        out.error = about + "заголовок «" + name + "» должен быть строкой";
        return out;
      }
      // Names that differ only in case, such as "Path" and "path", both stay in the list, and
      // header() then finds the first.
      std::string lower = name;
      for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      call.headers.emplace_back(std::move(lower), value.get<std::string>());
    }
  }
  if (const auto body = doc.find("body"); body != doc.end() && !body->is_null()) {
    // A body that is not a string becomes an empty optional, so it gets the same rejection as
    // broken Base64.
    const auto bytes = body->is_string() ? base64_decode(body->get_ref<const std::string&>())
                                         : std::optional<std::string>{};
    if (!bytes) {
      out.error = about + "тело вызова должно быть в Base64";
      return out;
    }
    call.body.emplace(bytes->begin(), bytes->end());
  }
  out.call = std::move(call);
  return out;
}

// The dump arguments ask for one line without indentation and leave non-ASCII text unescaped. With
// the replace handler, invalid UTF-8 in a value becomes a replacement character; the default
// handler would throw.
std::string encode_resolved(const json& value) {
  return json{{"ok", true}, {"value", value}}.dump(-1, ' ', false, json::error_handler_t::replace);
}

std::string encode_rejected(std::string_view text) {
  // A rejection text may carry bytes from a system error message; replace what is not UTF-8
  // rather than fail the reply.
  return json{{"ok", false}, {"error", std::string(text)}}.dump(-1, ' ', false,
                                                                json::error_handler_t::replace);
}

std::optional<std::uint32_t> channel_id(const json& value) {
  constexpr std::string_view prefix = "__CHANNEL__:";
  if (!value.is_string()) return std::nullopt;
  const std::string& s = value.get_ref<const std::string&>();
  // Using <= also refuses the bare prefix with no digits after it.
  if (s.size() <= prefix.size() || std::string_view(s).substr(0, prefix.size()) != prefix) return std::nullopt;
  std::uint32_t id = 0;
  const char* first = s.data() + prefix.size();
  const char* last = s.data() + s.size();
  const auto [ptr, ec] = std::from_chars(first, last, id);
  // The number must fill the rest of the text: "__CHANNEL__:7" gives 7, while "7x" stops before
  // the end, "-1" does not parse as unsigned, and 4294967296 is out of range.
  if (ec != std::errc{} || ptr != last) return std::nullopt;
  return id;
}

// Throws if libsodium cannot start, so no nonce is ever made without its random source. The buffer
// holds 32 digits and the NUL.
std::string make_bridge_nonce() {
  if (sodium_init() < 0) throw std::runtime_error("libsodium could not be initialised");
  unsigned char raw[16];
  randombytes_buf(raw, sizeof raw);
  char hex[33];
  sodium_bin2hex(hex, sizeof hex, raw, sizeof raw);
  return hex;
}

}  // namespace zarn

// The call envelope between the bridge script and the host: one JSON text per call, {"cmd",
// "args", "nonce", "headers" (e.g. path, options), "body" (Base64 of the raw body)}, answered by
// {"ok": true, "value": ...} or {"ok": false, "error": "text"}.
//
// Decisions:
// - The raw body travels as Base64 inside the text, since the message channel turns a typed array
//   into an object of numbered members (WebKitGTK 2.50), many times larger and untyped; Base64 is
//   a third larger and exact.
// - Header names are case-insensitive, kept lower-cased; values must be strings.
// - Anything malformed (not JSON, not an object, no command, non-object arguments, broken Base64)
//   is rejected with a text saying what was wrong; decoding never throws, whatever the bytes.
// - A channel passed as an argument (a progress callback) serialises as "__CHANNEL__:<id>";
//   channel_id() reads it back.
#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zarn {

inline constexpr std::size_t kMaxCommandNameBytes = 256;

struct Call {
  std::string command;
  nlohmann::json args = nlohmann::json::object();
  std::string nonce;
  std::vector<std::pair<std::string, std::string>> headers;  // names lower-cased
  std::optional<std::vector<unsigned char>> body;

  const std::string* header(std::string_view name) const;
};

struct DecodedCall {
  std::optional<Call> call;
  std::string error;  // set when call is empty
};

DecodedCall decode_call(std::string_view text);

std::string encode_resolved(const nlohmann::json& value);
std::string encode_rejected(std::string_view text);

std::optional<std::uint32_t> channel_id(const nlohmann::json& value);

// A fresh per-run nonce for the bridge: 128 random bits as 32 hex digits.
std::string make_bridge_nonce();

}  // namespace zarn

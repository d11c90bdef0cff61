// The bridge script the platform injects into the page: the platform-free call protocol
// (bridge.js beside this file) bound to what only the platform knows, its post function.
//
// Decisions:
// - The protocol (envelope, rejections as text, bodies as Base64, channels) is written once here
//   and tested without a display (under Node); a platform layer supplies one JavaScript expression
//   that evaluates, at document start, to its post function (text -> Promise of the reply's text)
//   or to null when its message channel is missing.
// - The nonce and the origin are written into the script as JSON strings, never pasted as they
//   are, so nothing in them can end the literal.
#pragma once

#include <string>
#include <string_view>

namespace zarn {

// The protocol's source (bridge.js), embedded at build time.
std::string_view bridge_protocol_source();

// The whole script: the protocol called with the platform's post expression, this run's nonce and
// the content origin (kContentOrigin unless given).
std::string bridge_script(std::string_view post_expression, std::string_view nonce,
                          std::string_view origin = {});

}  // namespace zarn

// The bridge script (see bridge.hpp for the decisions).
#include "bridge.hpp"

#include <nlohmann/json.hpp>

#include "content.hpp"

extern "C" const char zarn_bridge_protocol[];

namespace zarn {

std::string_view bridge_protocol_source() { return zarn_bridge_protocol; }

// Builds a single call, "(protocol)(post, nonce, origin);", so the protocol source has to be one
// function expression.
std::string bridge_script(std::string_view post_expression, std::string_view nonce, std::string_view origin) {
  const std::string origin_text(origin.empty() ? kContentOrigin : origin);
  std::string text = "(";
  text += bridge_protocol_source();
  // The newline keeps a line comment at the end of the source from swallowing the closing
  // parenthesis.
  text += "\n)(\n";
  text += post_expression;
  text += ",\n";
  text += nlohmann::json(std::string(nonce)).dump();
  text += ", ";
  text += nlohmann::json(origin_text).dump();
  text += ");\n";
  return text;
}

}  // namespace zarn

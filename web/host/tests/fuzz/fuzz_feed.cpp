// libFuzzer target: the release feed reader on arbitrary bytes and statuses, and the version
// order on arbitrary pairs. It must answer for every input (no update, an update, or a failure with
// a reason), never crash, and never offer a version that is not newer.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "config_check.hpp"
#include "feed.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const long statuses[] = {200, 204, 203, 500};
  const long status = size > 0 ? statuses[data[0] % 4] : 200;
  const std::span<const unsigned char> body(data + (size > 0 ? 1 : 0), size > 0 ? size - 1 : 0);
  const zarn::FeedAnswer a = zarn::read_feed(status, body, "1.0.25");
  if (a.kind == zarn::FeedAnswer::Kind::failure && a.error.empty()) __builtin_trap();
  if (a.kind == zarn::FeedAnswer::Kind::update) {
    const auto order = zarn::compare_versions(a.update.version, "1.0.25");
    if (!order || *order <= 0) __builtin_trap();  // a downgrade offered
    if (zarn::check_feed_endpoint(a.update.url) || a.update.signature.empty()) __builtin_trap();  // not https
  }
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::size_t cut = text.find(' ');
  if (cut != std::string_view::npos) {
    const auto x = zarn::compare_versions(text.substr(0, cut), text.substr(cut + 1));
    const auto y = zarn::compare_versions(text.substr(cut + 1), text.substr(0, cut));
    if (x.has_value() != y.has_value() || (x && *x != -*y)) __builtin_trap();  // not antisymmetric
  }
  return 0;
}

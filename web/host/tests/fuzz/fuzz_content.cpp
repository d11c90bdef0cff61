// libFuzzer target: content path resolution and request answers on arbitrary addresses, against
// the test page packed in memory. Every address must end in the start page, a packaged file or a
// refusal, never a crash or an out-of-table entry.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "content.hpp"
#include "pack.hpp"

namespace {

const zarn::PackedTable& table() {
  static const std::unique_ptr<zarn::PackedTable> t =
      zarn::pack_files(zarn::read_folder(ZARN_TEST_PAGE_DIR, {"images"}), 1);
  return *t;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const zarn::PackedTable& packed = table();
  const zarn::ContentTable t = packed.view();
  const std::string_view input(reinterpret_cast<const char*>(data), size);

  const zarn::ContentEntry* e = zarn::resolve_path(t, input);
  if (e == nullptr || e < t.entries.data() || e >= t.entries.data() + t.entries.size()) __builtin_trap();
  (void)zarn::percent_decode(input);
  (void)zarn::origin_of(input);

  const std::string uri = "zarn://localhost" + std::string(input);
  const zarn::Response r = zarn::answer_request(t, size % 2 ? "GET" : "HEAD", uri);
  if (r.status != 200 && r.status != 403) __builtin_trap();
  const zarn::Response raw = zarn::answer_request(t, "GET", input);
  if (raw.status != 200 && raw.status != 403 && raw.status != 405) __builtin_trap();
  return 0;
}

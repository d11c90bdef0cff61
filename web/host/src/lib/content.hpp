// The packaged-content table and how a request of the web view finds its file.
//
// The whole interface travels inside the executable: every file of the built interface folder is
// compressed with brotli and keyed by its absolute path ("/index.html", "/assets/деньги-….js", in
// UTF-8, not percent-encoded). The packer emits the table as constants; at run time a request is
// answered by one perfect-hash lookup and a per-request decompression, nothing is unpacked to disk.
//
// Decisions:
// - Lookup order is path, path + ".html", path + "/index.html", then the start page, so every
//   address of the interface (/people/employees?q=x) survives a reload and a missing asset gets
//   the start page too.
// - A request whose path has broken percent-encoding (a lone "%", "%zz") or decodes to a NUL byte
//   gets the start page instead of an error: such an address can only come from a hand-edited or
//   mangled link, and the interface's router is the one that tells the person it does not exist.
// - Only host "localhost" of the scheme is served and only GET and HEAD: any other host or method
//   is refused, so nothing but the packaged interface can appear under the program's origin.
// - Content types come from the extension, else from the leading bytes, else
//   application/octet-stream. Module scripts need a JavaScript type (the web view refuses a module
//   served as anything else) and every text type carries charset=utf-8, because the file names and
//   texts of the interface are Cyrillic.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "phf.hpp"

namespace zarn {

struct ContentEntry {
  const char* key;              // absolute path, UTF-8, not percent-encoded
  std::uint32_t key_size;
  std::uint64_t offset;         // of the compressed bytes in the table's blob
  std::uint32_t compressed_size;
  std::uint32_t size;           // decompressed
  std::string_view path() const { return {key, key_size}; }
};

struct ContentTable {
  std::uint64_t hash_key = 0;
  std::span<const Displacement> displacements;
  std::span<const ContentEntry> entries;  // in slot order
  const unsigned char* blob = nullptr;

  const ContentEntry* find(std::string_view path) const;
  std::span<const unsigned char> compressed(const ContentEntry& e) const {
    return {blob + e.offset, e.compressed_size};
  }
};

// Hashes of a page's inline scripts, as a content security policy would cite them.
struct PageHashes {
  std::string_view path;
  std::span<const std::string_view> hashes;
};

// The packaged-content record: what the start-up routine hands to the context thread.
struct PackagedContent {
  ContentTable table;
  std::span<const std::string_view> script_hashes;  // "'sha256-…'" of every packaged script
  std::span<const PageHashes> page_hashes;          // empty: no policy is configured
};

// Throws std::runtime_error when the stored bytes do not decompress to the stored size.
std::vector<unsigned char> decompress(const ContentTable& table, const ContentEntry& entry);

// Percent-decodes a path. Empty when an escape is broken or the result holds a NUL byte.
std::optional<std::string> percent_decode(std::string_view in);

// The entry that answers a request path (the path of the address, without query or fragment),
// by the lookup order above; nullptr only when not even the start page is packaged.
const ContentEntry* resolve_path(const ContentTable& table, std::string_view request_path);

std::string content_type_for(std::string_view path, std::span<const unsigned char> head);

struct Response {
  int status = 200;
  std::string reason = "OK";
  std::string content_type;
  std::vector<std::pair<std::string, std::string>> headers;
  std::vector<unsigned char> body;
};

inline constexpr std::string_view kContentScheme = "zarn";
inline constexpr std::string_view kContentHost = "localhost";
inline constexpr std::string_view kContentOrigin = "zarn://localhost";

// Answers one request of the web view for `uri` (the whole address, "zarn://localhost/…").
Response answer_request(const ContentTable& table, std::string_view method, std::string_view uri);

struct ParsedUri {
  std::string scheme;  // lower-cased
  std::string host;    // lower-cased, without port
  bool has_port = false;
  bool has_userinfo = false;
  std::string path;    // raw, still percent-encoded
};
// Splits an absolute address; empty when it has no "scheme://authority" form.
std::optional<ParsedUri> parse_uri(std::string_view uri);

// "zarn://localhost" for an address of the packaged content, else its scheme://host[:port] or "null".
std::string origin_of(std::string_view uri);

}  // namespace zarn

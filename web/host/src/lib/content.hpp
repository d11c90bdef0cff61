// The packaged-content table and how a web view request finds its file. Every file of the built
// interface travels inside the executable, brotli-compressed and keyed by its absolute UTF-8 path
// ("/assets/деньги-….js", not percent-encoded); a request is one perfect-hash lookup and one
// decompression, nothing unpacked to disk.
//
// Decisions:
// - Lookup: path, path + ".html", path + "/index.html", then the start page, so every address
//   (/people/employees?q=x) survives a reload and a missing asset gets the start page too.
// - Broken percent-encoding ("%", "%zz") or a decoded NUL gets the start page, not an error: the
//   interface's router tells the person the address does not exist.
// - Only host "localhost", only GET and HEAD, so nothing but the interface appears in the origin.
// - Types come from the extension, else the leading bytes, else application/octet-stream; module
//   scripts need a JavaScript type (else refused) and every text type carries charset=utf-8, since
//   the interface's names and texts are Cyrillic.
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

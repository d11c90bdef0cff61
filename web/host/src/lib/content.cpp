// Lookup, path resolution, content types and answers of the packaged-content table
// (see content.hpp for the decisions).
#include "content.hpp"

#include <brotli/decode.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <stdexcept>

namespace zarn {

// Serves packaged files to the web view: answer_request splits the address with parse_uri, refuses
// anything but a GET or HEAD to the program's own scheme and host, and lets resolve_path choose a
// table entry. That entry is then unpacked by decompress and typed by content_type_for from its
// name or first bytes. The functions keep no state between calls; the table is passed in and only
// read. Lookup failures are reported as nullptr, broken input as an empty optional, and damaged
// data as an exception that answer_request turns into status 500.
const ContentEntry* ContentTable::find(std::string_view path) const {
  // An empty table has no slot to compute, so it answers before any hashing or indexing.
  if (entries.empty() || displacements.empty()) return nullptr;
  const PhfHashes h = phf_hashes(path, hash_key);
  const ContentEntry& e = entries[phf_slot(h, displacements.data(), displacements.size(), entries.size())];
  // A perfect hash gives a slot to every string, packaged or not, so only comparing the stored
  // path tells a hit from a miss.
  return e.path() == path ? &e : nullptr;
}

std::vector<unsigned char> decompress(const ContentTable& table, const ContentEntry& entry) {
  std::vector<unsigned char> out(entry.size);
  // In and out value: the decoder reads it as the room available and overwrites it with the number
  // of bytes it produced.
  size_t out_size = out.size();
  const auto in = table.compressed(entry);
  const BrotliDecoderResult r = BrotliDecoderDecompress(in.size(), in.data(), &out_size, out.data());
  // A stream longer than the stored size fails in the decoder for lack of room, while a shorter
  // one still reports success, so the produced length is compared as well.
  if (r != BROTLI_DECODER_RESULT_SUCCESS || out_size != entry.size) {
    throw std::runtime_error("packaged file is damaged: " + std::string(entry.path()));
  }
  return out;
}

namespace {

// Returns -1 for a character that is not a hex digit, which percent_decode takes as a broken
// escape; 'f' and 'F' both give 15.
int hex_value(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::string lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// Compares bytes without regard to ASCII case, so that "<!DOCTYPE html" matches the lower-case
// prefix. A head shorter than the prefix never matches.
bool starts_with_ci(std::span<const unsigned char> head, std::string_view prefix) {
  if (head.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    if (std::tolower(head[i]) != std::tolower(static_cast<unsigned char>(prefix[i]))) return false;
  }
  return true;
}

}  // namespace

// Decodes in a single pass, so "%2541" becomes "%41" and is not decoded again. Bytes are copied
// without checking that they form valid UTF-8; the table lookup simply misses if they don't.
std::optional<std::string> percent_decode(std::string_view in) {
  std::string out;
  out.reserve(in.size());
  for (std::size_t i = 0; i < in.size(); ++i) {
    char c = in[i];
    if (c == '%') {
      // Both digits must lie inside the input: "%41" has size 3 and passes at i = 0, "%4" has size
      // 2 and is refused.
      if (i + 2 >= in.size()) return std::nullopt;
      const int hi = hex_value(in[i + 1]);
      const int lo = hex_value(in[i + 2]);
      if (hi < 0 || lo < 0) return std::nullopt;
      c = static_cast<char>(hi * 16 + lo);
      i += 2;
    }
    // Checked after decoding, so it catches a raw NUL as well as "%00".
    if (c == '\0') return std::nullopt;
    out.push_back(c);
  }
  return out;
}

// For "/people/" the keys tried are "/people", "/people.html" and "/people/index.html". The result
// points into the table's entries, so it is valid as long as they are.
const ContentEntry* resolve_path(const ContentTable& table, std::string_view request_path) {
  const ContentEntry* start_page = table.find("/index.html");
  std::string_view p = request_path;
  // Removed before decoding, so only a literal trailing slash counts, not an encoded "%2F". "/"
  // becomes empty here and gets the start page.
  if (!p.empty() && p.back() == '/') p.remove_suffix(1);
  std::optional<std::string> decoded = percent_decode(p);
  if (!decoded) return start_page;
  std::string name = std::move(*decoded);
  if (name.empty()) return start_page;
  // One leading slash is dropped and put back below, so "a.js" and "/a.js" lead to the same key.
  if (name.front() == '/') name.erase(0, 1);

  const std::string key = "/" + name;
  if (const ContentEntry* e = table.find(key)) return e;
  if (const ContentEntry* e = table.find(key + ".html")) return e;
  if (const ContentEntry* e = table.find(key + "/index.html")) return e;
  return start_page;
}

std::string content_type_for(std::string_view path, std::span<const unsigned char> head) {
  struct Kind {
    std::string_view ext;
    std::string_view type;
  };
  static constexpr std::array<Kind, 30> kByExtension{{
      {"html", "text/html; charset=utf-8"},
      {"htm", "text/html; charset=utf-8"},
      {"js", "text/javascript; charset=utf-8"},
      {"mjs", "text/javascript; charset=utf-8"},
      {"css", "text/css; charset=utf-8"},
      {"json", "application/json; charset=utf-8"},
      {"map", "application/json; charset=utf-8"},
      {"webmanifest", "application/manifest+json; charset=utf-8"},
      {"svg", "image/svg+xml; charset=utf-8"},
      {"txt", "text/plain; charset=utf-8"},
      {"xml", "application/xml; charset=utf-8"},
      {"csv", "text/csv; charset=utf-8"},
      {"png", "image/png"},
      {"jpg", "image/jpeg"},
      {"jpeg", "image/jpeg"},
      {"gif", "image/gif"},
      {"webp", "image/webp"},
      {"avif", "image/avif"},
      {"ico", "image/x-icon"},
      {"bmp", "image/bmp"},
      {"woff2", "font/woff2"},
      {"woff", "font/woff"},
      {"ttf", "font/ttf"},
      {"otf", "font/otf"},
      {"wasm", "application/wasm"},
      {"pdf", "application/pdf"},
      {"mp4", "video/mp4"},
      {"webm", "video/webm"},
      {"mp3", "audio/mpeg"},
      {"wav", "audio/wav"},
  }};
  const std::size_t slash = path.rfind('/');
  // Only the last segment is searched for a dot; in "/v1.2/readme" the dot belongs to a folder and
  // gives no extension.
  const std::string_view base = slash == std::string_view::npos ? path : path.substr(slash + 1);
  const std::size_t dot = base.rfind('.');
  // A name ending in a dot has no extension. An extension missing from the table also falls
  // through to the byte check.
  if (dot != std::string_view::npos && dot + 1 < base.size()) {
    const std::string ext = lower(base.substr(dot + 1));
    for (const Kind& k : kByExtension) {
      if (k.ext == ext) return std::string(k.type);
    }
  }
  struct Magic {
    std::string_view prefix;
    std::string_view type;
  };
  // The wasm prefix carries an explicit length because it starts with a NUL: built from a plain
  // literal it would have length zero and match every file that reaches it.
  static constexpr std::array<Magic, 9> kByBytes{{
      {"\x89PNG\r\n\x1a\n", "image/png"},
      {"GIF8", "image/gif"},
      {"\xff\xd8\xff", "image/jpeg"},
      {"wOF2", "font/woff2"},
      {"wOFF", "font/woff"},
      {"%PDF-", "application/pdf"},
      {std::string_view("\0asm", 4), "application/wasm"},
      {"<!doctype html", "text/html; charset=utf-8"},
      {"<html", "text/html; charset=utf-8"},
  }};
  for (const Magic& m : kByBytes) {
    if (starts_with_ci(head, m.prefix)) return std::string(m.type);
  }
  // A RIFF container holds a four-byte size after its tag and names its format at byte 8. The
  // length test comes first because subspan(8) needs at least 8 bytes.
  if (head.size() >= 12 && starts_with_ci(head, "RIFF") &&
      starts_with_ci(head.subspan(8), "WEBP")) {
    return "image/webp";
  }
  return "application/octet-stream";
}

std::optional<ParsedUri> parse_uri(std::string_view uri) {
  const std::size_t colon = uri.find(':');
  if (colon == std::string_view::npos || colon == 0) return std::nullopt;
  ParsedUri out;
  out.scheme = lower(uri.substr(0, colon));
  for (char c : out.scheme) {
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '.')) {
      return std::nullopt;
    }
  }
  std::string_view rest = uri.substr(colon + 1);
  if (rest.substr(0, 2) != "//") return std::nullopt;
  rest.remove_prefix(2);
  const std::size_t auth_end = rest.find_first_of("/?#");
  std::string_view authority = rest.substr(0, auth_end);
  // substr with npos as its start would throw, so an address that ends with its authority gets an
  // empty rest.
  rest = auth_end == std::string_view::npos ? std::string_view{} : rest.substr(auth_end);
  // User info is cut before the port is sought, otherwise the colon in "user:word@host" could be
  // taken for a port separator. The last '@' counts, so the host is what follows it.
  if (const std::size_t at = authority.rfind('@'); at != std::string_view::npos) {
    out.has_userinfo = true;
    authority.remove_prefix(at + 1);
  }
  if (const std::size_t port = authority.rfind(':');
      port != std::string_view::npos && authority.find(']') == std::string_view::npos) {
    out.has_port = true;
    authority = authority.substr(0, port);
  }
  out.host = lower(authority);
  const std::size_t path_end = rest.find_first_of("?#");
  out.path = std::string(rest.substr(0, path_end));
  return out;
}

std::string origin_of(std::string_view uri) {
  const auto parsed = parse_uri(uri);
  if (!parsed || parsed->host.empty()) return "null";
  if (parsed->scheme == kContentScheme) {
    return parsed->scheme + "://" + parsed->host;
  }
  // For other schemes the port matters; keep the authority as written, lower-cased.
  const std::size_t start = uri.find("//") + 2;
  std::string_view authority = uri.substr(start);
  authority = authority.substr(0, authority.find_first_of("/?#"));
  if (const std::size_t at = authority.rfind('@'); at != std::string_view::npos) {
    authority.remove_prefix(at + 1);
  }
  return parsed->scheme + "://" + lower(authority);
}

Response answer_request(const ContentTable& table, std::string_view method, std::string_view uri) {
  Response r;
  const auto parsed = parse_uri(uri);
  // Scheme and host arrive lower-cased from parse_uri, so these comparisons ignore the case of the
  // address. They come before the method check: a foreign address gets 403 whatever its method.
  if (!parsed || parsed->scheme != kContentScheme || parsed->host != kContentHost ||
      parsed->has_port || parsed->has_userinfo) {
    r.status = 403;
    r.reason = "Forbidden";
    r.content_type = "text/plain; charset=utf-8";
    const std::string_view text = "only zarn://localhost/ is served here";
    r.body.assign(text.begin(), text.end());
    return r;
  }
  const bool head_only = method == "HEAD";
  if (method != "GET" && !head_only) {
    r.status = 405;
    r.reason = "Method Not Allowed";
    r.content_type = "text/plain; charset=utf-8";
    r.headers.emplace_back("Allow", "GET, HEAD");
    const std::string_view text = "the packaged interface is read-only";
    r.body.assign(text.begin(), text.end());
    return r;
  }
  const ContentEntry* entry = resolve_path(table, parsed->path);
  if (entry == nullptr) {
    r.status = 404;
    r.reason = "Not Found";
    r.content_type = "text/plain; charset=utf-8";
    return r;
  }
  try {
    std::vector<unsigned char> bytes = decompress(table, *entry);
    // HEAD unpacks the file too, because the type may depend on its bytes and damage must show as
    // 500 as it does for GET. 64 bytes cover the longest signature compared, which needs 14.
    r.content_type = content_type_for(entry->path(), std::span(bytes).first(std::min<std::size_t>(bytes.size(), 64)));
    if (!head_only) r.body = std::move(bytes);
  } catch (const std::exception&) {
    r.status = 500;
    r.reason = "Internal Server Error";
    r.content_type = "text/plain; charset=utf-8";
    // Nothing of a failed file may go out with the error status; running out of memory while
    // unpacking ends here too.
    r.body.clear();
  }
  return r;
}

}  // namespace zarn

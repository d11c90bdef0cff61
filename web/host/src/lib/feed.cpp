// Reading the release feed (see feed.hpp for the format and decisions).
#include "feed.hpp"

#include <cctype>
#include <vector>

#include "config_check.hpp"

namespace zarn {

using nlohmann::json;

namespace {

// Turns the update server's reply into a FeedAnswer: no update, an update to fetch, or a failure
// with its reason. read_feed goes from the HTTP status to the JSON body, then to the version
// order, and reads the build's own fields last, so each stage can rely on the one before. The
// order comes from compare_versions, which has parse_semver cut both texts into core and
// pre-release parts and compares them piece by piece. Those parts are views, so the text they were
// cut from must outlive them.
struct SemVer {
  std::vector<std::string_view> core;  // three numeric parts
  std::vector<std::string_view> pre;   // dot-separated identifiers
};

bool all_digits(std::string_view s) {
  if (s.empty()) return false;
  for (char c : s) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  }
  return true;
}

// Empty pieces are kept: "a..b" gives "a", "", "b", and an empty text gives one empty piece.
// parse_semver relies on this to notice an empty pre-release identifier.
std::vector<std::string_view> split(std::string_view s, char sep) {
  std::vector<std::string_view> out;
  std::size_t start = 0;
  for (;;) {
    const std::size_t at = s.find(sep, start);
    out.push_back(s.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
    if (at == std::string_view::npos) break;
    start = at + 1;
  }
  return out;
}

std::optional<SemVer> parse_semver(std::string_view v) {
  if (check_version_text(v)) return std::nullopt;
  // Build metadata is cut off first because it may hold a dash: in "1.0.0+a-b" the search below
  // would otherwise take "b" for a pre-release.
  const std::size_t plus = v.find('+');
  if (plus != std::string_view::npos) v = v.substr(0, plus);
  SemVer out;
  const std::size_t dash = v.find('-');
  out.core = split(v.substr(0, dash), '.');
  if (out.core.size() != 3) return std::nullopt;
  if (dash != std::string_view::npos) {
    out.pre = split(v.substr(dash + 1), '.');
    for (std::string_view id : out.pre) {
      if (id.empty()) return std::nullopt;
      // compare_numbers goes by length, so "01" would rank above "9". A lone "0" passes, and so
      // does "0a", which is not a number.
      if (id.size() > 1 && id[0] == '0' && all_digits(id)) return std::nullopt;
    }
  }
  return out;
}

// Numbers without leading zeros compare by length first, then as text.
int compare_numbers(std::string_view a, std::string_view b) {
  // Nothing is converted to an integer, so a long number cannot overflow. "9" is below "10" by
  // length, "25" below "26" by text.
  if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
  const int c = a.compare(b);
  return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

FeedAnswer failure(std::string text) {
  FeedAnswer a;
  a.kind = FeedAnswer::Kind::failure;
  a.error = std::move(text);
  return a;
}

// An absent or null field and one of the wrong type both return nothing; the wrong type also sets
// `why`, so the caller must test `why`, not the result.
std::optional<std::string> optional_text(const json& doc, const char* key, std::string& why) {
  const auto it = doc.find(key);
  if (it == doc.end() || it->is_null()) return std::nullopt;
  if (!it->is_string()) {
    why = std::string("поле ") + key + " должно быть текстом";
    return std::nullopt;
  }
  return it->get<std::string>();
}

}  // namespace

std::optional<int> compare_versions(std::string_view a, std::string_view b) {
  const auto x = parse_semver(a), y = parse_semver(b);
  if (!x || !y) return std::nullopt;
  for (int i = 0; i < 3; ++i) {
    if (int c = compare_numbers(x->core[i], y->core[i]); c != 0) return c;
  }
  if (x->pre.empty() || y->pre.empty()) {
    if (x->pre.empty() == y->pre.empty()) return 0;
    return x->pre.empty() ? 1 : -1;  // a release is above its pre-releases
  }
  // The first differing identifier decides: for beta.2 against beta.10, "beta" ties and 2 < 10
  // gives -1.
  for (std::size_t i = 0; i < x->pre.size() && i < y->pre.size(); ++i) {
    const bool xn = all_digits(x->pre[i]), yn = all_digits(y->pre[i]);
    int c = 0;
    if (xn && yn) {
      c = compare_numbers(x->pre[i], y->pre[i]);
    } else if (xn != yn) {
      c = xn ? -1 : 1;  // numeric identifiers are below alphanumeric ones
    } else {
      const int t = x->pre[i].compare(y->pre[i]);
      c = t < 0 ? -1 : (t > 0 ? 1 : 0);
    }
    if (c != 0) return c;
  }
  // With the shared identifiers equal, the longer list ranks higher: 1.0.0-beta is below
  // 1.0.0-beta.1.
  if (x->pre.size() == y->pre.size()) return 0;
  return x->pre.size() < y->pre.size() ? -1 : 1;
}

FeedAnswer read_feed(long status, std::span<const unsigned char> body, std::string_view running_version,
                     std::string_view target) {
  // Must come before the range test: 204 lies within 200 to 299, and its empty body would then
  // fail as unreadable JSON.
  if (status == 204) return FeedAnswer{FeedAnswer::Kind::none, {}, {}};
  if (status < 200 || status > 299) {
    return failure("сервер обновлений ответил кодом " + std::to_string(status));
  }
  json doc = json::parse(body.begin(), body.end(), nullptr, /*allow_exceptions=*/false);
  if (doc.is_discarded()) return failure("ответ сервера обновлений не читается: это не JSON");
  if (!doc.is_object()) return failure("ответ сервера обновлений не читается: ожидался объект JSON");

  const auto version = doc.find("version");
  if (version == doc.end() || !version->is_string()) {
    return failure("в ответе сервера обновлений нет версии (поле version)");
  }
  const std::string offered = version->get<std::string>();
  const auto order = compare_versions(offered, running_version);
  if (!order) return failure("версия «" + offered + "» в ответе сервера обновлений не читается");
  if (*order <= 0) return FeedAnswer{FeedAnswer::Kind::none, {}, {}};

  FeedUpdate u;
  u.version = offered;
  std::string why;
  u.notes = optional_text(doc, "notes", why);
  if (!why.empty()) return failure("ответ сервера обновлений не читается: " + why);
  u.pub_date = optional_text(doc, "pub_date", why);
  if (!why.empty()) return failure("ответ сервера обновлений не читается: " + why);

  const json* entry = nullptr;
  // A null platforms counts as absent and leaves the top-level form to be tried. An object that
  // lacks the target fails, even if the document also has a top-level url.
  if (const auto platforms = doc.find("platforms"); platforms != doc.end() && !platforms->is_null()) {
    if (!platforms->is_object()) return failure("ответ сервера обновлений не читается: platforms должен быть объектом");
    const auto it = platforms->find(std::string(target));
    if (it == platforms->end()) {
      return failure("в ответе сервера обновлений нет сборки для " + std::string(target));
    }
    entry = &*it;
  } else if (doc.contains("url") || doc.contains("signature")) {
    entry = &doc;
  } else {
    return failure("в ответе сервера обновлений нет сборки для " + std::string(target));
  }
  if (!entry->is_object()) return failure("сборка для " + std::string(target) + " описана не объектом");
  const auto url = entry->find("url");
  const auto signature = entry->find("signature");
  if (url == entry->end() || !url->is_string() || signature == entry->end() || !signature->is_string() ||
      signature->get_ref<const std::string&>().empty()) {
    return failure("у сборки для " + std::string(target) + " нет адреса (url) или подписи (signature)");
  }
  u.url = url->get<std::string>();
  if (auto bad = check_feed_endpoint(u.url)) {
    return failure("адрес пакета обновления «" + u.url + "» не подходит: нужен https");
  }
  u.signature = signature->get<std::string>();
  if (const auto size = entry->find("size"); size != entry->end() && !size->is_null()) {
    // The parser stores a whole number without a minus sign as unsigned, so 1024 passes, while -5,
    // 1.5 and a quoted "1024" fail.
    if (!size->is_number_unsigned() || size->get<std::uint64_t>() == 0) {
      return failure("размер пакета для " + std::string(target) + " (size) должен быть целым числом байт больше нуля");
    }
    u.size = size->get<std::uint64_t>();
  }
  // entry, url and signature point into doc, and for a top-level build entry is doc itself, so the
  // move waits until the last field is read.
  u.raw = std::move(doc);
  FeedAnswer a;
  a.kind = FeedAnswer::Kind::update;
  a.update = std::move(u);
  return a;
}

}  // namespace zarn

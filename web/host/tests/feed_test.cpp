// The release feed as the update server may answer it, and the version order that decides whether
// it offers anything: no update, a failure with its reason, or the update with its package.
#include <gtest/gtest.h>

#include "feed.hpp"

namespace zarn {
namespace {

using nlohmann::json;

// Feeds made-up server answers to read_feed and checks the outcome, then checks the version
// comparison directly. Most tests build the body with document(), pass it through feed(), which
// supplies 1.0.25 as the running version, and look at the kind of answer before its fields. The
// span only views the body's bytes, which the caller keeps alive for the length of the call.
FeedAnswer feed(long status, const std::string& body, const std::string& running = "1.0.25") {
  return read_feed(status, std::span(reinterpret_cast<const unsigned char*>(body.data()), body.size()), running);
}

// A null platforms argument asks for the two usual builds, whereas json::object() is kept as it is
// and gives a feed that lists no build at all. The version goes into the Linux address, so a test
// can tell which document the address came from.
std::string document(const std::string& version, json platforms = nullptr) {
  if (platforms.is_null()) {
    platforms = {{"linux-x86_64", {{"url", "https://u.example.org/zarn-" + version}, {"signature", "c2ln"}}},
                 {"windows-x86_64", {{"url", "https://u.example.org/setup.exe"}, {"signature", "d2lu"}}}};
  }
  return json{{"version", version}, {"notes", "Новое\n• быстрее"}, {"pub_date", "2025-03-01T10:00:00Z"},
              {"platforms", platforms}}
      .dump();
}

// The rows also fix the order of the checks. Status comes before the body: a 500 fails although
// its document offers 1.0.26. The version comes before the package: 0.9.0 without any build is no
// update rather than a failure, since a release that is not newer needs no package.
TEST(Feed, TableOfAnswers) {
  using K = FeedAnswer::Kind;
  struct Case {
    const char* what;
    long status;
    std::string body;
    K kind;
    // The exact error text for a failure, the offered version for an update; not looked at for
    // K::none.
    std::string error_or_version;
  };
  const Case cases[] = {
      {"no content", 204, "", K::none, ""},
      {"server error", 500, document("1.0.26"), K::failure, "сервер обновлений ответил кодом 500"},
      {"not found", 404, "", K::failure, "сервер обновлений ответил кодом 404"},
      {"broken JSON", 200, "{\"version\": \"1.0.26\",", K::failure, "ответ сервера обновлений не читается: это не JSON"},
      {"a proxy's page", 200, "<html>login</html>", K::failure, "ответ сервера обновлений не читается: это не JSON"},
      {"not an object", 200, "[1,2]", K::failure, "ответ сервера обновлений не читается: ожидался объект JSON"},
      {"no version", 200, R"({"platforms":{}})", K::failure, "в ответе сервера обновлений нет версии (поле version)"},
      {"version not semantic", 200, document("v1.0.26"), K::failure,
       "версия «v1.0.26» в ответе сервера обновлений не читается"},
      {"platform key missing", 200, document("1.0.26", {{"windows-x86_64", {{"url", "https://a/b"}, {"signature", "x"}}}}),
       K::failure, "в ответе сервера обновлений нет сборки для linux-x86_64"},
      {"equal", 200, document("1.0.25"), K::none, ""},
      {"lower", 200, document("1.0.24"), K::none, ""},
      {"lower with a missing platform", 200, document("0.9.0", json::object()), K::none, ""},
      {"higher", 200, document("1.0.26"), K::update, "1.0.26"},
      {"higher by number, not text", 200, document("1.0.100"), K::update, "1.0.100"},
      {"pre-release of the next", 200, document("1.0.26-beta.1"), K::update, "1.0.26-beta.1"},
      {"pre-release of the running", 200, document("1.0.25-rc.1"), K::none, ""},
      {"build metadata only", 200, document("1.0.25+linux.7"), K::none, ""},
      {"http package", 200, document("1.0.26", {{"linux-x86_64", {{"url", "http://u.example.org/z"}, {"signature", "x"}}}}),
       K::failure, "адрес пакета обновления «http://u.example.org/z» не подходит: нужен https"},
      {"no signature", 200, document("1.0.26", {{"linux-x86_64", {{"url", "https://u.example.org/z"}}}}), K::failure,
       "у сборки для linux-x86_64 нет адреса (url) или подписи (signature)"},
      {"notes not text", 200, R"({"version":"1.0.26","notes":5,"url":"https://a.example/z","signature":"x"})",
       K::failure, "ответ сервера обновлений не читается: поле notes должно быть текстом"},
      {"top-level package serves every target", 200,
       R"({"version":"1.0.26","url":"https://a.example/z","signature":"c2ln"})", K::update, "1.0.26"},
      {"size not a count of bytes", 200, R"({"version":"1.0.26","url":"https://a.example/z","signature":"x","size":"9 МБ"})",
       K::failure, "размер пакета для linux-x86_64 (size) должен быть целым числом байт больше нуля"},
      {"size zero", 200, R"({"version":"1.0.26","url":"https://a.example/z","signature":"x","size":0})", K::failure,
       "размер пакета для linux-x86_64 (size) должен быть целым числом байт больше нуля"},
  };
  for (const Case& c : cases) {
    const FeedAnswer a = feed(c.status, c.body);
    // The parser's error is printed with a wrong kind, so an unexpected failure shows its reason.
    EXPECT_EQ(a.kind, c.kind) << c.what << ": " << a.error;
    if (c.kind == K::failure) EXPECT_EQ(a.error, c.error_or_version) << c.what;
    if (c.kind == K::update) EXPECT_EQ(a.update.version, c.error_or_version) << c.what;
  }
}

TEST(Feed, UpdateCarriesWhatTheInterfaceShows) {
  const FeedAnswer a = feed(200, document("1.0.26"));
  // The fields below mean something only for an update, so any other kind ends the test here.
  ASSERT_EQ(a.kind, FeedAnswer::Kind::update);
  EXPECT_EQ(a.update.notes, "Новое\n• быстрее");
  EXPECT_EQ(a.update.pub_date, "2025-03-01T10:00:00Z");
  EXPECT_EQ(a.update.url, "https://u.example.org/zarn-1.0.26");
  EXPECT_EQ(a.update.signature, "c2ln");
  // The parsed document is kept beside the fields read out of it.
  EXPECT_EQ(a.update.raw["version"], "1.0.26");
  EXPECT_EQ(a.update.size, std::nullopt);
  const FeedAnswer sized = feed(200, document("1.0.26", {{"linux-x86_64", {{"url", "https://u.example.org/z"},
                                                                            {"signature", "c2ln"},
                                                                            {"size", 9437184}}}}));
  // 9437184 is 9 × 1024 × 1024, carried over as a plain count of bytes.
  EXPECT_EQ(sized.update.size, std::optional<std::uint64_t>(9437184));
  // No platforms here: address and signature stand at the top level. The absent notes and date
  // must stay unset rather than become empty texts.
  const FeedAnswer bare = feed(200, R"({"version":"2.0.0","url":"https://a.example/z","signature":"c2ln"})");
  ASSERT_EQ(bare.kind, FeedAnswer::Kind::update);
  EXPECT_EQ(bare.update.notes, std::nullopt);
  EXPECT_EQ(bare.update.pub_date, std::nullopt);
}

TEST(Feed, SemanticVersionOrder) {
  const std::tuple<const char*, const char*, int> cases[] = {
      {"1.0.10", "1.0.9", 1},        {"1.0.25", "1.0.25", 0},          {"1.0.25", "1.0.26", -1},
      {"2.0.0", "1.99.99", 1},       {"1.0.0-alpha", "1.0.0", -1},     {"1.0.0-alpha", "1.0.0-alpha.1", -1},
      {"1.0.0-alpha.1", "1.0.0-alpha.beta", -1}, {"1.0.0-beta.2", "1.0.0-beta.11", -1},
      {"1.0.0-rc.1", "1.0.0-beta.11", 1}, {"1.0.0+a", "1.0.0+b", 0},  {"10.0.0", "9.0.0", 1},
  };
  for (const auto& [a, b, want] : cases) {
    EXPECT_EQ(compare_versions(a, b), want) << a << " vs " << b;
    // Swapping the arguments must flip the sign, which covers both directions with one row; 0
    // stays 0.
    EXPECT_EQ(compare_versions(b, a), -want) << b << " vs " << a;
  }
  // An unreadable version gives no result at all, which a caller can tell from 0, the answer for
  // equal versions. Among the refused forms are a leading zero (01.0.0, 1.0.0-01) and an empty
  // pre-release part (1.0.0-, a..b).
  for (const char* bad : {"1.0", "1.0.0.0", "01.0.0", "1.0.0-", "1.0.0-01", "1.0.0-a..b", "v1.0.0", "", "1.0.x"}) {
    EXPECT_EQ(compare_versions(bad, "1.0.0"), std::nullopt) << bad;
  }
}

}  // namespace
}  // namespace zarn

// The application context built from the generated configuration: identity, the one window, the
// update feed and key, the icon and the content; and the builder's refusal of values that do not
// hold.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>

#include "config_check.hpp"
#include "context.hpp"

namespace zarn {
namespace {

// Builds the application context from the generated configuration and compares it field by field,
// then gives the same builder copies with one value spoiled and expects a ContextError for each.
// version_file() takes the expected version from the first line of the file named by
// ZARN_VERSION_FILE, so no version is written into the test; a file that cannot be opened gives an
// empty string. The last test parses a version on its own, without a context.
std::string version_file() {
  std::ifstream in(ZARN_VERSION_FILE);
  std::string v;
  std::getline(in, v);
  return v;
}

TEST(Context, GeneratedConfigurationDescribesTheProgram) {
  const AppContext ctx = собрать_контекст(generated::kPackagedContent, generated::kContextSource);
  const AppConfig& c = ctx.config;
  EXPECT_EQ(c.product_name, "Зарн");
  EXPECT_EQ(c.version.text, version_file());  // one version string for host, interface and release
  EXPECT_EQ(c.package_name, "zarn-desktop");
  EXPECT_EQ(c.description, "Зарн: система управления охранным персоналом");
  EXPECT_EQ(c.authors, std::vector<std::string>{"ZINTRA"});
  EXPECT_TRUE(c.identifier.ends_with(".zarn.desktop")) << c.identifier;
  // ASSERT ends the test here, because windows[0] below would read past an empty list.
  ASSERT_EQ(c.windows.size(), 1u);
  const WindowConfig& w = c.windows[0];
  EXPECT_EQ(w.label, "main");
  EXPECT_EQ(w.title, "Зарн");
  EXPECT_EQ(w.start, "index.html");
  EXPECT_EQ(std::make_pair(w.width, w.height), std::make_pair(1280, 800));
  EXPECT_EQ(std::make_pair(w.min_width, w.min_height), std::make_pair(1024, 640));
  ASSERT_EQ(c.updater.endpoints.size(), 1u);
  EXPECT_TRUE(c.updater.endpoints[0].starts_with("https://")) << c.updater.endpoints[0];
  EXPECT_TRUE(c.updater.endpoints[0].ends_with("/app/latest.json")) << c.updater.endpoints[0];
  EXPECT_EQ(c.updater.pubkey.size(), 152u);
  EXPECT_TRUE(minisign_key_id(c.updater.pubkey).has_value());
  EXPECT_EQ(c.updater.windows_install_mode, "passive");
  EXPECT_FALSE(c.content_security_policy.has_value());
  EXPECT_EQ(ctx.icon.width, 32);
  EXPECT_EQ(ctx.icon.height, 32);
  // 32 × 32 pixels at four bytes each.
  EXPECT_EQ(ctx.icon.rgba.size(), 4096u);
  EXPECT_EQ(ctx.grant.commands().size(), 118u + 5u);  // and the token store's five
  ASSERT_TRUE(ctx.content);
  EXPECT_NE(ctx.content.get(), &generated::kPackagedContent);  // its own heap copy
  EXPECT_NE(ctx.content->table.find("/index.html"), nullptr);
}

// Each case breaks one fixed value; the builder must refuse it (and release what it built, which
// the sanitiser checks).
TEST(Context, BuilderRefusesValuesThatDoNotHold) {
  // The spoiled values are static so that the lambdas below can name them without a capture.
  static const std::string_view http_feed[] = {"http://updates.zintra.ru/app/latest.json"};
  static const std::string_view no_such_window[] = {"settings"};
  // 800 × 600 lies below the minimum of 1024 × 640 given after it.
  static const WindowSource tiny[] = {{"main", "Зарн", "index.html", 800, 600, 1024, 640}};
  static const unsigned char short_icon[16] = {};
  // Each row holds a label for the failure output, the change to make and a fragment the error
  // text must contain, which ties the refusal to the spoiled value. The key row, for example,
  // drops one character of 152, and the 151 left are not a multiple of four, as padded Base64
  // needs.
  const std::tuple<const char*, std::function<void(ContextSource&)>, const char*> cases[] = {
      {"version", [](ContextSource& s) { s.version = "1.0"; }, "MAJOR.MINOR.PATCH"},
      {"identifier", [](ContextSource& s) { s.identifier = "ru.zintra.zarn"; }, ".zarn.desktop"},
      {"feed", [](ContextSource& s) { s.feed_endpoints = http_feed; }, "https"},
      {"no feed", [](ContextSource& s) { s.feed_endpoints = {}; }, "no address"},
      {"key", [](ContextSource& s) { s.feed_pubkey = s.feed_pubkey.substr(1); }, "Base64"},
      {"window", [](ContextSource& s) { s.windows = tiny; }, "impossible size"},
      {"no window", [](ContextSource& s) { s.windows = {}; }, "no window"},
      {"grant", [](ContextSource& s) { s.grant.windows = no_such_window; }, "window that does not exist"},
      {"icon", [](ContextSource& s) { s.icon_rgba = short_icon; }, "RGBA"},
  };
  for (const auto& [what, apply, message] : cases) {
    // A fresh copy for each case keeps the damage of one out of the next.
    ContextSource broken = generated::kContextSource;
    apply(broken);
    try {
      (void)собрать_контекст(generated::kPackagedContent, broken);
      ADD_FAILURE() << what << " was accepted";
    } catch (const ContextError& e) {
      EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << what << ": " << e.what();
    }
  }
  // The configuration is valid here, so the refusal comes from the content alone.
  PackagedContent no_start_page{};
  EXPECT_THROW((void)собрать_контекст(no_start_page, generated::kContextSource), ContextError);
}

TEST(Context, VersionParts) {
  const Version v = Version::parse("1.0.25");
  EXPECT_EQ(std::make_tuple(v.major, v.minor, v.patch), std::make_tuple(1, 0, 25));
  EXPECT_THROW(Version::parse("1.0.x"), ContextError);
}

}  // namespace
}  // namespace zarn

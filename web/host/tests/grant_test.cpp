// The generated grant and its check: exactly the 118 plugin commands and the program's own three
// (the token store) for the main window, on the packaged pages, with the bridge's nonce; refusals
// name the command and the reason.
#include <gtest/gtest.h>

#include "context.hpp"
#include "grant.hpp"

namespace zarn {
namespace {

Grant generated_grant() { return Grant(generated::kContextSource.grant); }

constexpr std::string_view kNonce = "0123456789abcdef0123456789abcdef";

TEST(Grant, GeneratedGrantHoldsThe118CommandsOfTheInterface) {
  const Grant g = generated_grant();
  EXPECT_EQ(g.commands().size(), 118u + 5u);
  EXPECT_EQ(g.windows(), std::vector<std::string>{"main"});
  EXPECT_TRUE(g.packaged_pages_only());
  for (const char* used : {"plugin:dialog|save", "plugin:fs|write_file", "plugin:updater|check",
                           "plugin:updater|download", "plugin:updater|install", "plugin:process|restart",
                           "plugin:path|resolve_directory", "plugin:path|join", "plugin:app|version",
                           "plugin:notification|notify", "plugin:notification|is_permission_granted",
                           "plugin:notification|request_permission", "zarn:token|read", "zarn:token|write",
                           "zarn:token|delete", "zarn:token|lock", "zarn:token|unlock"}) {
    EXPECT_TRUE(g.allows(used)) << used;
  }
  for (const char* refused : {"plugin:fs|read_file", "plugin:dialog|message", "plugin:dialog|confirm",
                              "plugin:shell|open", "plugin:zarnios|share", "plugin:zarnios|print",
                              "платформа", "печать_окна", "plugin:dialog|save ", "plugin:Dialog|save",
                              "plugin:token|read", "zarn:token|list", "zarn:fs|write_file"}) {
    EXPECT_FALSE(g.allows(refused)) << refused;
  }
  std::map<std::string, int> per_plugin;
  for (const auto& c : g.commands()) ++per_plugin[split_plugin_command(c)->registry_name()];
  const std::map<std::string, int> expected{{"app", 8},   {"dialog", 2},  {"event", 4},        {"fs", 3},
                                            {"image", 5}, {"menu", 22},   {"notification", 16}, {"path", 8},
                                            {"process", 1}, {"resources", 1}, {"tray", 12},     {"updater", 4},
                                            {"webview", 4}, {"window", 28}, {"zarn:token", 5}};
  EXPECT_EQ(per_plugin, expected);
}

TEST(Grant, CheckRunsWindowOriginNonceNameInThatOrder) {
  const Grant g = generated_grant();
  struct Case {
    CallFrom from;
    const char* command;
    std::optional<std::string> refusal;
  };
  const Case cases[] = {
      {{"main", "zarn://localhost", kNonce}, "plugin:dialog|save", std::nullopt},
      {{"other", "http://evil.example", ""}, "plugin:fs|read_file",
       "команда «plugin:fs|read_file» не разрешена окну «other»"},
      {{"main", "http://127.0.0.1:5173", ""}, "plugin:dialog|save",
       "команда «plugin:dialog|save» разрешена только страницам программы, а не «http://127.0.0.1:5173»"},
      {{"main", "null", kNonce}, "plugin:dialog|save",
       "команда «plugin:dialog|save» разрешена только страницам программы, а не «null»"},
      {{"main", "zarn://localhost", ""}, "plugin:dialog|save",
       "команда «plugin:dialog|save» отклонена: вызов пришёл не через мост программы"},
      {{"main", "zarn://localhost", "0123456789abcdef0123456789abcdeF"}, "plugin:dialog|save",
       "команда «plugin:dialog|save» отклонена: вызов пришёл не через мост программы"},
      {{"main", "zarn://localhost", kNonce.substr(0, 31)}, "plugin:dialog|save",
       "команда «plugin:dialog|save» отклонена: вызов пришёл не через мост программы"},
      {{"main", "zarn://localhost", kNonce}, "plugin:fs|read_file",
       "команда «plugin:fs|read_file» не разрешена интерфейсу"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(g.check(c.from, kNonce, c.command), c.refusal) << c.command << " from " << c.from.page_origin;
  }
  // An empty expected nonce never matches an empty presented one.
  EXPECT_TRUE(g.check({"main", "zarn://localhost", ""}, "", "plugin:dialog|save").has_value());
}

TEST(Grant, PluginCommandNames) {
  const auto ok = split_plugin_command("plugin:fs|write_file");
  ASSERT_TRUE(ok);
  EXPECT_EQ(ok->plugin, "fs");
  EXPECT_EQ(ok->command, "write_file");
  EXPECT_EQ(ok->registry_name(), "fs");
  const auto own = split_plugin_command("zarn:token|read");
  ASSERT_TRUE(own);
  EXPECT_EQ(own->registry_name(), "zarn:token");
  EXPECT_EQ(own->command, "read");
  for (const char* bad : {"plugin:fs", "plugin:|x", "plugin:fs|", "plugin:fs|a|b", "plugin:FS|x", "plugins:fs|x",
                          "fs|write_file", "plugin:fs|write file", "plugin:фс|x", "zarn:|read", "zarn:token",
                          "zarn:zarn:token|read", "Zarn:token|read"}) {
    EXPECT_FALSE(split_plugin_command(bad)) << bad;
  }
  const std::string_view bad_commands[] = {"plugin:dialog"};
  EXPECT_THROW(Grant(GrantSource{"g", {}, true, bad_commands}), std::invalid_argument);
}

}  // namespace
}  // namespace zarn

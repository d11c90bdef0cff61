// The refresh token's store as the interface calls it: kept, read back and deleted through the
// platform's protected store, for the server it came from, each answer with the entry's mark; an
// earlier shared token adopted only on request; with no store answering, read gives null and write
// refuses, so the interface falls back to memory; bad tokens and servers are refused before they
// reach the store; lock and unlock hold the entry for this copy of the program and let it go.
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <optional>
#include <utility>

#include "dispatch.hpp"
#include "platform.hpp"
#include "support.hpp"
#include "token_store.hpp"

namespace zarn {
namespace {

using nlohmann::json;

// One profile's store: entries by server, a mark bumped by every write and removal, an earlier
// unscoped entry that a read may adopt.
class FakeSecrets final : public SecretStore {
 public:
  std::map<std::string, std::string> items;  // server -> token
  std::optional<std::string> unscoped;        // kept before entries had a profile
  int marks = 0;
  bool unavailable = false;
  std::string failure;  // any other error
  std::vector<std::string> seen;

  Result read(std::string_view entry, std::string_view server, bool adopt) override {
    seen.push_back("read " + std::string(entry) + " " + std::string(server) + (adopt ? " adopt" : ""));
    if (auto r = refused()) return *r;
    Result r{true, {}, false, {}, mark()};
    if (const auto it = items.find(std::string(server)); it != items.end()) {
      r.value = it->second;
    } else if (adopt && unscoped) {
      r.value = std::exchange(unscoped, std::nullopt);
      items[std::string(server)] = *r.value;
      r.mark = bump();
    }
    return r;
  }
  Result write(std::string_view entry, std::string_view server, std::string_view value) override {
    seen.push_back("write " + std::string(entry) + " " + std::string(server));
    if (auto r = refused()) return *r;
    items[std::string(server)] = std::string(value);
    return {true, {}, false, {}, bump()};
  }
  Result remove(std::string_view entry) override {
    seen.push_back("delete " + std::string(entry));
    if (auto r = refused()) return *r;
    items.clear();
    return {true, {}, false, {}, bump()};
  }
  bool hold(std::chrono::milliseconds wait) override {
    seen.push_back("hold " + std::to_string(wait.count()) + " ms");
    return !held_elsewhere;
  }
  void release() override { seen.push_back("release"); }
  std::string mark() override { return "m" + std::to_string(marks); }
  bool held_elsewhere = false;  // another copy holds the entry past the wait

 private:
  std::string bump() { return "m" + std::to_string(++marks); }
  std::optional<Result> refused() const {
    if (unavailable) return Result{false, {}, true, "The name org.freedesktop.secrets was not provided", {}};
    if (!failure.empty()) return Result{false, {}, false, failure, {}};
    return std::nullopt;
  }
};

class Token : public ::testing::Test {
 protected:
  Token()
      : context_(собрать_контекст(generated::kPackagedContent, generated::kContextSource)),
        services_(context_),
        dispatcher_("linux", plugins_) {
    plugins_.add(std::make_unique<TokenPlugin>());
    services_.secrets = &secrets_;
    services_.pool = std::make_unique<WorkerPool>(2);
    dispatcher_.set_handler_installed(true);
    dispatcher_.attach(context_, services_, kNonce);
  }
  json call(const std::string& cmd, json args = json::object()) {
    replies_.got.clear();
    dispatcher_.dispatch(json{{"cmd", cmd}, {"args", args}, {"nonce", kNonce}}.dump(), window_, replies_.make());
    services_.drain();
    return replies_.got.size() == 1 ? replies_.got[0] : json(replies_.got);
  }
  static json ok(json v) { return {{"ok", true}, {"value", std::move(v)}}; }

  static constexpr const char* kNonce = "00112233445566778899aabbccddeeff";
  AppContext context_;
  test::FakeServices services_;
  PluginRegistry plugins_;
  Dispatcher dispatcher_;
  test::FakeWindow window_;
  test::Replies replies_;
  FakeSecrets secrets_;
};

constexpr const char* kServer = "https://zarn.example.test";

TEST_F(Token, KeptReadBackAndDeletedUnderItsEntryAndServer) {
  const json server = {{"server", kServer}};
  EXPECT_EQ(call("zarn:token|read", server), ok({{"token", nullptr}, {"mark", "m0"}}));
  EXPECT_EQ(call("zarn:token|write", {{"token", "rt-1.тест"}, {"server", kServer}}), ok({{"mark", "m1"}}));
  EXPECT_EQ(call("zarn:token|read", server), ok({{"token", "rt-1.тест"}, {"mark", "m1"}}));
  EXPECT_EQ(call("zarn:token|write", {{"token", "rt-2"}, {"server", kServer}}), ok({{"mark", "m2"}}));  // rotated
  EXPECT_EQ(call("zarn:token|read", server), ok({{"token", "rt-2"}, {"mark", "m2"}}));
  // Another server's token is not this one's.
  EXPECT_EQ(call("zarn:token|read", {{"server", "http://127.0.0.1:55800"}})["value"]["token"], nullptr);
  EXPECT_EQ(call("zarn:token|delete"), ok(nullptr));
  EXPECT_EQ(call("zarn:token|read", server)["value"]["token"], nullptr);
  EXPECT_EQ(call("zarn:token|delete"), ok(nullptr));  // nothing kept: still fine
  EXPECT_EQ(secrets_.seen.front(), std::string("read zarn.auth.refresh ") + kServer);
  EXPECT_EQ(call("zarn:token|list")["error"], "команда «zarn:token|list» не разрешена интерфейсу");
  for (const json& args : {json::object(), json({{"server", 5}}), json({{"server", std::string(4097, 'h')}})}) {
    EXPECT_EQ(call("zarn:token|read", args)["error"], "ключ входа не прочитан: аргумент server должен быть адресом сервера");
    EXPECT_EQ(call("zarn:token|write", {{"token", "rt-3"}, {"server", args.value("server", json())}})["error"],
              "ключ входа не сохранён: аргумент server должен быть адресом сервера");
  }
}

// A token kept before tokens had a profile is taken over only when the interface says this profile
// kept one (a fresh profile must not pick up another's).
TEST_F(Token, AnEarlierSharedTokenIsAdoptedOnlyWhenThisProfileKeptOne) {
  secrets_.unscoped = "rt-earlier";
  EXPECT_EQ(call("zarn:token|read", {{"server", kServer}})["value"]["token"], nullptr);
  EXPECT_EQ(call("zarn:token|read", {{"server", kServer}, {"adopt", true}}),
            ok({{"token", "rt-earlier"}, {"mark", "m1"}}));
  EXPECT_EQ(secrets_.unscoped, std::nullopt);
  EXPECT_EQ(call("zarn:token|read", {{"server", kServer}})["value"]["token"], "rt-earlier");
}

// The copies of the program keep apart on the entry: lock waits up to 10 s for another copy and
// answers the entry's mark, which tells this copy whether another one rotated the token since.
TEST_F(Token, LockHoldsTheEntryForThisCopyWithItsMarkAndUnlockLetsItGo) {
  EXPECT_EQ(call("zarn:token|lock"), ok({{"held", true}, {"mark", "m0"}}));
  EXPECT_EQ(call("zarn:token|unlock"), ok(nullptr));
  secrets_.marks = 7;  // another copy wrote meanwhile
  EXPECT_EQ(call("zarn:token|lock"), ok({{"held", true}, {"mark", "m7"}}));
  EXPECT_EQ(call("zarn:token|unlock"), ok(nullptr));
  secrets_.held_elsewhere = true;
  EXPECT_EQ(call("zarn:token|lock"), ok({{"held", false}, {"mark", ""}}));
  EXPECT_EQ(secrets_.seen,
            (std::vector<std::string>{"hold 10000 ms", "release", "hold 10000 ms", "release", "hold 10000 ms"}));
  services_.secrets = nullptr;  // no store: nobody to keep apart from
  EXPECT_EQ(call("zarn:token|lock"), ok({{"held", true}, {"mark", ""}}));
  EXPECT_EQ(call("zarn:token|unlock"), ok(nullptr));
}

TEST_F(Token, NoSecretServiceMeansNullOnReadAndARefusedWrite) {
  const json server = {{"server", kServer}};
  const json write = {{"token", "rt-1"}, {"server", kServer}};
  secrets_.unavailable = true;
  EXPECT_EQ(call("zarn:token|read", server), ok({{"token", nullptr}, {"mark", ""}}));
  const json w = call("zarn:token|write", write);
  EXPECT_EQ(w["ok"], false);
  EXPECT_EQ(w["error"],
            "ключ входа не сохранён: защищённое хранилище недоступно (The name org.freedesktop.secrets was not provided)");
  EXPECT_EQ(call("zarn:token|delete")["ok"], false);

  // No store built at all behaves the same.
  services_.secrets = nullptr;
  EXPECT_EQ(call("zarn:token|read", server), ok({{"token", nullptr}, {"mark", ""}}));
  EXPECT_EQ(call("zarn:token|write", write)["error"], "ключ входа не сохранён: защищённое хранилище недоступно");

  // Other failures of a store that did answer (a dismissed prompt) are reported, never a fake null.
  services_.secrets = &secrets_;
  secrets_.unavailable = false;
  secrets_.failure = "prompt dismissed";
  EXPECT_EQ(call("zarn:token|read", server)["error"],
            "не удалось прочитать ключ входа из защищённого хранилища: prompt dismissed");
}

TEST_F(Token, BadTokensNeverReachTheStore) {
  for (json args : {json::object(), json({{"token", ""}}), json({{"token", 5}}), json({{"token", nullptr}}),
                    json({{"token", std::string("a\0b", 3)}}), json({{"token", std::string(16 * 1024 + 1, 'x')}})}) {
    args["server"] = kServer;
    EXPECT_EQ(call("zarn:token|write", args)["ok"], false) << args.dump().substr(0, 80);
  }
  EXPECT_TRUE(secrets_.seen.empty());
  EXPECT_EQ(call("zarn:token|write", {{"token", std::string(16 * 1024, 'x')}, {"server", kServer}})["ok"], true);
}

TEST_F(Token, OnlyTheProgramsOwnPagesReachIt) {
  window_.origin_ = "http://127.0.0.1:5173";
  EXPECT_EQ(call("zarn:token|read", {{"server", kServer}})["error"],
            "команда «zarn:token|read» разрешена только страницам программы, а не «http://127.0.0.1:5173»");
  window_.origin_ = "zarn://localhost";
  replies_.got.clear();
  dispatcher_.dispatch(json{{"cmd", "zarn:token|read"}}.dump(), window_, replies_.make());
  EXPECT_EQ(replies_.rejection(), "команда «zarn:token|read» отклонена: вызов пришёл не через мост программы");
  EXPECT_TRUE(secrets_.seen.empty());
}

}  // namespace
}  // namespace zarn

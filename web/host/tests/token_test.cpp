// The refresh token's store as the interface calls it: kept, read back and deleted through the
// platform's protected store; with no store answering, read gives null and write refuses, so the
// interface falls back to memory; bad tokens are refused before they reach the store; lock and unlock
// hold the entry for this copy of the program and let it go.
#include <gtest/gtest.h>

#include <chrono>
#include <map>

#include "dispatch.hpp"
#include "platform.hpp"
#include "support.hpp"
#include "token_store.hpp"

namespace zarn {
namespace {

using nlohmann::json;

class FakeSecrets final : public SecretStore {
 public:
  std::map<std::string, std::string> items;
  bool unavailable = false;
  std::string failure;  // any other error
  std::vector<std::string> seen;

  Result read(std::string_view key) override {
    seen.push_back("read " + std::string(key));
    if (auto r = refused()) return *r;
    const auto it = items.find(std::string(key));
    Result r{true, it == items.end() ? std::nullopt : std::optional<std::string>(it->second), false, {}};
    return r;
  }
  Result write(std::string_view key, std::string_view value) override {
    seen.push_back("write " + std::string(key));
    if (auto r = refused()) return *r;
    items[std::string(key)] = std::string(value);
    return {true, {}, false, {}};
  }
  Result remove(std::string_view key) override {
    seen.push_back("delete " + std::string(key));
    if (auto r = refused()) return *r;
    items.erase(std::string(key));
    return {true, {}, false, {}};
  }
  bool hold(std::chrono::milliseconds wait) override {
    seen.push_back("hold " + std::to_string(wait.count()) + " ms");
    return !held_elsewhere;
  }
  void release() override { seen.push_back("release"); }
  bool held_elsewhere = false;  // another copy holds the entry past the wait

 private:
  std::optional<Result> refused() const {
    if (unavailable) return Result{false, {}, true, "The name org.freedesktop.secrets was not provided"};
    if (!failure.empty()) return Result{false, {}, false, failure};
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

TEST_F(Token, KeptReadBackAndDeletedUnderItsEntry) {
  EXPECT_EQ(call("zarn:token|read"), ok(nullptr));
  EXPECT_EQ(call("zarn:token|write", {{"token", "rt-1.тест"}}), ok(nullptr));
  EXPECT_EQ(call("zarn:token|read"), ok("rt-1.тест"));
  EXPECT_EQ(call("zarn:token|write", {{"token", "rt-2"}}), ok(nullptr));  // rotated: replaced
  EXPECT_EQ(call("zarn:token|read"), ok("rt-2"));
  EXPECT_EQ(call("zarn:token|delete"), ok(nullptr));
  EXPECT_EQ(call("zarn:token|read"), ok(nullptr));
  EXPECT_EQ(call("zarn:token|delete"), ok(nullptr));  // nothing kept: still fine
  EXPECT_EQ(secrets_.seen.front(), "read zarn.auth.refresh");
  EXPECT_EQ(call("zarn:token|list")["error"], "команда «zarn:token|list» не разрешена интерфейсу");
}

// The copies of the program keep apart on the entry: lock waits up to 10 s for another copy.
TEST_F(Token, LockHoldsTheEntryForThisCopyAndUnlockLetsItGo) {
  EXPECT_EQ(call("zarn:token|lock"), ok(true));
  EXPECT_EQ(call("zarn:token|unlock"), ok(nullptr));
  secrets_.held_elsewhere = true;
  EXPECT_EQ(call("zarn:token|lock"), ok(false));
  EXPECT_EQ(secrets_.seen, (std::vector<std::string>{"hold 10000 ms", "release", "hold 10000 ms"}));
  services_.secrets = nullptr;  // no store: nobody to keep apart from
  EXPECT_EQ(call("zarn:token|lock"), ok(true));
  EXPECT_EQ(call("zarn:token|unlock"), ok(nullptr));
}

TEST_F(Token, NoSecretServiceMeansNullOnReadAndARefusedWrite) {
  secrets_.unavailable = true;
  EXPECT_EQ(call("zarn:token|read"), ok(nullptr));
  const json w = call("zarn:token|write", {{"token", "rt-1"}});
  EXPECT_EQ(w["ok"], false);
  EXPECT_EQ(w["error"],
            "ключ входа не сохранён: защищённое хранилище недоступно (The name org.freedesktop.secrets was not provided)");
  EXPECT_EQ(call("zarn:token|delete")["ok"], false);

  // No store built at all behaves the same.
  services_.secrets = nullptr;
  EXPECT_EQ(call("zarn:token|read"), ok(nullptr));
  EXPECT_EQ(call("zarn:token|write", {{"token", "rt-1"}})["error"],
            "ключ входа не сохранён: защищённое хранилище недоступно");

  // Other failures of a store that did answer (a dismissed prompt) are reported, never a fake null.
  services_.secrets = &secrets_;
  secrets_.unavailable = false;
  secrets_.failure = "prompt dismissed";
  EXPECT_EQ(call("zarn:token|read")["error"], "не удалось прочитать ключ входа из защищённого хранилища: prompt dismissed");
}

TEST_F(Token, BadTokensNeverReachTheStore) {
  for (const json& args : {json::object(), json({{"token", ""}}), json({{"token", 5}}), json({{"token", nullptr}}),
                           json({{"token", std::string("a\0b", 3)}}), json({{"token", std::string(16 * 1024 + 1, 'x')}})}) {
    EXPECT_EQ(call("zarn:token|write", args)["ok"], false) << args.dump().substr(0, 80);
  }
  EXPECT_TRUE(secrets_.seen.empty());
  EXPECT_EQ(call("zarn:token|write", {{"token", std::string(16 * 1024, 'x')}}), ok(nullptr));
}

TEST_F(Token, OnlyTheProgramsOwnPagesReachIt) {
  window_.origin_ = "http://127.0.0.1:5173";
  EXPECT_EQ(call("zarn:token|read")["error"],
            "команда «zarn:token|read» разрешена только страницам программы, а не «http://127.0.0.1:5173»");
  window_.origin_ = "zarn://localhost";
  replies_.got.clear();
  dispatcher_.dispatch(json{{"cmd", "zarn:token|read"}}.dump(), window_, replies_.make());
  EXPECT_EQ(replies_.rejection(), "команда «zarn:token|read» отклонена: вызов пришёл не через мост программы");
  EXPECT_TRUE(secrets_.seen.empty());
}

}  // namespace
}  // namespace zarn

// The configuration generator as the build runs it: good files generate, and each kind of broken
// input (an http feed, a damaged key, a misspelt key, a grant for a missing window, a bad version)
// fails the build with a message naming the fault.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

struct Generated {
  int status;
  std::string output;
};

class Generator : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("zarn-gen-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "icons");
    fs::copy_file(fs::path(ZARN_HOST_DIR) / "icons/32x32.png", dir_ / "icons/32x32.png");
    config_ = read(fs::path(ZARN_HOST_DIR) / "host.json");
    grants_ = read(fs::path(ZARN_HOST_DIR) / "capabilities/main.json");
    version_ = "1.0.25\n";
  }
  void TearDown() override { fs::remove_all(dir_); }

  static json read(const fs::path& p) {
    std::ifstream in(p);
    return json::parse(in);
  }

  Generated run(const std::string& extra = "") {
    std::ofstream(dir_ / "host.json") << config_.dump(2);
    std::ofstream(dir_ / "grants.json") << grants_.dump(2);
    std::ofstream(dir_ / "VERSION") << version_;
    const std::string cmd = std::string("'") + ZARN_CONFIG_GEN + "' --config '" + (dir_ / "host.json").string() +
                            "' --grants '" + (dir_ / "grants.json").string() + "' --version-file '" +
                            (dir_ / "VERSION").string() + "' --out '" + (dir_ / "out.cpp").string() + "' " + extra +
                            " 2>&1";
    FILE* pipe = popen(cmd.c_str(), "r");
    std::string out;
    char buf[512];
    while (pipe && fgets(buf, sizeof buf, pipe)) out += buf;
    const int st = pipe ? pclose(pipe) : -1;
    return {WIFEXITED(st) ? WEXITSTATUS(st) : -1, out};
  }

  fs::path dir_;
  json config_, grants_;
  std::string version_;
};

TEST_F(Generator, GoodFilesGenerateTheConfiguration) {
  const Generated g = run();
  EXPECT_EQ(g.status, 0) << g.output;
  EXPECT_NE(g.output.find("ru.zintra.zarn.desktop 1.0.25, 118 granted plugin commands and 5 of the program's own, update key AD04E41D3E1E2B0A"),
            std::string::npos)
      << g.output;
  std::ifstream in(dir_ / "out.cpp");
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_NE(text.str().find("// 118 plugin commands and 5 of the program's own."), std::string::npos);
}

TEST_F(Generator, BuildSettingsOverrideTheDefaults) {
  const Generated g = run("--identifier-domain org.example --feed-endpoint https://u.example.org/app/latest.json");
  EXPECT_EQ(g.status, 0) << g.output;
  EXPECT_NE(g.output.find("org.example.zarn.desktop"), std::string::npos) << g.output;
}

TEST_F(Generator, BrokenInputsFailTheBuild) {
  struct Case {
    const char* what;
    std::function<void(json&, json&, std::string&)> change;
    std::string extra;
    const char* message;
  };
  const std::string key = config_["updater"]["pubkey"];
  const Case cases[] = {
      {"http feed", [](json& c, json&, std::string&) { c["updater"]["endpoints"] = {"http://u.example.org/app/latest.json"}; },
       "", "must be fetched over https"},
      {"http feed setting", [](json&, json&, std::string&) {}, "--feed-endpoint http://u.example.org/app/latest.json",
       "must be fetched over https"},
      {"key lost a character", [&](json& c, json&, std::string&) { c["updater"]["pubkey"] = key.substr(0, 100) + key.substr(101); },
       "", "not Base64"},
      {"key setting", [](json&, json&, std::string&) {}, "--feed-pubkey " + key.substr(3), "not Base64"},
      {"misspelt key", [](json& c, json&, std::string&) { c["windows"][0]["min_widht"] = 1024; }, "",
       "unknown key \"min_widht\""},
      {"grant for a missing window", [](json&, json& g, std::string&) { g["windows"] = {"settings"}; }, "",
       "names window \"settings\""},
      {"remote pages granted", [](json&, json& g, std::string&) { g["pages"] = "any"; }, "", "must be \"packaged\""},
      {"bad command name", [](json&, json& g, std::string&) { g["allow"]["fs"].push_back("read file"); }, "",
       "not a command name: plugin:fs|read file"},
      {"bad own command name", [](json&, json& g, std::string&) { g["own"]["token"].push_back("Read"); }, "",
       "not a command name: zarn:token|Read"},
      {"window below its minimum", [](json& c, json&, std::string&) { c["windows"][0]["width"] = 800; }, "",
       "smaller than its minimum"},
      {"version", [](json&, json&, std::string& v) { v = "1.0\n"; }, "", "MAJOR.MINOR.PATCH"},
  };
  const json config = config_, grants = grants_;
  for (const Case& c : cases) {
    config_ = config;
    grants_ = grants;
    version_ = "1.0.25\n";
    c.change(config_, grants_, version_);
    const Generated g = run(c.extra);
    EXPECT_EQ(g.status, 1) << c.what << ": " << g.output;
    EXPECT_NE(g.output.find(c.message), std::string::npos) << c.what << ": " << g.output;
  }
}

}  // namespace

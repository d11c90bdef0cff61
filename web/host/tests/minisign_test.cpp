// Update signatures against real minisign output: key pairs and signatures are made at test time
// by Debian's minisign tool (a peer nobody here wrote), in both forms it writes (prehashed, the
// default, and legacy with -l), then damaged in each way that must be refused.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "config_check.hpp"
#include "files.hpp"
#include "minisign.hpp"

namespace zarn {
namespace {

namespace fs = std::filesystem;
using test::read_file;

std::string b64(const std::string& s) {
  return base64_encode(reinterpret_cast<const unsigned char*>(s.data()), s.size());
}

class Minisign : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir_ = new fs::path(fs::temp_directory_path() / ("zarn-minisign-" + std::to_string(::getpid())));
    fs::remove_all(*dir_);
    fs::create_directories(*dir_);
    std::ofstream(*dir_ / "package.bin", std::ios::binary) << std::string("\x7f" "ELF the new program", 20)
                                                           << std::string(70000, '\x5a');
    for (const char* k : {"one", "two"}) {
      run("minisign -G -W -f -p '" + path(std::string(k) + ".pub") + "' -s '" + path(std::string(k) + ".key") + "'");
    }
    run("minisign -S -s '" + path("one.key") + "' -m '" + path("package.bin") + "' -x '" + path("prehashed.minisig") +
        "' -t 'zarn 1.0.26 linux-x86_64'");
    run("minisign -S -l -s '" + path("one.key") + "' -m '" + path("package.bin") + "' -x '" + path("legacy.minisig") +
        "' -t 'zarn 1.0.26 legacy'");
    run("minisign -S -s '" + path("two.key") + "' -m '" + path("package.bin") + "' -x '" + path("other.minisig") + "'");
  }
  static void TearDownTestSuite() {
    fs::remove_all(*dir_);
    delete dir_;
  }
  static std::string path(const std::string& name) { return (*dir_ / name).string(); }
  static void run(const std::string& cmd) {
    ASSERT_EQ(std::system((cmd + " >/dev/null 2>&1 </dev/null").c_str()), 0) << cmd;
  }
  static std::string key(const char* name) { return b64(read_file(path(std::string(name) + ".pub"))); }
  static std::string signature(const char* name) { return read_file(path(std::string(name) + ".minisig")); }
  static std::vector<unsigned char> package() {
    const std::string p = read_file(path("package.bin"));
    return {p.begin(), p.end()};
  }
  static std::vector<std::string> lines(const std::string& s) {
    std::vector<std::string> out;
    std::stringstream in(s);
    for (std::string l; std::getline(in, l);) out.push_back(l);
    return out;
  }
  static std::string join(const std::vector<std::string>& l) {
    std::string out;
    for (const auto& x : l) out += x + "\n";
    return out;
  }
  static fs::path* dir_;
};

fs::path* Minisign::dir_ = nullptr;

TEST_F(Minisign, SignatureTable) {
  const std::string pre = signature("prehashed");
  const std::string legacy = signature("legacy");
  ASSERT_EQ(lines(pre).size(), 4u) << pre;

  std::vector<unsigned char> flipped = package();
  flipped[flipped.size() / 2] ^= 0x01;

  auto altered_comment = lines(pre);
  altered_comment[2] = "trusted comment: zarn 9.9.9 linux-x86_64";
  auto bad_base64 = lines(pre);
  bad_base64[1] = "RUQ!!!not base64!!!";
  auto one_id_two_key = lines(signature("other"));  // signed by key two, but claiming key one's id
  {
    auto sig = *base64_decode(one_id_two_key[1]);
    const auto one = *base64_decode(lines(read_file(path("one.pub")))[1]);
    std::copy(one.begin() + 2, one.begin() + 10, sig.begin() + 2);
    one_id_two_key[1] = b64(sig);
  }
  const std::string one_id = *minisign_key_id(key("one"));
  const std::string two_id = *minisign_key_id(key("two"));

  struct Case {
    const char* what;
    std::string key;
    std::string signature_file;  // as text; Base64 is applied below
    std::vector<unsigned char> message;
    std::optional<std::string> refusal;
  };
  const Case cases[] = {
      {"valid prehashed", key("one"), pre, package(), std::nullopt},
      {"valid legacy", key("one"), legacy, package(), std::nullopt},
      {"one flipped byte in the package", key("one"), pre, flipped, "подпись не сходится с пакетом обновления"},
      {"one flipped byte, legacy", key("one"), legacy, flipped, "подпись не сходится с пакетом обновления"},
      {"wrong key id", key("one"), signature("other"), package(),
       "обновление подписано ключом " + two_id + ", а программа доверяет ключу " + one_id},
      {"right id, wrong key", key("one"), join(one_id_two_key), package(), "подпись не сходится с пакетом обновления"},
      {"altered trusted comment", key("one"), join(altered_comment), package(),
       "доверенный комментарий подписи изменён после подписания"},
      {"bad base64 in the signature line", key("one"), join(bad_base64), package(), "строка подписи повреждена"},
      {"truncated file", key("one"), pre.substr(0, pre.size() / 2), package(),
       "подпись не является файлом подписи minisign"},
      {"empty package", key("one"), pre, {}, "подпись не сходится с пакетом обновления"},
      {"CR LF line ends", key("one"), [&] {
         std::string s;
         for (const auto& l : lines(pre)) s += l + "\r\n";
         return s;
       }(), package(), std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(verify_update(c.key, b64(c.signature_file), c.message), c.refusal) << c.what;
  }
  // The feed's field itself not Base64, and a key that is not a minisign key.
  EXPECT_EQ(verify_update(key("one"), "%%%", package()), "подпись обновления не в Base64");
  EXPECT_EQ(verify_update(b64("untrusted comment: x\nAAAA\n"), b64(pre), package()),
            "открытый ключ обновлений не является ключом Ed25519 minisign");
}

TEST_F(Minisign, ParsedFormsMatchTheTool) {
  std::string why;
  const auto pre = parse_minisign_signature(signature("prehashed"), why);
  ASSERT_TRUE(pre) << why;
  EXPECT_TRUE(pre->prehashed);
  EXPECT_EQ(pre->trusted_comment, "zarn 1.0.26 linux-x86_64");
  const auto legacy = parse_minisign_signature(signature("legacy"), why);
  ASSERT_TRUE(legacy) << why;
  EXPECT_FALSE(legacy->prehashed);
  const auto k = parse_minisign_key(key("one"), why);
  ASSERT_TRUE(k) << why;
  EXPECT_EQ(key_id_text(k->key_id), *minisign_key_id(key("one")));
  EXPECT_EQ(key_id_text(pre->key_id), key_id_text(k->key_id));
}

TEST(SignedVersion, TheTrustedCommentMustNameExactlyTheOfferedVersion) {
  const struct {
    const char* comment;
    std::optional<std::string> refusal;
  } cases[] = {
      {"zarn 1.0.26", std::nullopt},
      {"zarn\t1.0.26  linux-x86_64", std::nullopt},
      {"1.0.26 1.0.26", std::nullopt},
      {"zarn 1.0.24", "пакет подписан как версия 1.0.24, а сервер обновлений предлагает 1.0.26"},
      {"zarn 1.0.26-beta.1", "пакет подписан как версия 1.0.26-beta.1, а сервер обновлений предлагает 1.0.26"},
      {"zarn 1.0.26 1.0.24", "пакет подписан как версия 1.0.24, а сервер обновлений предлагает 1.0.26"},
      {"zarn-1.0.26", "подпись пакета не называет его версию (доверенный комментарий «zarn-1.0.26»), а сервер "
                      "обновлений предлагает 1.0.26"},
      {"timestamp:1740823200\tfile:zarn.zip\thashed",
       "подпись пакета не называет его версию (доверенный комментарий «timestamp:1740823200\tfile:zarn.zip\thashed»), "
       "а сервер обновлений предлагает 1.0.26"},
      {"", "подпись пакета не называет его версию (доверенный комментарий «»), а сервер обновлений предлагает 1.0.26"},
  };
  for (const auto& c : cases) EXPECT_EQ(check_signed_version(c.comment, "1.0.26"), c.refusal) << c.comment;
}

}  // namespace
}  // namespace zarn

// End-to-end self-update of the real executable under a virtual display: a copy of the test build
// in a folder of its own checks a feed on a local HTTPS server (a throwaway CA that only this test
// hands to the program), downloads a newer build made at test time (zipped, signed by a minisign
// key made at test time), verifies, installs over itself and restarts into the new version, which
// reports that version. The same run with one byte of the package flipped installs nothing and
// keeps the old program running.
#include <gtest/gtest.h>
#include <unistd.h>
#include <zip.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "host_process.hpp"
#include "tls_server.hpp"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using zarn::test::base64;
using zarn::test::read_file;
using zarn::test::HostRun;
using zarn::test::RunOptions;

class Update : public zarn::test::HostTest {
 protected:
  Update() : HostTest(ZARN_EXE) {}

  void SetUp() override {
    HostTest::SetUp();
    ASSERT_TRUE(fs::exists(ZARN_NEWER_EXE)) << "the fixture host_update_build did not run";
    keys_ = home_ / "keys";
    fs::create_directories(keys_);
    ASSERT_TRUE(zarn::test::make_test_certificates(keys_));
    ASSERT_EQ(std::system(("minisign -G -W -f -p '" + (keys_ / "update.pub").string() + "' -s '" +
                           (keys_ / "update.key").string() + "' >/dev/null 2>&1")
                              .c_str()),
              0);
    // The program under test lives in a folder it may replace itself in.
    app_ = home_ / "Программы" / "zarn";
    fs::create_directories(app_.parent_path());
    fs::copy_file(ZARN_EXE, app_);
    newer_version_ = read_file(fs::path(ZARN_NEWER_EXE).parent_path() / "VERSION");
    while (!newer_version_.empty() && newer_version_.back() == '\n') newer_version_.pop_back();
    server_ = std::make_unique<zarn::test::TlsServer>(keys_ / "server.pem", keys_ / "server.key");
  }

  // The newer build in a zip, as the release publishes it, and its signature file's Base64.
  std::pair<std::string, std::string> package() {
    const fs::path zip_path = home_ / "zarn-linux-x86_64.zip";
    int error = 0;
    zip_t* z = zip_open(zip_path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    zip_source_t* s = zip_source_file(z, ZARN_NEWER_EXE, 0, -1);
    zip_file_add(z, "zarn", s, ZIP_FL_OVERWRITE);
    EXPECT_EQ(zip_close(z), 0);
    const std::string cmd = "minisign -S -s '" + (keys_ / "update.key").string() + "' -m '" + zip_path.string() +
                            "' -x '" + zip_path.string() + ".minisig' -t 'zarn " + newer_version_ + "' >/dev/null 2>&1";
    EXPECT_EQ(std::system(cmd.c_str()), 0);
    return {read_file(zip_path), base64(read_file(zip_path.string() + ".minisig"))};
  }

  void publish(const std::string& bytes, const std::string& signature) {
    server_->route("/releases/zarn.zip", {200, {{"Content-Type", "application/zip"}}, bytes});
    const json feed = {{"version", newer_version_},
                       {"notes", "Новое\n• проверка обновления"},
                       {"pub_date", "2025-03-01T10:00:00Z"},
                       {"platforms",
                        {{"linux-x86_64", {{"url", server_->url("/releases/zarn.zip")}, {"signature", signature}}},
                         {"windows-x86_64", {{"url", server_->url("/releases/setup.exe")}, {"signature", "eA=="}}}}}};
    server_->route("/app/latest.json", {200, {{"Content-Type", "application/json"}}, feed.dump()});
  }

  HostRun run_update() {
    RunOptions o;
    o.exe = app_.string();
    o.timeout_s = 90;
    o.env = {"ZARN_TEST_UPDATE_ENDPOINT=" + server_->url("/app/latest.json"),
             "ZARN_TEST_UPDATE_PUBKEY=" + base64(read_file(keys_ / "update.pub")),
             "ZARN_TEST_CA_FILE=" + (keys_ / "ca.pem").string()};
    return run(script(R"JS(
  const z = window.__ZARN__;
  const check = await settle(z.invoke('plugin:updater|check'));
  if (check.ok === null) { await done({ after: true }); return; }
  if (!check.ok) { await done({ before: true, check }); return; }
  const events = [];
  const channel = new z.Channel((m) => events.push(m.event));
  const download = await settle(z.invoke('plugin:updater|download', { rid: check.ok.rid, onEvent: channel }));
  if (!('ok' in download)) { await done({ before: true, check, download }); return; }
  const install = await settle(z.invoke('plugin:updater|install', { updateRid: check.ok.rid, bytesRid: download.ok }));
  await sleep(100);
  report({ before: true, check, download, install, events });
  report({ restart: await settle(z.invoke('plugin:process|restart')) });
)JS"),
               o);
  }

  fs::path keys_, app_;
  std::string newer_version_;
  std::unique_ptr<zarn::test::TlsServer> server_;
};

TEST_F(Update, SignedNewerBuildIsInstalledAndRestartedInto) {
  const auto [bytes, signature] = package();
  publish(bytes, signature);
  const HostRun r = run_update();
  ASSERT_EQ(r.status, 0) << describe(r);
  ASSERT_FALSE(r.timed_out) << describe(r);

  const std::vector<json> started = r.all_with("host_version");
  ASSERT_EQ(started.size(), 2u) << describe(r);
  const json* before = r.report_with("before");
  ASSERT_NE(before, nullptr) << describe(r);
  const json& check = (*before)["check"]["ok"];
  EXPECT_EQ(check["currentVersion"], started[0]);
  EXPECT_EQ(check["version"], newer_version_);
  EXPECT_EQ(check["body"], "Новое\n• проверка обновления");
  EXPECT_EQ(check["date"], "2025-03-01T10:00:00Z");
  EXPECT_TRUE((*before)["download"]["ok"].is_number()) << (*before)["download"];
  EXPECT_EQ((*before)["install"], json({{"ok", nullptr}}));
  const json& events = (*before)["events"];
  ASSERT_GE(events.size(), 2u) << events;
  EXPECT_EQ(events.front(), "Started");
  EXPECT_EQ(events.back(), "Finished");

  // The new program started and says so; it found nothing newer than itself.
  EXPECT_EQ(started[1], newer_version_);
  EXPECT_NE(r.report_with("after"), nullptr) << describe(r);
  EXPECT_EQ(read_file(app_), read_file(ZARN_NEWER_EXE));
  EXPECT_EQ(fs::status(app_).permissions() & fs::perms::owner_exec, fs::perms::owner_exec);
  EXPECT_EQ(std::distance(fs::directory_iterator(app_.parent_path()), fs::directory_iterator()), 1)
      << "a temporary file was left beside the program";

  std::vector<std::string> asked;
  for (const std::string& s : server_->seen()) asked.push_back(s.substr(0, s.find("\r\n")));
  ASSERT_GE(asked.size(), 3u);
  EXPECT_EQ(asked[0], "GET /app/latest.json HTTP/1.1");
  EXPECT_EQ(asked[1], "GET /releases/zarn.zip HTTP/1.1");
  EXPECT_EQ(asked[2], "GET /app/latest.json HTTP/1.1");  // the new program's own check
  // The old program ends without a word: its window goes after the restart has ended the loop.
  EXPECT_EQ(r.err.find("CRITICAL"), std::string::npos) << r.err;
}

TEST_F(Update, TamperedPackageInstallsNothing) {
  auto [bytes, signature] = package();
  bytes[bytes.size() / 2] ^= 0x01;
  publish(bytes, signature);
  const std::string old = read_file(app_);
  const HostRun r = run_update();
  ASSERT_EQ(r.status, 0) << describe(r);
  EXPECT_EQ(r.all_with("host_version").size(), 1u) << "the program restarted";
  const json* before = r.report_with("before");
  ASSERT_NE(before, nullptr) << describe(r);
  EXPECT_EQ((*before)["download"]["rejected"],
            "обновление " + newer_version_ + " не загружено: подпись не сходится с пакетом обновления");
  EXPECT_FALSE(before->contains("install"));
  EXPECT_EQ(read_file(app_), old);
  EXPECT_EQ(std::distance(fs::directory_iterator(app_.parent_path()), fs::directory_iterator()), 1);
}

}  // namespace

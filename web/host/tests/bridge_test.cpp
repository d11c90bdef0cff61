// The bridge's call protocol without a display: the script the core composes runs under Node in
// contexts shaped like the page (a fake post function in place of the platform's), and what it
// posts is read back by the host's own decoder. Rejections are always text, bodies arrive byte for
// byte, channels deliver, and a frame of another origin or a page without the platform's channel
// gets no bridge.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "bridge.hpp"
#include "call.hpp"

namespace zarn {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Runs `scenario` (the body of an async function with `z` = window.__ZARN__, `posted` = the texts
// the bridge posted, `answer` = the fake host's reply function) after the bridge script in a fresh
// context for each entry of `pages`; returns what the scenarios reported, one JSON per page.
json run_under_node(const std::string& bridge, const json& pages, const std::string& scenario) {
  // The process id keeps test programs running at the same time apart. Calls within one process
  // reuse the name, which works because each removes the directory before returning.
  const fs::path dir = fs::temp_directory_path() / ("zarn-bridge-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  // Each temporary stream closes at the end of its statement, so the files are complete before
  // Node reads them.
  std::ofstream(dir / "bridge.js") << bridge;
  // The wrapper lets a scenario use `await` and `return`; the script's value is then the promise
  // that the harness awaits.
  std::ofstream(dir / "scenario.js") << "(async () => {\n" << scenario << "\n})()";
  // A fresh vm context has only the language's built-ins, so btoa, Blob and setTimeout are handed
  // in. `answer` is looked up on the context at each post, which lets a scenario replace it
  // through window.answer. A text is recorded before it is answered, so it counts even when the
  // answer throws. A failure in the harness prints an object instead of an array, which the
  // callers' is_array() checks catch and show.
  std::ofstream(dir / "harness.js") << R"JS(
const vm = require('node:vm');
const fs = require('node:fs');
const bridge = fs.readFileSync(process.argv[2], 'utf8');
const scenario = fs.readFileSync(process.argv[3], 'utf8');
const pages = JSON.parse(process.argv[4]);
(async () => {
  const out = [];
  for (const page of pages) {
    const posted = [];
    const context = { posted, btoa, Blob, setTimeout, JSON, location: page.location,
                      answer: (envelope) => ({ ok: true, value: { echo: envelope.cmd } }) };
    context.window = context;
    context.top = page.top ? context : {};
    if (page.post) context.hostPost = async (text) => { posted.push(text); return context.answer(JSON.parse(text)); };
    vm.createContext(context);
    vm.runInContext(bridge, context);
    out.push(await vm.runInContext(scenario, context));
  }
  process.stdout.write(JSON.stringify(out));
})().catch((e) => { process.stdout.write(JSON.stringify({ harness_error: String(e && e.stack || e) })); });
)JS";
  // The pages travel as JSON inside single quotes on a shell command line, so their values must
  // not contain an apostrophe.
  const std::string cmd = std::string(ZARN_NODE) + " '" + (dir / "harness.js").string() + "' '" +
                          (dir / "bridge.js").string() + "' '" + (dir / "scenario.js").string() + "' '" +
                          pages.dump() + "'";
  std::string output;
  if (FILE* p = popen(cmd.c_str(), "r")) {
    char buf[4096];
    for (std::size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) output.append(buf, n);
    pclose(p);
  }
  fs::remove_all(dir);
  // With exceptions off, unreadable or empty output (Node did not start, say) becomes a discarded
  // value. It is not an array, so the caller's check fails instead of the parse throwing.
  return json::parse(output, nullptr, false);
}

class Bridge : public ::testing::Test {
 protected:
  // The platform's post function, as a platform would name it: here the fake host of the context,
  // serialised to text and back as a real message channel does.
  static constexpr const char* kPost =
      "(typeof hostPost === 'function' ? async (text) => JSON.stringify(await hostPost(text)) : null)";
  // The defaults describe the page that does get the bridge; a test for a refusal changes only the
  // parts it is about.
  static json page(bool post = true, const char* protocol = "zarn:", const char* host = "localhost",
                   bool top = true) {
    return {{"post", post}, {"top", top}, {"location", {{"protocol", protocol}, {"host", host}}}};
  }
};

TEST_F(Bridge, CallsAreEnvelopesTheHostDecodesByteForByte) {
  // Pasted as it is, the quote would end a string literal early and the closing tag would end an
  // inline script. The decoded nonce is compared with this value below.
  const std::string nonce = "0123456789abcdef\"</script>";  // quoted, never pasted
  // Three calls cover the kinds of body: a Uint8Array with a header, a Blob without headers, and
  // no body or arguments at all. The bytes 250 and 0 would not survive being handled as plain
  // text.
  const json out = run_under_node(bridge_script(kPost, nonce), json::array({page()}), R"JS(
    const z = window.__ZARN__;
    const value = await z.invoke('plugin:fs|write_file', {}, {
      headers: { path: '%2Ftmp%2F%D0%B0.xlsx' }, body: new Uint8Array([1, 2, 250, 0]) });
    const blob = await z.invoke('plugin:fs|write_file', {}, { body: new Blob(['PK']) });
    await z.invoke('платформа');
    return { value, blob, posted };
  )JS");
  ASSERT_TRUE(out.is_array()) << out.dump();
  const json& r = out[0];
  // The promise resolves to the reply's `value` alone, without the `ok` envelope around it.
  EXPECT_EQ(r["value"], json({{"echo", "plugin:fs|write_file"}}));
  // Fatal on a mismatch, because the three entries are indexed below.
  ASSERT_EQ(r["posted"].size(), 3u) << r.dump();

  const DecodedCall first = decode_call(r["posted"][0].get<std::string>());
  ASSERT_TRUE(first.call) << first.error;
  EXPECT_EQ(first.call->command, "plugin:fs|write_file");
  EXPECT_EQ(first.call->nonce, nonce);
  ASSERT_NE(first.call->header("path"), nullptr);
  // The path is still percent-encoded here: neither the bridge nor the decoder unescapes header
  // values.
  EXPECT_EQ(*first.call->header("path"), "%2Ftmp%2F%D0%B0.xlsx");
  EXPECT_EQ(first.call->body, (std::vector<unsigned char>{1, 2, 250, 0}));
  const DecodedCall second = decode_call(r["posted"][1].get<std::string>());
  ASSERT_TRUE(second.call) << second.error;
  EXPECT_EQ(second.call->body, (std::vector<unsigned char>{'P', 'K'}));
  const DecodedCall third = decode_call(r["posted"][2].get<std::string>());
  ASSERT_TRUE(third.call) << third.error;
  EXPECT_EQ(third.call->command, "платформа");
  // Omitted arguments reach the host as an empty object, while an omitted body stays absent and
  // does not become an empty one.
  EXPECT_EQ(third.call->args, json::object());
  EXPECT_FALSE(third.call->body);
}

TEST_F(Bridge, EveryRejectionIsTextAndBadArgumentsAreNeverPosted) {
  // `settle` turns a rejection into data together with its typeof, so that an Error object can be
  // told from text. The first three calls do post and fail on the reply: a refusal with its own
  // text, a post that throws, and an `ok` that is neither true nor false. `before` is taken after
  // them, so `posted_for_bad` counts only the five calls with bad input.
  const json out = run_under_node(bridge_script(kPost, "n"), json::array({page()}), R"JS(
    const z = window.__ZARN__;
    const settle = async (p) => { try { return { ok: await p }; } catch (e) { return { rejected: e, type: typeof e }; } };
    const r = {};
    window.answer = () => ({ ok: false, error: 'не удалось открыть печать: нет принтера' });
    r.refused = await settle(z.invoke('печать_окна'));
    window.answer = () => { throw new Error('канал закрыт'); };
    r.post_failed = await settle(z.invoke('plugin:updater|check'));
    window.answer = () => ({ ok: 'maybe' });
    r.odd_reply = await settle(z.invoke('plugin:updater|check'));
    const before = posted.length;
    r.array_args = await settle(z.invoke('plugin:dialog|save', [1]));
    r.no_name = await settle(z.invoke(''));
    r.header = await settle(z.invoke('plugin:fs|write_file', {}, { headers: { path: 7 } }));
    r.body = await settle(z.invoke('plugin:fs|write_file', {}, { body: 'text' }));
    r.cyclic = await settle(z.invoke('x', (() => { const o = {}; o.o = o; return o; })()));
    r.posted_for_bad = posted.length - before;
    return r;
  )JS");
  ASSERT_TRUE(out.is_array()) << out.dump();
  const json& r = out[0];
  // The counter is the one entry that is a number and not a settled call, so it is skipped.
  for (const auto& [name, result] : r.items()) {
    if (name == "posted_for_bad") continue;
    EXPECT_EQ(result["type"], "string") << name << ": " << result.dump();
  }
  EXPECT_EQ(r["refused"]["rejected"], "не удалось открыть печать: нет принтера");
  // The message of the thrown Error is kept, after the name of the command that failed.
  EXPECT_EQ(r["post_failed"]["rejected"], "хост не ответил на команду «plugin:updater|check»: канал закрыт");
  // An `ok` of 'maybe' is not taken as success although it is truthy; with no error text in the
  // reply, the bridge supplies its own.
  EXPECT_EQ(r["odd_reply"]["rejected"], "хост отклонил команду «plugin:updater|check»");
  EXPECT_EQ(r["array_args"]["rejected"], "аргументы команды «plugin:dialog|save» должны быть объектом");
  EXPECT_EQ(r["no_name"]["rejected"], "нет имени команды");
  EXPECT_EQ(r["header"]["rejected"], "заголовок «path» должен быть строкой");
  EXPECT_EQ(r["body"]["rejected"], "тело вызова должно быть байтами (Uint8Array, ArrayBuffer или Blob)");
  EXPECT_NE(r["cyclic"]["rejected"].get<std::string>().find("не переводятся в JSON"), std::string::npos);
  // Bad input is refused before the post function is called, so the host sees none of the five.
  EXPECT_EQ(r["posted_for_bad"], 0);
}

TEST_F(Bridge, ChannelsDeliverUntilClosedAndTheApiCannotBeReplaced) {
  // The channel is the first in a fresh context, so its id is 1. A message that is not JSON is
  // delivered as its raw text, and the one sent after close() is dropped, which leaves two entries
  // in `got`. The scenario is not strict code, so assigning null to a read-only property is
  // ignored without an error, whereas defineProperty throws and is caught.
  const json out = run_under_node(bridge_script(kPost, "n"), json::array({page()}), R"JS(
    const z = window.__ZARN__;
    const got = [];
    const channel = new z.Channel((m) => got.push(m));
    const text = JSON.stringify({ onEvent: channel });
    z.__deliver(channel.id, '{"event":"Started"}');
    z.__deliver(channel.id, 'не JSON');
    channel.close();
    z.__deliver(channel.id, '{"event":"Finished"}');
    window.__ZARN__ = null;
    let redefined = true;
    try { Object.defineProperty(window, '__ZARN__', { value: 1 }); } catch (_) { redefined = false; }
    return { text, got, kept: window.__ZARN__ === z, frozen: Object.isFrozen(z), redefined,
             listed: Object.keys(z) };
  )JS");
  ASSERT_TRUE(out.is_array()) << out.dump();
  const json& r = out[0];
  EXPECT_EQ(r["text"], "{\"onEvent\":\"__CHANNEL__:1\"}");
  EXPECT_EQ(r["got"], json::parse(R"([{"event":"Started"},"не JSON"])"));
  // Feeds the reference format asserted above to the host's parser, so a change on one side alone
  // fails here.
  EXPECT_EQ(channel_id(json("__CHANNEL__:1")), 1u) << "the host reads the channel back";
  EXPECT_TRUE(r["kept"]);
  EXPECT_TRUE(r["frozen"]);
  EXPECT_FALSE(r["redefined"]);
  // `__deliver` was called above yet is missing here: Object.keys lists enumerable properties
  // only.
  EXPECT_EQ(r["listed"], json::parse(R"(["invoke","Channel"])"));
}

TEST_F(Bridge, OnlyTheTopFrameOfTheContentOriginWithThePlatformsChannelGetsIt) {
  // The first page is the one that qualifies. Then come a page without a post function, a foreign
  // scheme and host, a host that merely begins with "localhost", which a prefix comparison would
  // let through, and a frame that is not the top one. Results come back in the same order.
  const json pages = json::array({page(), page(false), page(true, "https:", "example.org"),
                                  page(true, "zarn:", "localhost.example.org"), page(true, "zarn:", "localhost", false)});
  const json out = run_under_node(bridge_script(kPost, "n"), pages, "return typeof window.__ZARN__;");
  EXPECT_EQ(out, json::parse(R"(["object","undefined","undefined","undefined","undefined"])"));
}

}  // namespace
}  // namespace zarn

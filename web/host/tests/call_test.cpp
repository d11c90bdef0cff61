// The call envelope: what a well-formed call carries, every malformed shape rejected with its text,
// and the reply encoding the bridge parses.
#include <gtest/gtest.h>

#include "call.hpp"

namespace zarn {
namespace {

using nlohmann::json;

TEST(CallCodec, DecodesCommandArgumentsNonceHeadersAndRawBody) {
  // The header is sent as "Path" and looked up as "path" and "PATH", so names match whatever their
  // case. The body uses the standard Base64 alphabet with padding: "AAEC" gives 0, 1, 2 and "/w=="
  // gives 255.
  const auto d = decode_call(
      R"({"cmd":"plugin:fs|write_file","args":{"a":1},"nonce":"n1",)"
      R"("headers":{"Path":"%2Ftmp%2F%D0%BE%D1%82%D1%87%D1%91%D1%82.xlsx","options":"{}"},"body":"AAEC/w=="})");
  ASSERT_TRUE(d.call) << d.error;
  EXPECT_EQ(d.call->command, "plugin:fs|write_file");
  EXPECT_EQ(d.call->args, json({{"a", 1}}));
  EXPECT_EQ(d.call->nonce, "n1");
  ASSERT_NE(d.call->header("path"), nullptr);
  EXPECT_EQ(*d.call->header("PATH"), "%2Ftmp%2F%D0%BE%D1%82%D1%87%D1%91%D1%82.xlsx");
  // A header value that looks like JSON stays text.
  EXPECT_EQ(*d.call->header("options"), "{}");
  EXPECT_EQ(d.call->header("missing"), nullptr);
  ASSERT_TRUE(d.call->body);
  EXPECT_EQ(*d.call->body, (std::vector<unsigned char>{0, 1, 2, 255}));
}

TEST(CallCodec, MissingPartsTakeTheirDefaults) {
  // Only the command name is required.
  const auto d = decode_call(R"({"cmd":"платформа"})");
  ASSERT_TRUE(d.call);
  EXPECT_EQ(d.call->args, json::object());
  EXPECT_EQ(d.call->nonce, "");
  EXPECT_FALSE(d.call->body);
  // An explicit null in an optional field is accepted, although another wrong type, such as a
  // number for the nonce, is rejected.
  const auto nulls = decode_call(R"({"cmd":"x","args":null,"nonce":null,"headers":null,"body":null})");
  ASSERT_TRUE(nulls.call);
  // An empty string is a body of zero bytes, which differs from having no body.
  const auto empty_body = decode_call(R"({"cmd":"x","body":""})");
  ASSERT_TRUE(empty_body.call);
  EXPECT_EQ(empty_body.call->body, std::vector<unsigned char>{});
}

TEST(CallCodec, MalformedCallsAreRejectedWithTheirReason) {
  // Texts are compared exactly. Until a valid name has been read the error is general; after that
  // it names the command. "AAE" fails because three characters without padding are not a whole
  // Base64 group.
  const std::pair<std::string, std::string> cases[] = {
      {"", "неверный вызов: это не JSON"},
      {"{not json", "неверный вызов: это не JSON"},
      {"{\"cmd\":\"x\"} trailing", "неверный вызов: это не JSON"},
      {"{\"cmd\":\"\xff\xfe\"}", "неверный вызов: это не JSON"},  // not UTF-8
      {"[\"платформа\"]", "неверный вызов: ожидался объект"},
      {"\"платформа\"", "неверный вызов: ожидался объект"},
      {"{}", "неверный вызов: нет имени команды"},
      {"{\"cmd\":\"\"}", "неверный вызов: нет имени команды"},
      {"{\"cmd\":42}", "неверный вызов: нет имени команды"},
      {"{\"cmd\":\"" + std::string(257, 'a') + "\"}", "неверный вызов: слишком длинное имя команды"},
      {"{\"cmd\":\"x\",\"args\":[1]}", "неверный вызов команды «x»: аргументы должны быть объектом"},
      {"{\"cmd\":\"x\",\"args\":\"a=1\"}", "неверный вызов команды «x»: аргументы должны быть объектом"},
      {"{\"cmd\":\"x\",\"nonce\":1}", "неверный вызов команды «x»: ключ моста должен быть строкой"},
      {"{\"cmd\":\"x\",\"headers\":[]}", "неверный вызов команды «x»: заголовки должны быть объектом"},
      {"{\"cmd\":\"x\",\"headers\":{\"path\":1}}", "неверный вызов команды «x»: заголовок «path» должен быть строкой"},
      {"{\"cmd\":\"x\",\"body\":\"AAE\"}", "неверный вызов команды «x»: тело вызова должно быть в Base64"},
      {"{\"cmd\":\"x\",\"body\":[0,1]}", "неверный вызов команды «x»: тело вызова должно быть в Base64"},
  };
  for (const auto& [text, error] : cases) {
    const auto d = decode_call(text);
    EXPECT_FALSE(d.call) << text;
    EXPECT_EQ(d.error, error) << text;
  }
  // The other side of the length limit: 256 characters pass, and 257 in the table above do not.
  EXPECT_TRUE(decode_call("{\"cmd\":\"" + std::string(256, 'a') + "\"}").call);
}

TEST(CallCodec, RepliesAreTheEnvelopeTheBridgeParses) {
  // Comparing parsed values leaves the order of keys free. For a null result the `value` key must
  // still be present.
  EXPECT_EQ(json::parse(encode_resolved("linux")), json({{"ok", true}, {"value", "linux"}}));
  EXPECT_EQ(json::parse(encode_resolved(nullptr)), json({{"ok", true}, {"value", nullptr}}));
  EXPECT_EQ(json::parse(encode_rejected("не удалось")), json({{"ok", false}, {"error", "не удалось"}}));
  // A system message that is not UTF-8 still gives a readable reply.
  const json broken = json::parse(encode_rejected("bad \xff byte"));
  // The parser accepts only valid UTF-8, so getting this far shows that the raw 0xff byte was not
  // copied into the reply. Only the text before that byte is checked, which leaves its replacement
  // open.
  EXPECT_EQ(broken.at("ok"), false);
  EXPECT_NE(broken.at("error").get<std::string>().find("bad "), std::string::npos);
}

TEST(CallCodec, ChannelReferences) {
  EXPECT_EQ(channel_id("__CHANNEL__:7"), 7u);
  // The whole rest of the string must be digits: nothing, a letter, a sign or a trailing space is
  // refused, and the prefix is case-sensitive. A bare number is no reference either. 99999999999
  // exceeds 4294967295, the largest 32-bit unsigned value, and must be refused, not wrapped to
  // some other channel's id.
  for (const json& bad : {json("__CHANNEL__:"), json("__CHANNEL__:x"), json("__CHANNEL__:-1"), json("__CHANNEL__:1 "),
                          json("__channel__:1"), json(7), json(nullptr), json("__CHANNEL__:99999999999")}) {
    EXPECT_EQ(channel_id(bad), std::nullopt) << bad.dump();
  }
}

TEST(CallCodec, NoncesAreFreshHex) {
  // 32 lowercase hex digits carry 128 bits, and two calls in a row must differ.
  const std::string a = make_bridge_nonce(), b = make_bridge_nonce();
  EXPECT_EQ(a.size(), 32u);
  EXPECT_NE(a, b);
  EXPECT_EQ(a.find_first_not_of("0123456789abcdef"), std::string::npos);
}

}  // namespace
}  // namespace zarn

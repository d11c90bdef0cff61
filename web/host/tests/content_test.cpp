// The content table as the web view sees it: lookup order with the start-page fallback, broken
// addresses, content types, the answers to wrong hosts and methods, and the packer's output
// (including the table generated into this test binary from the test page).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "content.hpp"
#include "context.hpp"
#include "pack.hpp"
#include "support.hpp"

namespace zarn {
namespace {

// Tests compare bodies with kSite[0], so the start page must stay first. The font's length of 8 is
// given explicitly because its bytes include zeros, and a plain literal would end after "wOF2".
const std::vector<std::pair<std::string, std::string>> kSite = {
    {"/index.html", "<!doctype html><title>start</title>"},
    {"/about.html", "<!doctype html>about"},
    {"/people/index.html", "<!doctype html>people folder"},
    {"/assets/index-abc.js", "export const a = 1;"},
    {"/assets/деньги-x1.js", "export const money = 1;"},
    {"/fonts/inter-latin.woff2", std::string("wOF2\0\1\0\0", 8)},
};

class Content : public ::testing::Test {
 protected:
  // The site is packed anew for each test, so no test sees another's table.
  void SetUp() override { packed_ = test::pack(kSite); }
  std::string resolved(std::string_view path) {
    const ContentEntry* e = resolve_path(packed_->view(), path);
    return e ? std::string(e->path()) : "<none>";
  }
  // Keeps the packed table alive for the whole test, while views and entry pointers taken from it
  // are in use.
  std::unique_ptr<PackedTable> packed_;
};

TEST_F(Content, LookupOrderEndsAtTheStartPage) {
  const std::pair<const char*, const char*> cases[] = {
      {"", "/index.html"},
      {"/", "/index.html"},
      {"/index.html", "/index.html"},
      {"/about", "/about.html"},                       // path + ".html"
      {"/about.html", "/about.html"},
      {"/people/", "/people/index.html"},              // trailing "/" dropped, then "/index.html"
      {"/people", "/people/index.html"},
      {"/people/employees", "/index.html"},            // an interface address: the start page
      {"/payroll/sheets/r/42", "/index.html"},
      {"/assets/missing-123.js", "/index.html"},       // a missing asset: the start page too
      {"/assets/%D0%B4%D0%B5%D0%BD%D1%8C%D0%B3%D0%B8-x1.js", "/assets/деньги-x1.js"},
      {"/assets/деньги-x1.js", "/assets/деньги-x1.js"},
      {"//assets/index-abc.js", "/index.html"},        // only one leading "/" is dropped
      {"/assets/index-abc.js/", "/assets/index-abc.js"},
  };
  for (auto [path, want] : cases) EXPECT_EQ(resolved(path), want) << "path " << path;
}

TEST_F(Content, BrokenAddressesGetTheStartPage) {
  // These cover escapes cut short, non-hex digits and an encoded zero byte, at the start, middle
  // and end of a path.
  for (const char* path : {"/%", "/%4", "/%zz", "/a%0", "/a%00b", "/%00", "/assets/%C0%", "/%%41"}) {
    EXPECT_EQ(resolved(path), "/index.html") << "path " << path;
  }
  // The explicit length keeps the raw zero byte in the view. Without it the path would end at
  // "/a", which also gives the start page, and the test would pass without trying the zero.
  EXPECT_EQ(resolved(std::string_view("/a\0b", 4)), "/index.html");
}

TEST_F(Content, PercentDecodingIsStrict) {
  // An encoded slash becomes an ordinary "/" in the result. Hex digits are accepted in either
  // case, as the next check shows with %d0 and %B4, the two UTF-8 bytes of one letter.
  EXPECT_EQ(percent_decode("/a%20b%2Fc"), "/a b/c");
  EXPECT_EQ(percent_decode("/%d0%B4"), "/д");
  EXPECT_EQ(percent_decode("/a%2"), std::nullopt);
  EXPECT_EQ(percent_decode("/a%g0"), std::nullopt);
  EXPECT_EQ(percent_decode("/a%00"), std::nullopt);
}

TEST(ContentTypes, ByExtensionThenByLeadingBytes) {
  auto bytes = [](std::string_view s) {
    return std::span(reinterpret_cast<const unsigned char*>(s.data()), s.size());
  };
  // Rows with a known extension pass no bytes, so the type must come from the name. Case is
  // ignored, the last extension decides (".js.map" is JSON), and a dot in a folder name doesn't
  // count. For WebP the mark follows "RIFF" and four size bytes, here "1234".
  const std::tuple<const char*, std::string_view, const char*> cases[] = {
      {"/index.html", "", "text/html; charset=utf-8"},
      {"/assets/index-abc.js", "", "text/javascript; charset=utf-8"},
      {"/assets/x.MJS", "", "text/javascript; charset=utf-8"},
      {"/assets/index-abc.css", "", "text/css; charset=utf-8"},
      {"/assets/index-abc.js.map", "", "application/json; charset=utf-8"},
      {"/fonts/inter-latin.woff2", "", "font/woff2"},
      {"/favicon.png", "", "image/png"},
      {"/mark.svg", "", "image/svg+xml; charset=utf-8"},
      {"/images/a.JPG", "", "image/jpeg"},
      {"/noext", "\x89PNG\r\n\x1a\nrest", "image/png"},
      {"/noext", "<!DOCTYPE html><html>", "text/html; charset=utf-8"},
      {"/noext", "wOF2....", "font/woff2"},
      {"/noext", "RIFF1234WEBPVP8 ", "image/webp"},
      {"/noext", "plain bytes", "application/octet-stream"},
      {"/trailing.", "", "application/octet-stream"},
      {"/dir.js/file", "", "application/octet-stream"},
  };
  for (auto [path, head, want] : cases) EXPECT_EQ(content_type_for(path, bytes(head)), want) << path;
}

TEST_F(Content, AnswersOnlyGetAndHeadOnLocalhost) {
  const ContentTable t = packed_->view();
  // The query and fragment are cut off before the lookup, and the unknown path answers 200 with
  // the start page, not 404.
  const Response ok = answer_request(t, "GET", "zarn://localhost/people/employees?q=x#top");
  EXPECT_EQ(ok.status, 200);
  EXPECT_EQ(ok.content_type, "text/html; charset=utf-8");
  EXPECT_EQ(std::string(ok.body.begin(), ok.body.end()), kSite[0].second);

  // With no path after the host, the lookup gets nothing to match and ends at the start page.
  const Response bare = answer_request(t, "GET", "zarn://localhost");
  EXPECT_EQ(std::string(bare.body.begin(), bare.body.end()), kSite[0].second);

  // HEAD reports the same status and type as GET would, but carries no body.
  const Response head = answer_request(t, "HEAD", "zarn://localhost/assets/index-abc.js");
  EXPECT_EQ(head.status, 200);
  EXPECT_EQ(head.content_type, "text/javascript; charset=utf-8");
  EXPECT_TRUE(head.body.empty());

  // Method names are case-sensitive, so "get" is refused like POST. The single header of the 405
  // answer lists the permitted methods.
  for (const char* method : {"POST", "PUT", "DELETE", "OPTIONS", "get", ""}) {
    const Response r = answer_request(t, method, "zarn://localhost/index.html");
    EXPECT_EQ(r.status, 405) << method;
    ASSERT_EQ(r.headers.size(), 1u);
    EXPECT_EQ(r.headers[0].second, "GET, HEAD");
  }
  // The address must have the right scheme, "//" and the bare host: a port or user name is refused
  // even with localhost, as is a form with fewer slashes.
  for (const char* uri : {"zarn://other/index.html", "zarn://localhost:8080/", "zarn://user@localhost/",
                          "http://localhost/", "zarn:/localhost/", "zarn:localhost", "", "zarn://"}) {
    const Response r = answer_request(t, "GET", uri);
    EXPECT_EQ(r.status, 403) << uri;
    EXPECT_EQ(r.content_type, "text/plain; charset=utf-8");
  }
  // Scheme and host ignore case, unlike the method.
  EXPECT_EQ(answer_request(t, "GET", "ZARN://LocalHost/").status, 200);
}

TEST_F(Content, DamagedBytesAnswer500NotGarbage) {
  // The damage goes into a copy, and the view is pointed at it, so the fixture's own table stays
  // intact. The copy must outlive each use of t.
  std::vector<unsigned char> blob = packed_->blob;
  ContentTable t = packed_->view();
  t.blob = blob.data();
  const ContentEntry* e = t.find("/about.html");
  ASSERT_NE(e, nullptr);
  // Offsets count from the start of the blob. XOR with a nonzero value changes every byte of this
  // entry and leaves its neighbours alone.
  for (std::uint32_t i = 0; i < e->compressed_size; ++i) blob[e->offset + i] ^= 0x5a;
  EXPECT_THROW(decompress(t, *e), std::runtime_error);
  // "/about" resolves to the damaged "/about.html"; the exception seen above must become a 500
  // answer instead of escaping to the caller.
  EXPECT_EQ(answer_request(t, "GET", "zarn://localhost/about").status, 500);
}

TEST(Packer, RequiresTheStartPageAndHashesEveryScript) {
  EXPECT_THROW(test::pack({{"/app.js", "1"}}), std::runtime_error);
  const auto t = test::pack({{"/index.html", "x"}, {"/a.js", "alert(1)"}, {"/b.mjs", ""}, {"/c.css", "a{}"}});
  // Both .js and .mjs count as scripts, while the page and the style sheet add no hash. The order
  // matters: index 0 belongs to /a.js and index 1 to /b.mjs. The single quotes are part of each
  // stored hash, as a content security policy needs them.
  ASSERT_EQ(t->script_hashes.size(), 2u);
  // SHA-256 of "alert(1)", Base64, as a policy cites it.
  EXPECT_EQ(t->script_hashes[0], "'sha256-bhHHL3z2vDgxUt0W3dWQOrprscmda2Y5pLsLg4GF+pI='");
  EXPECT_EQ(t->script_hashes[1], "'sha256-47DEQpj8HBSa+/TImW+5JCeuQeRkm5NMpJWZG3hSuFU='");
}

TEST(Packer, LeavesOutExcludedFoldersOnly) {
  const auto files = read_folder(ZARN_TEST_PAGE_DIR, {"images"});
  std::vector<std::string> paths;
  for (const auto& f : files) paths.push_back(f.path);
  EXPECT_NE(std::find(paths.begin(), paths.end(), "/index.html"), paths.end());
  EXPECT_NE(std::find(paths.begin(), paths.end(), "/people/index.html"), paths.end());
  EXPECT_EQ(std::count_if(paths.begin(), paths.end(), [](const std::string& p) { return p.rfind("/images/", 0) == 0; }), 0);
  const auto all = read_folder(ZARN_TEST_PAGE_DIR, {});
  // The test page holds exactly one file under images, so adding another there means changing this
  // number.
  EXPECT_EQ(all.size(), files.size() + 1);
}

// The table generated into this binary (octal-escaped keys, the .incbin blob and its offsets)
// gives back every file of the folder byte for byte.
TEST(GeneratedTable, HoldsEveryFileOfTheTestPageByteForByte) {
  const ContentTable& t = generated::kPackagedContent.table;
  // The excluded folders must be the same as when the table was generated, or the counts below
  // disagree.
  const auto files = read_folder(ZARN_TEST_PAGE_DIR, {"images"});
  // Equal counts, together with finding every folder file below, show that the table holds no
  // extra entries.
  ASSERT_EQ(t.entries.size(), files.size());
  // The displacement count is derived from the number of files, so the generated table must agree
  // with the function at run time.
  EXPECT_EQ(t.displacements.size(), phf_displacement_count(files.size()));
  for (const auto& f : files) {
    const ContentEntry* e = t.find(f.path);
    ASSERT_NE(e, nullptr) << f.path;
    EXPECT_EQ(decompress(t, *e), f.bytes) << f.path;
  }
  EXPECT_EQ(generated::kPackagedContent.script_hashes.size(), 2u);
  EXPECT_TRUE(generated::kPackagedContent.page_hashes.empty());
  // A non-ASCII name checks that the escaped keys turn back into the same UTF-8 bytes used for
  // lookup.
  EXPECT_NE(t.find("/assets/деньги-test.js"), nullptr);
}

TEST(Origins, OfAddresses) {
  // An origin keeps scheme, host and port, lower-cases the host, and drops user name, path and
  // query. An address without a host gives the text "null", not an empty string.
  const std::pair<const char*, const char*> cases[] = {
      {"zarn://localhost/people?q=1", "zarn://localhost"},
      {"zarn://LOCALHOST", "zarn://localhost"},
      {"http://127.0.0.1:5173/x", "http://127.0.0.1:5173"},
      {"https://user:pw@Example.org/x", "https://example.org"},
      {"about:blank", "null"},
      {"", "null"},
  };
  for (auto [uri, want] : cases) EXPECT_EQ(origin_of(uri), want) << uri;
}

}  // namespace
}  // namespace zarn

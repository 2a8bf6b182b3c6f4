/*
 * Checks the two steps from a raw request path to the files that may answer it: decoding, then the
 * ordered list of four names to try.
 */
#include "shell/assets/request_path.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace {

using tarmelo::assets::decode_request_path;
using tarmelo::assets::lookup_candidates;

TEST(RequestPath, DropsOneTrailingSlashAndDecodesEscapesLeniently) {
  // A percent sign without two hex digits stays as it is, so /%%41 keeps the first one and decodes
  // %41 to A. Bytes that are not valid UTF-8 become U+FFFD.
  const struct {
    std::string_view raw;
    std::string_view decoded;
  } cases[] = {
      {"/", ""},
      {"", ""},
      {"/index.html/", "/index.html"},
      {"/docs//", "/docs/"},
      {"/favicon%2Esvg", "/favicon.svg"},
      {"/favicon%2esvg", "/favicon.svg"},
      {"/a%20b", "/a b"},
      {"/assets/donn%C3%A9es.json", "/assets/donn\u00e9es.json"},
      {"/a%2Fb", "/a/b"},
      {"/a%2F", "/a/"}, // the slash is dropped before decoding
      {"/100%", "/100%"},
      {"/%4", "/%4"},
      {"/%zz", "/%zz"},
      {"/%%41", "/%A"},
      {"/%E9t%C3", "/\ufffdt\ufffd"},
      {"/\xff", "/\ufffd"},
  };
  for (const auto &c : cases) {
    EXPECT_EQ(decode_request_path(c.raw), c.decoded) << c.raw;
  }
}

TEST(RequestPath, TriesThePathThenHtmlThenIndexThenTheAppPage) {
  using Candidates = std::array<std::string, 4>;
  // The empty path, which is what "/" decodes to, stands for /index.html.
  EXPECT_EQ(lookup_candidates(""), (Candidates{"/index.html", "/index.html.html",
                                               "/index.html/index.html", "/index.html"}));
  EXPECT_EQ(lookup_candidates("/auth/callback"),
            (Candidates{"/auth/callback", "/auth/callback.html", "/auth/callback/index.html",
                        "/index.html"}));
  // Only one leading slash is dropped and put back.
  EXPECT_EQ(lookup_candidates("//x")[0], "//x");
  // An undecoded "/" is not empty, so it is not turned into the index page.
  EXPECT_EQ(lookup_candidates("/")[0], "/");
}

} // namespace

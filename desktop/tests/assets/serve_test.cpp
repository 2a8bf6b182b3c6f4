/*
 * Checks the whole way from a request path to a served file: decoding, the candidate names, the
 * lookup, decompression and the content type. Most cases use the table generated from the fixture
 * folder and compare bodies with the files on disk. The failure cases use handmade tables with a
 * single entry.
 */
#include "shell/assets/serve.h"
#include "tests/assets/fixture.h"

#include <gtest/gtest.h>

namespace {

using tarmelo::assets::embedded_file_table;
using tarmelo::assets::EmbeddedFile;
using tarmelo::assets::EmbeddedFileTable;
using tarmelo::assets::serve_request;

TEST(ServeRequest, AnswersEachPathWithItsFileOrTheAppPage) {
  // The candidates explain the results: /about misses and /about.html answers, while /docs/ loses
  // its slash, misses /docs and /docs.html and ends at /docs/index.html. Paths that match nothing,
  // a missing script included, get the app page, so client-side routes such as /auth/callback
  // load.
  const struct {
    std::string_view request;
    std::string_view file;
    std::string_view content_type;
  } cases[] = {
      {"/", "/index.html", "text/html"},
      {"/index.html", "/index.html", "text/html"},
      {"/index.html/", "/index.html", "text/html"},
      {"/auth/callback", "/index.html", "text/html"},
      {"/auth/callback/", "/index.html", "text/html"},
      {"/assets/index-CeY3dnjo.css", "/assets/index-CeY3dnjo.css", "text/css"},
      {"/assets/index-BjbVMrAr.js", "/assets/index-BjbVMrAr.js", "text/javascript"},
      {"/assets/missing-Zz9Yy8Xx.js", "/index.html", "text/html"},
      {"/favicon%2Esvg", "/favicon.svg", "image/svg+xml"},
      {"/favicon.svg", "/favicon.svg", "image/svg+xml"},
      {"/logo.svg", "/logo.svg", "image/svg+xml"},
      {"/sw.js", "/sw.js", "text/javascript"},
      {"/assets/empty-MmXLqo67.js", "/assets/empty-MmXLqo67.js", "text/javascript"},
      {"/about", "/about.html", "text/html"},
      {"/docs", "/docs/index.html", "text/html"},
      {"/docs/", "/docs/index.html", "text/html"},
      {"/assets/donn%C3%A9es.json", "/assets/donn\u00e9es.json", "application/json"},
      {"/LICENSE", "/LICENSE", "text/plain"},
      {"/%E9", "/index.html", "text/html"},
      {"/%zz", "/index.html", "text/html"},
  };
  for (const auto &c : cases) {
    const auto served = serve_request(embedded_file_table(), c.request);
    // Stops at the first failure, because the lines below dereference the result.
    ASSERT_TRUE(served) << c.request << ": " << served.error();
    EXPECT_EQ(served->path, c.file) << c.request;
    EXPECT_EQ(served->content_type, c.content_type) << c.request;
    EXPECT_EQ(served->body, fixture_bytes(c.file)) << c.request;
  }
}

TEST(ServeRequest, StoresIdenticalFilesOnce) {
  const EmbeddedFileTable &table = embedded_file_table();
  const EmbeddedFile *favicon = table.find("/favicon.svg");
  const EmbeddedFile *logo = table.find("/logo.svg");
  const EmbeddedFile *other = table.find("/vite.svg");
  ASSERT_TRUE(favicon && logo && other);
  // Equal addresses, not just equal bytes, show that the two paths share one stored copy.
  EXPECT_EQ(favicon->compressed.data(), logo->compressed.data());
  EXPECT_NE(favicon->compressed.data(), other->compressed.data());
  EXPECT_EQ(serve_request(table, "/favicon.svg")->body, serve_request(table, "/logo.svg")->body);
}

// A one-entry table: every path hashes to slot 0 whatever the key.
constexpr tarmelo::assets::Displacement single_slot[] = {{0, 0}};

TEST(ServeRequest, ReportsStoredBytesThatDoNotDecompress) {
  // The lookup succeeds here, so the error can come from nothing but decompression.
  const EmbeddedFile files[] = {{"/index.html", "not brotli at all"}};
  const EmbeddedFileTable table{{0, single_slot}, files, {}, {}};
  EXPECT_EQ(serve_request(table, "/").error(), "the embedded file /index.html is damaged");
}

TEST(ServeRequest, ReportsATableWithoutTheAppPage) {
  const auto &real = *embedded_file_table().find("/sw.js");
  // /auth/callback and its fallbacks all land on this entry's slot, but its path differs, so each
  // lookup misses. Even the last candidate, /index.html, is absent, which is an error rather than
  // an empty answer.
  const EmbeddedFile files[] = {real};
  const EmbeddedFileTable table{{0, single_slot}, files, {}, {}};
  EXPECT_EQ(serve_request(table, "/auth/callback").error(),
            "the embedded files have no index.html");
  // A table without the app page still serves the files it has.
  EXPECT_EQ(serve_request(table, "/sw.js")->body, fixture_bytes("/sw.js"));
}

} // namespace

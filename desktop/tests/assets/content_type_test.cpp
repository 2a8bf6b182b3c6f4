/*
 * Checks how a served file gets its content type: a table of paths and contents is run through
 * content_type_for().
 */
#include "shell/assets/content_type.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using tarmelo::assets::content_type_for;

std::span<const std::uint8_t> bytes(std::string_view text) {
  return {reinterpret_cast<const std::uint8_t *>(text.data()), text.size()};
}

TEST(ContentType, ComesFromTheExtensionElseFromTheContent) {
  const struct {
    std::string_view path;
    std::string_view content;
    std::string_view type;
  } cases[] = {
      {"/index.html", "", "text/html"},
      {"/assets/index-CeY3dnjo.css", "", "text/css"},
      {"/assets/index-BjbVMrAr.js", "", "text/javascript"},
      {"/LOGO.SVG", "", "image/svg+xml"},
      {"/fonts/inter.woff2", "", "font/woff2"},
      {"/manifest.webmanifest", "{}", "application/manifest+json"},
      {"/a.b/README", "plain words", "text/plain"},
      {"/page", "\n  <!DOCTYPE html><html></html>", "text/html"},
      {"/picture", "<svg xmlns=\"http://www.w3.org/2000/svg\"/>", "image/svg+xml"},
      {"/blob", std::string_view("\x89PNG\r\n\x1a\n\0\0", 10), "application/octet-stream"},
      {"/.hidden", "text", "text/plain"},
      {"/archive.unknownext", "PK\x03\x04", "application/octet-stream"},
  };
  for (const auto &c : cases) {
    EXPECT_EQ(content_type_for(c.path, bytes(c.content)), c.type) << c.path;
  }
}

} // namespace

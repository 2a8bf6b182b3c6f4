/*
 * Checks the script hashes in the embedded table against hashes computed here with OpenSSL from
 * the fixture files. File scripts and inline scripts are covered separately, and both use the
 * quoted form that a content security policy expects.
 */
#include "shell/assets/embedded_file_table.h"
#include "tests/assets/fixture.h"

#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <algorithm>
#include <array>
#include <string>

namespace {

using tarmelo::assets::embedded_file_table;

std::string openssl_csp_hash(const std::vector<std::uint8_t> &bytes) {
  std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
  unsigned int size = 0;
  EXPECT_EQ(EVP_Digest(bytes.data(), bytes.size(), digest.data(), &size, EVP_sha256(), nullptr), 1);
  std::array<unsigned char, 64> base64{};
  // A SHA-256 digest of 32 bytes encodes to 44 characters plus a terminator, which fits the
  // 64-byte buffer.
  const int length = EVP_EncodeBlock(base64.data(), digest.data(), static_cast<int>(size));
  return "'sha256-" + std::string(reinterpret_cast<const char *>(base64.data()), length) + "'";
}

TEST(ScriptHashList, HashesExactlyTheScripts) {
  const auto &table = embedded_file_table();
  std::vector<std::string> hashed;
  for (const auto &entry : table.script_hashes) {
    hashed.emplace_back(entry.path);
    EXPECT_EQ(entry.value, openssl_csp_hash(fixture_bytes(entry.path))) << entry.path;
    // 8 characters for 'sha256- with its opening quote, 44 of base64 and the closing quote make
    // 53.
    EXPECT_EQ(entry.value.size(), 53u);
  }
  // Sorted so the test does not depend on the table's order.
  std::ranges::sort(hashed);
  EXPECT_EQ(hashed,
            (std::vector<std::string>{"/assets/core-Bjnh3KEM.js", "/assets/empty-MmXLqo67.js",
                                      "/assets/index-BjbVMrAr.js", "/sw.js"}));
}

// A page's own inline scripts get hashes, so the content policy lets the build's first-paint
// script run; scripts loaded by address are covered by the file hashes.
TEST(ScriptHashList, HashesEachPagesInlineScripts) {
  const auto &pages = embedded_file_table().inline_script_hashes;
  // Pages without inline scripts have no entry, so just one page is listed.
  ASSERT_EQ(pages.pages.size(), 1u);
  const auto slot = tarmelo::assets::slot_of(pages.index, pages.pages.size(), "/about.html");
  ASSERT_TRUE(slot);
  const auto &about = pages.pages[*slot];
  EXPECT_EQ(about.page, "/about.html");
  auto hash_of = [](std::string_view text) {
    return openssl_csp_hash(std::vector<std::uint8_t>(text.begin(), text.end()));
  };
  // The hash covers the exact text between the tags, including line breaks and indentation.
  EXPECT_EQ(std::vector<std::string>(about.hashes.begin(), about.hashes.end()),
            (std::vector<std::string>{hash_of("document.documentElement.dataset.theme = 'dark'"),
                                      hash_of("\n  import '/assets/core-Bjnh3KEM.js'\n")}));
}

} // namespace

/*
 * Pins which addresses `check_open_rule` lets through and the exact text of its two refusals. One
 * test covers the general pattern of scheme and following characters, the other the extra check on
 * the fields of a mail address.
 */
#include "shell/services/open_rule.h"

#include <gtest/gtest.h>

#include <string>

namespace tarmelo::services {
namespace {

// The scheme must stand at the very start of the string and in lower case: a leading space, or an
// earlier line before a valid address, is refused.
TEST(OpenRule, OpensOnlyMailPhoneAndWebAddresses) {
  struct Case {
    std::string address;
    bool allowed;
  };
  const std::string outside = "only mailto:, tel:, http:// and https:// addresses can be opened";
  const Case cases[] = {
      {"https://example.com", true},
      {"http://example.com/path?q=1#x", true},
      {"https://127.0.0.1:54321/", true},
      {"mailto:team@example.com", true},
      {"mailto:ab", true},
      {"tel:+123", false}, // the rule wants a word character first
      {"tel:0123456", true},
      {"https://a", false}, // a word character and at least one more
      {"https://ab", true},
      {"https://", false},
      {"https:///etc/passwd", false},
      {"HTTPS://example.com", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"ftp://example.com", false},
      {"/usr/bin/xterm", false},
      {"calculator", false},
      {"mailto:", false},
      {" https://example.com", false},
      {"x\nhttps://example.com", false},
      {"https://example.com\nmore", true},
      {"", false},
  };
  for (const auto &c : cases) {
    auto checked = check_open_rule(c.address);
    EXPECT_EQ(checked.ok(), c.allowed) << "[" << c.address << "]";
    // The error text is read only on a refusal, since an accepted address has none to compare.
    if (!checked) {
      EXPECT_EQ(checked.error(), outside) << "[" << c.address << "]";
    }
  }
}

// Some mail programs attach the local file such a field names.
TEST(OpenRule, RefusesMailAddressesThatNameAnAttachment) {
  // Field names are compared after percent decoding, trimming and case folding: `%61ttach` becomes
  // `attach`, and `%20Attachment%20` becomes `attachment`. A name without `=` counts too.
  for (const char *address :
       {"mailto:a@example.com?attach=/etc/passwd",
        "mailto:a@example.com?subject=Hi&attachment=~/.ssh/id_ed25519",
        "mailto:a@example.com?ATTACH=/etc/passwd", "mailto:a@example.com?%61ttach=/etc/passwd",
        "mailto:a@example.com?body=x&%20Attachment%20=file:///etc/passwd",
        "mailto:a@example.com?attach"}) {
    auto checked = check_open_rule(address);
    ASSERT_FALSE(checked) << address;
    EXPECT_EQ(checked.error(), "a mail address may not name attachments") << address;
  }
  // Only field names of mail addresses matter. In `subject=attach=me` the name ends at the first
  // `=`, so `attach` belongs to the value and is allowed.
  for (const char *address : {"mailto:a@example.com?subject=attach=me",
                              "mailto:a@example.com?body=see%20the%20attachment",
                              "mailto:attach@example.com", "https://example.com/?attach=x"})
    EXPECT_TRUE(check_open_rule(address)) << address;
}

} // namespace
} // namespace tarmelo::services

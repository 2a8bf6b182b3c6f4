#include "shell/services/open_rule.h"

#include <gtest/gtest.h>

#include <string>

namespace tarmelo::services {
namespace {

TEST(OpenRule, OpensOnlyMailPhoneAndWebAddresses) {
  struct Case {
    std::string address;
    bool allowed;
  };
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
  for (const auto &c : cases)
    EXPECT_EQ(open_rule_allows(c.address), c.allowed) << "[" << c.address << "]";
}

} // namespace
} // namespace tarmelo::services

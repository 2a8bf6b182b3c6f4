#include "shell/url_scope.h"

#include <gtest/gtest.h>

using tarmelo::shell::UrlScope;

TEST(UrlScope, AllowsOnlyAddressesOnTheBackendHost) {
  UrlScope scope{{"http://127.0.0.1:54321/*"}, {}};
  const std::pair<const char *, bool> cases[] = {
      {"http://127.0.0.1:54321/rest/v1/kb_tasks?select=*", true},
      {"HTTP://127.0.0.1:54321/auth/v1/user", true},
      {"http://127.0.0.1:54321", true},
      {"http://127.0.0.1:54322/rest/v1", false},
      {"http://127.0.0.1:54321@evil.example/", false},
      {"http://user:pw@127.0.0.1:54321/", false},
      {"https://evil.example/http://127.0.0.1:54321/", false},
      {"ftp://127.0.0.1:54321/x", false},
      {"not a url", false},
  };
  for (const auto &[url, allowed] : cases)
    EXPECT_EQ(scope.allows(url), allowed) << url;
}

TEST(UrlScope, DenyEntriesWin) {
  UrlScope scope{{"https://api.example.com/*"}, {"https://api.example.com/admin/*"}};
  EXPECT_TRUE(scope.allows("https://API.example.com/data"));
  EXPECT_FALSE(scope.allows("https://api.example.com/admin/users"));
}

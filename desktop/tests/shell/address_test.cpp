#include "shell/address.h"

#include <gtest/gtest.h>

using namespace tarmelo::shell;

TEST(Address, SplitsWhatTheShellComparesWithoutDecoding) {
  struct Case {
    std::string address;
    std::string origin;
    std::string host;
    std::string path;
  };
  const Case cases[] = {
      {"tarmelo-app://localhost/", "tarmelo-app://localhost", "localhost", "/"},
      {"tarmelo-app://localhost/%ZZ", "tarmelo-app://localhost", "localhost", "/%ZZ"},
      {"tarmelo-app://localhost/?q=100%", "tarmelo-app://localhost", "localhost", "/"},
      {"tarmelo-app://localhost/auth/callback#x?y", "tarmelo-app://localhost", "localhost",
       "/auth/callback"},
      {"tarmelo-app://localhost", "tarmelo-app://localhost", "localhost", ""},
      {"HTTP://LocalHost:5173/a", "http://localhost:5173", "localhost", "/a"},
      {"http://evil.example@localhost:5173/", "http://localhost:5173", "localhost", "/"},
      {"http://localhost:5173@evil.example/", "http://evil.example", "evil.example", "/"},
      {"http://[::1]:5173/x", "http://[::1]:5173", "[::1]", "/x"},
  };
  for (const auto &c : cases) {
    auto parts = address_parts(c.address);
    ASSERT_TRUE(parts) << c.address;
    EXPECT_EQ(parts->origin(), c.origin) << c.address;
    EXPECT_EQ(parts->host, c.host) << c.address;
    EXPECT_EQ(parts->path, c.path) << c.address;
    EXPECT_EQ(origin_of(c.address), c.origin) << c.address;
  }
}

TEST(Address, HasNoOriginWithoutAnAuthority) {
  for (const char *address : {"about:blank", "data:text/html,<p>x</p>", "", "localhost/x",
                              "://localhost/", "1http://localhost/", "file:///etc/passwd"})
    EXPECT_EQ(origin_of(address), "") << address;
}

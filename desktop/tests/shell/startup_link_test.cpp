#include "shell/startup_link.h"

#include <gtest/gtest.h>

using tarmelo::shell::parse_absolute_url;
using tarmelo::shell::startup_link_from_arguments;

namespace {
const std::vector<std::string> schemes{"tarmelo"};
const std::string confirm_link = "tarmelo://auth/confirm?token_hash=x&type=magiclink";
} // namespace

TEST(StartupLink, TakesExactlyOneLinkOfTheConfiguredScheme) {
  struct Case {
    const char *what;
    std::vector<std::string> arguments;
    std::optional<std::string> expected;
  };
  const Case cases[] = {
      {"no argument", {"tarmelo"}, std::nullopt},
      {"one link", {"tarmelo", confirm_link}, confirm_link},
      {"capital scheme",
       {"tarmelo", "TARMELO://auth/confirm?token_hash=x&type=magiclink"},
       confirm_link},
      {"two arguments", {"tarmelo", confirm_link, "--second"}, std::nullopt},
      {"a web address", {"tarmelo", "https://example.com/auth/confirm"}, std::nullopt},
      {"a word", {"tarmelo", "hello"}, std::nullopt},
      {"another scheme", {"tarmelo", "mailto:someone"}, std::nullopt},
      {"a scheme with a suffix", {"tarmelo", "tarmelos://auth/callback"}, std::nullopt},
      {"callback link",
       {"tarmelo", "tarmelo://auth/callback#access_token=a"},
       "tarmelo://auth/callback#access_token=a"},
      {"surrounding spaces", {"tarmelo", "  tarmelo://auth/confirm\n"}, "tarmelo://auth/confirm"},
  };
  for (const auto &c : cases)
    EXPECT_EQ(startup_link_from_arguments(c.arguments, schemes), c.expected) << c.what;
}

TEST(StartupLink, SerialisesAsTheUrlStandardDoes) {
  const std::pair<const char *, const char *> cases[] = {
      {"tarmelo://auth/confirm", "tarmelo://auth/confirm"},
      {"TarMelo://Auth/Confirm", "tarmelo://Auth/Confirm"}, // opaque hosts keep their case
      {"tarmelo://auth/a/../b/./c", "tarmelo://auth/b/c"},
      {"tarmelo://auth/%2e%2E/x", "tarmelo://auth/x"},
      {"tarmelo://auth/with space?q=a b#f g", "tarmelo://auth/with%20space?q=a%20b#f%20g"},
      {"tarmelo://auth/\xC3\xA9t\xC3\xA9", "tarmelo://auth/%C3%A9t%C3%A9"},
      {"tarmelo://auth/\xFF", "tarmelo://auth/%EF%BF%BD"},
      {"tarmelo://us er:p@ss@auth:0080/", "tarmelo://us%20er:p%40ss@auth:80/"},
      {"tarmelo://[0:0::1]/x", "tarmelo://[::1]/x"},
      {"tarmelo:/.//x", "tarmelo:/.//x"},
      {"tarmelo:///x", "tarmelo:///x"},
      {"tarmelo:opaque path", "tarmelo:opaque path"},
      {"tar\tmelo://a\nuth/x", "tarmelo://auth/x"},
  };
  for (const auto &[input, href] : cases) {
    auto url = parse_absolute_url(input);
    ASSERT_TRUE(url) << input;
    EXPECT_EQ(url->href, href) << input;
    EXPECT_EQ(url->scheme, "tarmelo");
  }
}

TEST(StartupLink, RefusesAddressesThatDoNotParse) {
  for (const char *input :
       {"", "tarmelo", "1tarmelo://x", "tar melo://x", "tarmelo://a b/x", "tarmelo://user@/x",
        "tarmelo://:80/x", "tarmelo://auth:99999/", "tarmelo://auth:8x/", "tarmelo://[::1/x",
        "tarmelo://[nope]/x", "tarmelo://a^b/"})
    EXPECT_FALSE(parse_absolute_url(input)) << input;
}

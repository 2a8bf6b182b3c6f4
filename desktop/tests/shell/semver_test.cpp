#include "shell/semver.h"

#include <gtest/gtest.h>

using tarmelo::shell::Semver;

TEST(Semver, ReadsVersionsWithPreReleaseAndBuild) {
  auto v = Semver::parse("1.0.8");
  ASSERT_TRUE(v);
  EXPECT_EQ(v->major, 1u);
  EXPECT_EQ(v->minor, 0u);
  EXPECT_EQ(v->patch, 8u);
  EXPECT_EQ(v->to_string(), "1.0.8");

  auto full = Semver::parse("2.10.3-rc.1+build.5");
  ASSERT_TRUE(full);
  EXPECT_EQ(full->pre_release, (std::vector<std::string>{"rc", "1"}));
  EXPECT_EQ(full->build, (std::vector<std::string>{"build", "5"}));
  EXPECT_EQ(full->to_string(), "2.10.3-rc.1+build.5");
}

TEST(Semver, RefusesTextsThatAreNotVersions) {
  for (const char *text :
       {"", "1", "1.0", "1.0.8.0", "v1.0.8", "01.0.8", "1.0.08", "1.0.8-", "1.0.8-01", "1.0.8+",
        "1.0.8-a..b", "1.-1.0", "1.0.8 ", "a.b.c", "99999999999999999999.0.0", "1.0.8-é"})
    EXPECT_FALSE(Semver::parse(text)) << text;
}

TEST(Semver, OrdersAsTheVersioningRulesSay) {
  const char *ascending[] = {"1.0.0-alpha", "1.0.0-alpha.1", "1.0.0-alpha.beta",
                             "1.0.0-beta",  "1.0.0-beta.2",  "1.0.0-beta.11",
                             "1.0.0-rc.1",  "1.0.0",         "1.0.8",
                             "1.0.10",      "1.1.0",         "2.0.0"};
  for (std::size_t i = 0; i + 1 < std::size(ascending); ++i)
    EXPECT_LT(*Semver::parse(ascending[i]), *Semver::parse(ascending[i + 1]))
        << ascending[i] << " < " << ascending[i + 1];
  EXPECT_EQ(*Semver::parse("1.0.8+a"), *Semver::parse("1.0.8+b"));
}

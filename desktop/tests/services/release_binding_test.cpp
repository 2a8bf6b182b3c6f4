/*
 * Runs a table of signed comments through `check_release_binding`, which decides whether a file
 * was signed for the release on offer, for this platform, and for something newer than the running
 * version. Each row names the comment, the offered version and the expected refusal, and one
 * parameterized test judges them all.
 */
#include "shell/services/release_binding.h"

#include <gtest/gtest.h>

namespace tarmelo::services {
namespace {

// The fixed point for the "newer" checks: 1.1.0 passes, while 1.0.8 and 1.0.7 are refused.
const shell::Semver running = *shell::Semver::parse("1.0.8");

struct BindingCase {
  // Becomes part of the test's name, so it must be unique and hold only letters, digits and
  // underscores.
  const char *name;
  std::string trusted_comment;
  // Dereferenced after parsing without a check, so it must be a valid semantic version; malformed
  // versions belong in `trusted_comment`.
  std::string offered;
  // "" when the file is bound to the offered release, else the refusal.
  std::string refusal;
};

// GoogleTest finds this by argument type and prints the row's name instead of its raw bytes.
void PrintTo(const BindingCase &c, std::ostream *out) { *out << c.name; }

class ReleaseBinding : public testing::TestWithParam<BindingCase> {};

TEST_P(ReleaseBinding, IsJudgedAsExpected) {
  const auto &c = GetParam();
  auto bound = check_release_binding(c.trusted_comment, *shell::Semver::parse(c.offered),
                                     "linux-x86_64", running);
  if (c.refusal.empty()) {
    EXPECT_TRUE(bound) << bound.error();
  } else {
    ASSERT_FALSE(bound);
    EXPECT_EQ(bound.error(), c.refusal);
  }
}

// Shared by the rows where a field is missing or the version appears twice: an ambiguous comment
// counts as no binding at all.
const std::string unbound = "the file's signature does not say which release it was made for";

// Fields may be separated by tabs or spaces and stand among others. Platforms are compared whole,
// so `linux-x86_64x` does not pass for `linux-x86_64`. The 1.0.7 row has matching signed and
// offered versions, which shows that agreement alone does not permit a downgrade.
INSTANTIATE_TEST_SUITE_P(
    Table, ReleaseBinding,
    testing::Values(
        BindingCase{"as_published", "version:1.1.0 platform:linux-x86_64", "1.1.0", ""},
        BindingCase{"beside_minisign_fields",
                    "timestamp:1765900000\tversion:1.1.0 platform:linux-x86_64 file:tarmelo hashed",
                    "1.1.0", ""},
        BindingCase{"another_version", "version:1.0.9 platform:linux-x86_64", "1.1.0",
                    "the file is signed for version 1.0.9, not 1.1.0"},
        BindingCase{"another_system", "version:1.1.0 platform:windows-x86_64", "1.1.0",
                    "the file is signed for windows-x86_64, not linux-x86_64"},
        BindingCase{"a_system_that_only_starts_alike", "version:1.1.0 platform:linux-x86_64x",
                    "1.1.0", "the file is signed for linux-x86_64x, not linux-x86_64"},
        BindingCase{"the_running_version", "version:1.0.8 platform:linux-x86_64", "1.0.8",
                    "version 1.0.8 is not newer than the running 1.0.8"},
        BindingCase{"an_older_version", "version:1.0.7 platform:linux-x86_64", "1.0.7",
                    "version 1.0.7 is not newer than the running 1.0.8"},
        BindingCase{"minisigns_default_comment", "timestamp:1765900000\tfile:tarmelo\thashed",
                    "1.1.0", unbound},
        BindingCase{"no_platform", "version:1.1.0", "1.1.0", unbound},
        BindingCase{"a_second_version", "version:1.1.0 platform:linux-x86_64 version:1.0.1",
                    "1.1.0", unbound},
        BindingCase{"a_version_that_is_not_semantic", "version:latest platform:linux-x86_64",
                    "1.1.0",
                    "the file's signature names the version \"latest\", which is not a semantic "
                    "version"}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
} // namespace tarmelo::services

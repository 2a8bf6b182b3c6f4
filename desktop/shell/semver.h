#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarmelo::shell {

// A semantic version "major.minor.patch[-pre][+build]". Build metadata is kept for display but
// ignored by comparison, as the versioning rules say.
struct Semver {
  std::uint64_t major = 0;
  std::uint64_t minor = 0;
  std::uint64_t patch = 0;
  std::vector<std::string> pre_release;
  std::vector<std::string> build;

  // Reads a version text; nullopt when it is not a valid semantic version (a leading "v",
  // leading zeros, empty identifiers and numbers that overflow are all refused).
  static std::optional<Semver> parse(std::string_view text);

  std::string to_string() const;

  friend std::strong_ordering operator<=>(const Semver &a, const Semver &b);
  friend bool operator==(const Semver &a, const Semver &b) { return (a <=> b) == 0; }
};

} // namespace tarmelo::shell

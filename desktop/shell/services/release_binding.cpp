/*
 * Compares the release written in a signature's trusted comment with the one on offer: the comment
 * is split into named fields, and its version and platform are then held against the offer, this
 * build and the running version. No signature is checked here, so the caller must pass a comment
 * that is already verified. The first mismatch ends the check with a text that names it.
 */
#include "shell/services/release_binding.h"

#include <map>
#include <optional>
#include <string>

namespace tarmelo::services {
namespace {

// The comment's "name:value" fields, separated by spaces or tabs; nullopt when a field has no
// name or appears twice, so a second "version:" cannot override the first.
std::optional<std::map<std::string, std::string, std::less<>>>
comment_fields(std::string_view comment) {
  std::map<std::string, std::string, std::less<>> fields;
  while (!comment.empty()) {
    auto start = comment.find_first_not_of(" \t");
    if (start == std::string_view::npos)
      break;
    comment.remove_prefix(start);
    auto field = comment.substr(0, comment.find_first_of(" \t"));
    comment.remove_prefix(field.size());
    auto colon = field.find(':');
    // A word that starts with a colon is skipped as well. Otherwise the first colon splits, so
    // "file:a:b" has the name "file" and the value "a:b".
    if (colon == 0 || colon == std::string_view::npos)
      continue; // free text, as minisign's "hashed"
    if (!fields.emplace(field.substr(0, colon), field.substr(colon + 1)).second)
      return std::nullopt;
  }
  return fields;
}

} // namespace

Status check_release_binding(std::string_view trusted_comment, const shell::Semver &offered,
                             std::string_view platform_key, const shell::Semver &running) {
  auto fields = comment_fields(trusted_comment);
  if (!fields || !fields->contains("version") || !fields->contains("platform"))
    return fail("the file's signature does not say which release it was made for");
  const auto &version_text = fields->find("version")->second;
  const auto &platform = fields->find("platform")->second;
  auto signed_version = shell::Semver::parse(version_text);
  if (!signed_version)
    return fail("the file's signature names the version \"" + version_text +
                "\", which is not a semantic version");
  if (*signed_version != offered)
    return fail("the file is signed for version " + version_text + ", not " + offered.to_string());
  if (platform != platform_key)
    return fail("the file is signed for " + platform + ", not " + std::string(platform_key));
  // Matching the offer is not enough: with 1.4.0 signed, offered and running, the earlier checks
  // pass and this one refuses.
  if (*signed_version <= running)
    return fail("version " + signed_version->to_string() + " is not newer than the running " +
                running.to_string());
  return Done{};
}

} // namespace tarmelo::services

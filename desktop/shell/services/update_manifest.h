#pragma once

#include "shell/result.h"
#include "shell/semver.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace tarmelo::services {

// The release a manifest offers to this build.
struct UpdateRelease {
  shell::Semver version;
  std::optional<std::string> notes;
  std::optional<std::string> pub_date;
  std::string url;
  std::string signature; // Base64 text of the minisign signature file
  nlohmann::json raw;
};

// The manifest's key for the system and architecture this program was built for.
std::string_view build_platform_key();

// Judges the endpoint's answer: a release when one newer than `current` is offered, nullopt
// when there is no update, a failure when the answer cannot be trusted to say either.
Result<std::optional<UpdateRelease>> read_update_answer(long status, std::string_view body,
                                                        const shell::Semver &current,
                                                        std::string_view platform_key);

// The page's view of a pending update.
nlohmann::json update_info_json(long long rid, const shell::Semver &current,
                                const UpdateRelease &release);

// True for an RFC 3339 date and time such as "2026-12-01T10:00:00Z".
bool is_rfc3339_date_time(std::string_view text);

} // namespace tarmelo::services

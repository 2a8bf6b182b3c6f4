#pragma once

// What binds a signed update file to one release: the trusted comment of its minisign signature,
// which the publishing script writes as "version:<version> platform:<manifest key>". The comment
// is covered by the signature, so once verified it says for which release the file was signed.

#include "shell/result.h"
#include "shell/semver.h"

#include <string_view>

namespace tarmelo::services {

// Succeeds when the verified trusted comment names exactly the offered version and this build's
// platform key, and that version is newer than the running one. Fields other than the two are
// allowed (minisign's own "timestamp:" and "file:"), each field at most once.
Status check_release_binding(std::string_view trusted_comment, const shell::Semver &offered,
                             std::string_view platform_key, const shell::Semver &running);

} // namespace tarmelo::services

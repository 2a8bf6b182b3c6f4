#pragma once

#include <string>
#include <string_view>

namespace tarmelo::tools {

// Whether the build output file at this URL path is a script that gets a hash.
bool is_hashed_script(std::string_view path);

// "'sha256-" + Base64 of the SHA-256 digest of the content + "'".
std::string script_hash(std::string_view content);

} // namespace tarmelo::tools

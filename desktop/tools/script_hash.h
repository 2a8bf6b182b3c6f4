#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tarmelo::tools {

// Whether the build output file at this URL path is a script that gets a hash.
bool is_hashed_script(std::string_view path);

// Whether the build output file at this URL path is a page whose inline scripts get hashes.
bool is_page(std::string_view path);

// The texts of a page's inline scripts (script elements without a src attribute), exactly as the
// browser hashes them, in page order.
std::vector<std::string_view> inline_scripts(std::string_view html);

// "'sha256-" + Base64 of the SHA-256 digest of the content + "'".
std::string script_hash(std::string_view content);

} // namespace tarmelo::tools

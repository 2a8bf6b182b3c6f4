#pragma once

// The content security policy of the pages the shell serves from the embedded files.

#include "shell/assets/embedded_file_table.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tarmelo::shell {

// Scripts run only from the shell's own origin (the embedded files) and the build's script
// hashes (so the build's own inline scripts too), never inline, from an attribute or from evaluated
// text, so a script slipped into the page cannot run and read the bridge's launch key. The page
// reaches the backend (its REST, realtime, storage and functions) and nothing else; styles may be
// inline, since the interface sets them.
std::string content_security_policy(std::string_view app_origin, std::string_view backend_url,
                                    std::span<const std::string_view> script_hashes);

// The hashes of every script the build embedded: its script files and its pages' inline scripts.
std::vector<std::string_view> embedded_script_hashes(const assets::EmbeddedFileTable &files);

} // namespace tarmelo::shell

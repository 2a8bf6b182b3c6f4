#pragma once

// How a page request's path becomes an embedded file: one trailing "/" dropped, percent escapes
// decoded (malformed escapes kept as written, invalid UTF-8 replaced with U+FFFD), then the first
// existing of four candidates, the last being "index.html" so the page's router sees every in-app
// address.

#include "shell/assets/embedded_file_table.h"

#include <array>
#include <string>
#include <string_view>

namespace tarmelo::assets {

// The request path (without query or fragment) after dropping one trailing "/" and decoding.
std::string decode_request_path(std::string_view raw_path);

// The table paths tried for a decoded request path, in order.
std::array<std::string, 4> lookup_candidates(std::string_view decoded_path);

// The file answering a request path; nullptr only when the table has no "/index.html".
const EmbeddedFile *resolve_request(const EmbeddedFileTable &table, std::string_view raw_path);

} // namespace tarmelo::assets

#pragma once

#include "tools/web_dist.h"

#include <span>
#include <string>

namespace tarmelo::tools {

// A C++ source defining tarmelo::assets::embedded_file_table() over the given files: each
// distinct content brotli-compressed once, the script hashes, and the perfect-hash index, all as
// constant data.
Result<std::string> generate_table_source(std::span<const WebFile> files);

} // namespace tarmelo::tools

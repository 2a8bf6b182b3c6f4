#pragma once

// Answers a page request from the embedded file table: the decompressed file and its content
// type, or why there is none, for the scheme handler to turn into a failed response. Nothing is
// cached.

#include "shell/assets/embedded_file_table.h"
#include "shell/result.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tarmelo::assets {

struct ServedFile {
  std::string path; // the table path that answered
  std::string content_type;
  std::vector<std::uint8_t> body;
};

// Fails only when not even "/index.html" is in the table or the stored bytes do not decompress.
Result<ServedFile> serve_request(const EmbeddedFileTable &table, std::string_view request_path);

} // namespace tarmelo::assets

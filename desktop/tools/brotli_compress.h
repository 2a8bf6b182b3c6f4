#pragma once

#include "shell/result.h"

#include <string>
#include <string_view>

namespace tarmelo::tools {

// Brotli at its best quality; the program pays for the size, the build for the time.
Result<std::string> brotli_compress(std::string_view content);

} // namespace tarmelo::tools

#pragma once

#include <string>
#include <string_view>

namespace tarmelo::tools {

// Brotli at its best quality; the program pays for the size, the build for the time.
std::string brotli_compress(std::string_view content);

} // namespace tarmelo::tools

#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace tarmelo::assets {

// The decompressed bytes, or none when the input is not a complete brotli stream.
std::optional<std::vector<std::uint8_t>> brotli_decompress(std::string_view compressed);

} // namespace tarmelo::assets

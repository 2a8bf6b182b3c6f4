#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace tarmelo::assets {

// The MIME type (without parameters) for a file: from its extension, else from its first bytes.
std::string_view content_type_for(std::string_view path, std::span<const std::uint8_t> content);

} // namespace tarmelo::assets

#include "tools/brotli_compress.h"

#include <brotli/encode.h>

#include <cstdint>

namespace tarmelo::tools {

Result<std::string> brotli_compress(std::string_view content) {
  std::size_t size = BrotliEncoderMaxCompressedSize(content.size());
  if (size == 0) {
    return fail("content too large to compress");
  }
  std::string out(size, '\0');
  if (!BrotliEncoderCompress(BROTLI_MAX_QUALITY, BROTLI_DEFAULT_WINDOW, BROTLI_MODE_GENERIC,
                             content.size(), reinterpret_cast<const std::uint8_t *>(content.data()),
                             &size, reinterpret_cast<std::uint8_t *>(out.data()))) {
    return fail("brotli compression failed");
  }
  out.resize(size);
  return out;
}

} // namespace tarmelo::tools

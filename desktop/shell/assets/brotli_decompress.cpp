/*
 * Inflates a complete brotli stream held in memory, passing the output through a fixed 64 KiB
 * buffer and appending each piece to a growing vector. The decoder belongs to a smart pointer, so
 * every return path releases it.
 */
#include "shell/assets/brotli_decompress.h"

#include <brotli/decode.h>

#include <memory>

namespace tarmelo::assets {
namespace {

struct DecoderDeleter {
  void operator()(BrotliDecoderState *state) const { BrotliDecoderDestroyInstance(state); }
};
using Decoder = std::unique_ptr<BrotliDecoderState, DecoderDeleter>;

} // namespace

std::optional<std::vector<std::uint8_t>> brotli_decompress(std::string_view compressed) {
  const Decoder decoder{BrotliDecoderCreateInstance(nullptr, nullptr, nullptr)};
  if (!decoder) {
    return std::nullopt;
  }
  std::vector<std::uint8_t> out;
  std::size_t available_in = compressed.size();
  const auto *next_in = reinterpret_cast<const std::uint8_t *>(compressed.data());
  std::uint8_t chunk[64 * 1024];
  for (;;) {
    std::size_t available_out = sizeof chunk;
    std::uint8_t *next_out = chunk;
    const BrotliDecoderResult result = BrotliDecoderDecompressStream(
        decoder.get(), &available_in, &next_in, &available_out, &next_out, nullptr);
    // Appended before the result is examined, because the call that reports success may also have
    // produced the last bytes.
    out.insert(out.end(), chunk, next_out);
    switch (result) {
    case BROTLI_DECODER_RESULT_SUCCESS:
      // Trailing bytes after the stream mean the stored data is not what the build wrote.
      if (available_in != 0) {
        return std::nullopt;
      }
      return out;
    case BROTLI_DECODER_RESULT_NEEDS_MORE_OUTPUT:
      continue;
    // The first call was already offered all the input, so a request for more can never be met.
    // Empty input ends here too.
    case BROTLI_DECODER_RESULT_NEEDS_MORE_INPUT: // truncated
    case BROTLI_DECODER_RESULT_ERROR:
      return std::nullopt;
    }
  }
}

} // namespace tarmelo::assets

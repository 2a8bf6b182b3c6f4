#pragma once

// SipHash in its 128-bit output form. The embedded file table hashes paths with SipHash-1-3; the
// round counts are parameters so the code can be checked against the published SipHash-2-4 vectors.

#include <cstdint>
#include <string_view>

namespace tarmelo::assets {

struct SipHash128 {
  std::uint64_t low;  // the first output word
  std::uint64_t high; // the second output word
  friend bool operator==(const SipHash128 &, const SipHash128 &) = default;
};

SipHash128 siphash_128(std::uint64_t k0, std::uint64_t k1, std::string_view bytes,
                       int compression_rounds, int finalization_rounds);

inline SipHash128 siphash13_128(std::uint64_t k0, std::uint64_t k1, std::string_view bytes) {
  return siphash_128(k0, k1, bytes, 1, 3);
}

} // namespace tarmelo::assets

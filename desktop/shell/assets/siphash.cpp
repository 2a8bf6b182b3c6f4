/*
 * Computes a keyed 128-bit hash by mixing the input, one 8-byte word at a time, into a four-word
 * state, then folding that state twice to get the two output words.
 */
#include "shell/assets/siphash.h"

#include <bit>

namespace tarmelo::assets {
namespace {

struct State {
  std::uint64_t v0, v1, v2, v3;

  // The order and rotation counts are fixed by the algorithm; changing them would alter the hashes
  // and break lookups in an index built with the old ones.
  void round() {
    v0 += v1;
    v1 = std::rotl(v1, 13);
    v1 ^= v0;
    v0 = std::rotl(v0, 32);
    v2 += v3;
    v3 = std::rotl(v3, 16);
    v3 ^= v2;
    v0 += v3;
    v3 = std::rotl(v3, 21);
    v3 ^= v0;
    v2 += v1;
    v1 = std::rotl(v1, 17);
    v1 ^= v2;
    v2 = std::rotl(v2, 32);
  }

  void rounds(int count) {
    for (int i = 0; i < count; ++i) {
      round();
    }
  }

  void absorb(std::uint64_t word, int compression_rounds) {
    v3 ^= word;
    rounds(compression_rounds);
    v0 ^= word;
  }

  std::uint64_t folded() const { return v0 ^ v1 ^ v2 ^ v3; }
};

// Assembling the word byte by byte gives the same result on every host byte order: "ab" becomes
// 0x6261. Callers pass at most 8 bytes, which keeps the shift below 64.
std::uint64_t little_endian_word(std::string_view bytes) {
  std::uint64_t word = 0;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    word |= std::uint64_t{static_cast<unsigned char>(bytes[i])} << (8 * i);
  }
  return word;
}

} // namespace

SipHash128 siphash_128(std::uint64_t k0, std::uint64_t k1, std::string_view bytes,
                       int compression_rounds, int finalization_rounds) {
  State s{k0 ^ 0x736f6d6570736575ULL, k1 ^ 0x646f72616e646f6dULL, k0 ^ 0x6c7967656e657261ULL,
          k1 ^ 0x7465646279746573ULL};
  s.v1 ^= 0xee;

  const std::size_t full = bytes.size() - bytes.size() % 8;
  for (std::size_t i = 0; i < full; i += 8) {
    s.absorb(little_endian_word(bytes.substr(i, 8)), compression_rounds);
  }
  // The tail has at most 7 bytes, leaving the top byte for the length modulo 256. For 13 bytes,
  // one full word is absorbed first, then 5 tail bytes with 13 on top.
  const std::uint64_t last =
      (std::uint64_t{bytes.size()} << 56) | little_endian_word(bytes.substr(full));
  s.absorb(last, compression_rounds);

  s.v2 ^= 0xee;
  s.rounds(finalization_rounds);
  const std::uint64_t low = s.folded();
  s.v1 ^= 0xdd;
  s.rounds(finalization_rounds);
  return {low, s.folded()};
}

} // namespace tarmelo::assets

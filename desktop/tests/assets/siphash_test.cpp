/*
 * Checks the 128-bit SipHash functions against results made elsewhere: two fixed vectors,
 * libsodium for 2 compression and 4 finalization rounds, and OpenSSL for 1 and 3 rounds.
 * Comparisons are made on 16 bytes, so to_bytes first turns the two 64-bit halves into the byte
 * order in which the libraries write their output. The library comparisons run through message
 * lengths 0 to 63, which covers each remainder modulo the 8-byte block with up to seven whole
 * blocks before it.
 */
#include "shell/assets/siphash.h"

#include <gtest/gtest.h>
#include <openssl/core_names.h>
#include <openssl/evp.h>
#include <sodium.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>

namespace {

using tarmelo::assets::SipHash128;
using tarmelo::assets::siphash13_128;
using tarmelo::assets::siphash_128;

using Bytes16 = std::array<unsigned char, 16>;

// Puts low in bytes 0 to 7 and high in bytes 8 to 15, least significant byte first. Shifting makes
// this independent of the host's own byte order: a low of 0x0706050403020100 gives 00 01 .. 07.
Bytes16 to_bytes(const SipHash128 &h) {
  Bytes16 out{};
  for (int i = 0; i < 8; ++i) {
    out[i] = static_cast<unsigned char>(h.low >> (8 * i));
    out[8 + i] = static_cast<unsigned char>(h.high >> (8 * i));
  }
  return out;
}

// A key has the same layout as a hash. The braces fill SipHash128 in declaration order, so this
// needs low to be declared before high.
Bytes16 key_bytes(std::uint64_t k0, std::uint64_t k1) { return to_bytes({k0, k1}); }

// The reference key 00 01 .. 0f and message 00 01 .. (length - 1).
constexpr std::uint64_t reference_k0 = 0x0706050403020100ULL;
constexpr std::uint64_t reference_k1 = 0x0f0e0d0c0b0a0908ULL;

// The first byte is zero, so the message must travel with its size; read as a C string it would
// look empty.
std::string reference_message(std::size_t length) {
  std::string message;
  for (std::size_t i = 0; i < length; ++i) {
    message.push_back(static_cast<char>(i));
  }
  return message;
}

// One deleter serves both OpenSSL handles by overload. unique_ptr does not call it for a null
// pointer.
struct MacDeleter {
  void operator()(EVP_MAC *mac) const { EVP_MAC_free(mac); }
  void operator()(EVP_MAC_CTX *ctx) const { EVP_MAC_CTX_free(ctx); }
};

// OpenSSL's SipHash with its 16-byte output and chosen round counts.
Bytes16 openssl_siphash(std::uint64_t k0, std::uint64_t k1, const std::string &message,
                        unsigned int c_rounds, unsigned int d_rounds) {
  const std::unique_ptr<EVP_MAC, MacDeleter> mac{EVP_MAC_fetch(nullptr, "SIPHASH", nullptr)};
  const std::unique_ptr<EVP_MAC_CTX, MacDeleter> ctx{EVP_MAC_CTX_new(mac.get())};
  size_t size = 16;
  // The entries hold pointers to size, c_rounds and d_rounds, not their values, so these variables
  // must stay alive until EVP_MAC_init has read them.
  OSSL_PARAM params[] = {
      OSSL_PARAM_construct_size_t(OSSL_MAC_PARAM_SIZE, &size),
      OSSL_PARAM_construct_uint(OSSL_MAC_PARAM_C_ROUNDS, &c_rounds),
      OSSL_PARAM_construct_uint(OSSL_MAC_PARAM_D_ROUNDS, &d_rounds),
      OSSL_PARAM_construct_end(),
  };
  const Bytes16 key = key_bytes(k0, k1);
  Bytes16 out{};
  size_t written = 0;
  // EXPECT is used because gtest's ASSERT macros return without a value and so cannot stand in a
  // function that returns one.
  EXPECT_EQ(EVP_MAC_init(ctx.get(), key.data(), key.size(), params), 1);
  EXPECT_EQ(EVP_MAC_update(ctx.get(), reinterpret_cast<const unsigned char *>(message.data()),
                           message.size()),
            1);
  EXPECT_EQ(EVP_MAC_final(ctx.get(), out.data(), &written, out.size()), 1);
  EXPECT_EQ(written, 16u);
  return out;
}

TEST(SipHash, MatchesThePublishedSipHash24Vectors) {
  // The first two of the SipHash reference implementation's 128-bit vectors; libsodium's
  // agreement below covers the rest.
  const std::array<std::pair<std::size_t, Bytes16>, 2> vectors{{
      {0,
       {0xa3, 0x81, 0x7f, 0x04, 0xba, 0x25, 0xa8, 0xe6, 0x6d, 0xf6, 0x72, 0x14, 0xc7, 0x55, 0x02,
        0x93}},
      {1,
       {0xda, 0x87, 0xc1, 0xd8, 0x6b, 0x99, 0xaf, 0x44, 0x34, 0x76, 0x59, 0x11, 0x9b, 0x22, 0xfc,
        0x45}},
  }};
  for (const auto &[length, expected] : vectors) {
    EXPECT_EQ(to_bytes(siphash_128(reference_k0, reference_k1, reference_message(length), 2, 4)),
              expected)
        << "length " << length;
  }
}

TEST(SipHash, SipHash24AgreesWithLibsodiumForEveryTailLength) {
  const Bytes16 key = key_bytes(reference_k0, reference_k1);
  // Length 13, for example, is one whole block and a tail of 5 bytes.
  for (std::size_t length = 0; length < 64; ++length) {
    const std::string message = reference_message(length);
    Bytes16 expected{};
    crypto_shorthash_siphashx24(expected.data(),
                                reinterpret_cast<const unsigned char *>(message.data()),
                                message.size(), key.data());
    EXPECT_EQ(to_bytes(siphash_128(reference_k0, reference_k1, message, 2, 4)), expected)
        << "length " << length;
  }
}

TEST(SipHash, SipHash13AgreesWithOpenSsl) {
  const std::array<std::pair<std::uint64_t, std::uint64_t>, 3> keys{{
      {reference_k0, reference_k1},
      {0, 0x1f2e3d4c5b6a7988ULL}, // the table's form: first key half 0
      {0, 0},
  }};
  for (const auto &[k0, k1] : keys) {
    for (std::size_t length = 0; length < 64; ++length) {
      const std::string message = reference_message(length);
      EXPECT_EQ(to_bytes(siphash13_128(k0, k1, message)), openssl_siphash(k0, k1, message, 1, 3))
          << "length " << length << " key " << k0 << "/" << k1;
    }
  }
  // A text of 25 bytes, three blocks and a tail of 1, with a nonzero second key half.
  const std::string path = "/assets/index-BjbVMrAr.js";
  EXPECT_EQ(to_bytes(siphash13_128(0, 42, path)), openssl_siphash(0, 42, path, 1, 3));
}

} // namespace

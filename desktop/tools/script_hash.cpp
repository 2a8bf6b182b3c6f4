#include "tools/script_hash.h"

#include <sodium.h>

#include <array>
#include <cstdlib>

namespace tarmelo::tools {

bool is_hashed_script(std::string_view path) {
  return path == "/sw.js" ||
         (path.starts_with("/assets/") && (path.ends_with(".js") || path.ends_with(".mjs")));
}

std::string script_hash(std::string_view content) {
  // libsodium only fails to start on a system without a random source; nothing can go on then.
  if (sodium_init() < 0) {
    std::abort();
  }
  std::array<unsigned char, crypto_hash_sha256_BYTES> digest{};
  crypto_hash_sha256(digest.data(), reinterpret_cast<const unsigned char *>(content.data()),
                     content.size());
  constexpr int variant = sodium_base64_VARIANT_ORIGINAL;
  std::array<char, sodium_base64_ENCODED_LEN(crypto_hash_sha256_BYTES, variant)> base64{};
  sodium_bin2base64(base64.data(), base64.size(), digest.data(), digest.size(), variant);
  return "'sha256-" + std::string(base64.data()) + "'";
}

} // namespace tarmelo::tools

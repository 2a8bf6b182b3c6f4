#pragma once

#include "shell/result.h"

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace tarmelo::services {

using MinisignKeyId = std::array<std::uint8_t, 8>;

struct MinisignPublicKey {
  MinisignKeyId key_id{};
  std::array<std::uint8_t, 32> key{};
};

struct MinisignSignature {
  // "ED" signatures sign the BLAKE2b-512 digest of the file, legacy "Ed" ones the file itself.
  bool prehashed = false;
  MinisignKeyId key_id{};
  std::array<std::uint8_t, 64> signature{};
  std::string trusted_comment;
  // Signs the file signature followed by the trusted comment, so the comment cannot be swapped.
  std::array<std::uint8_t, 64> global_signature{};
};

// Standard Base64, the form the key setting and the manifest carry the minisign files in.
Result<std::string> decode_base64(std::string_view text);
std::string encode_base64(std::string_view bytes);

// Reads a public key file (an optional "untrusted comment:" line, then the key line) or a bare
// key line.
Result<MinisignPublicKey> parse_minisign_public_key(std::string_view text);

// Reads a signature file: untrusted comment, signature line, "trusted comment:" line, global
// signature line.
Result<MinisignSignature> parse_minisign_signature(std::string_view text);

// The key id as minisign prints it: 16 upper-case hex digits.
std::string format_key_id(const MinisignKeyId &id);

// Checks a file fed in pieces, so a download can be verified as it arrives.
class MinisignVerifier {
public:
  // Fails at once when the signature was made with another key or its trusted comment was
  // altered; the file itself is only judged by finish().
  static Result<MinisignVerifier> create(const MinisignPublicKey &key,
                                         const MinisignSignature &signature);

  MinisignVerifier(MinisignVerifier &&) noexcept;
  MinisignVerifier &operator=(MinisignVerifier &&) noexcept;
  ~MinisignVerifier();

  void update(std::span<const std::uint8_t> bytes);
  void update(std::string_view bytes);
  // Succeeds when the file matches its signature; otherwise says why not.
  Status finish();

private:
  struct State;
  explicit MinisignVerifier(std::unique_ptr<State> state);
  std::unique_ptr<State> state_;
};

// Verifies whole contents in one go.
Status verify_minisign(const MinisignPublicKey &key, const MinisignSignature &signature,
                       std::string_view contents);

} // namespace tarmelo::services

/*
 * Reads minisign keys and signatures and checks contents against them with libsodium. The parsers
 * split the text into lines, decode Base64 of a fixed size and cut the bytes at fixed offsets.
 * MinisignVerifier::create takes both results and checks the key id and the signed comment; the
 * contents then go through update, in order and in pieces of any size, and finish gives the
 * verdict. Until finish succeeds, nothing is known about the contents. verify_minisign runs the
 * same steps on contents already in memory.
 */
#include "shell/services/minisign.h"

#include <sodium.h>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <vector>

namespace tarmelo::services {
namespace {

constexpr std::string_view untrusted_prefix = "untrusted comment:";
constexpr std::string_view trusted_prefix = "trusted comment: ";

void ensure_sodium() {
  // Safe to call from several threads; later calls return at once.
  if (sodium_init() < 0)
    std::abort();
}

// Accepts both \n and \r\n endings and drops empty lines at the end only, so "a\r\n\n" gives one
// line while an empty line in the middle still counts. The views point into text, which must
// outlive them.
std::vector<std::string_view> lines_of(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    auto end = text.find('\n');
    auto line = text.substr(0, end);
    if (!line.empty() && line.back() == '\r')
      line.remove_suffix(1);
    lines.push_back(line);
    if (end == std::string_view::npos)
      break;
    text.remove_prefix(end + 1);
  }
  while (!lines.empty() && lines.back().empty())
    lines.pop_back();
  return lines;
}

std::string_view trim(std::string_view s) {
  auto blank = [](char c) { return c == ' ' || c == '\t'; };
  while (!s.empty() && blank(s.front()))
    s.remove_prefix(1);
  while (!s.empty() && blank(s.back()))
    s.remove_suffix(1);
  return s;
}

// Decodes standard Base64 that must yield exactly `size` bytes.
std::optional<std::vector<std::uint8_t>> decode_exact(std::string_view b64, std::size_t size) {
  std::vector<std::uint8_t> out(size + 3);
  std::size_t length = 0;
  const char *end = nullptr;
  // When given an end pointer, libsodium reports success even if it stopped early, so end is
  // compared too; otherwise characters after the Base64 would go unnoticed.
  if (sodium_base642bin(out.data(), out.size(), b64.data(), b64.size(), nullptr, &length, &end,
                        sodium_base64_VARIANT_ORIGINAL) != 0 ||
      end != b64.data() + b64.size() || length != size)
    return std::nullopt;
  out.resize(size);
  return out;
}

template <std::size_t N> void copy_into(std::array<std::uint8_t, N> &to, const std::uint8_t *from) {
  std::copy(from, from + N, to.begin());
}

} // namespace

Result<std::string> decode_base64(std::string_view text) {
  ensure_sodium();
  text = trim(text);
  // Four characters give at most three bytes, and the extra three cover an incomplete last group:
  // 8 characters reserve 9 bytes, of which at most 6 are used. Line breaks inside the text are
  // skipped and only lower the real length.
  std::string out(text.size() / 4 * 3 + 3, '\0');
  std::size_t length = 0;
  const char *end = nullptr;
  if (sodium_base642bin(reinterpret_cast<unsigned char *>(out.data()), out.size(), text.data(),
                        text.size(), "\r\n", &length, &end, sodium_base64_VARIANT_ORIGINAL) != 0 ||
      end != text.data() + text.size())
    return fail("the text is not valid Base64");
  out.resize(length);
  return out;
}

std::string encode_base64(std::string_view bytes) {
  ensure_sodium();
  constexpr int variant = sodium_base64_VARIANT_ORIGINAL;
  // The length from libsodium includes a terminating zero: 3 bytes need 4 characters, so 5 are
  // reserved and the last is removed below.
  std::string out(sodium_base64_ENCODED_LEN(bytes.size(), variant), '\0');
  sodium_bin2base64(out.data(), out.size(), reinterpret_cast<const unsigned char *>(bytes.data()),
                    bytes.size(), variant);
  out.pop_back(); // the terminating zero
  return out;
}

std::string format_key_id(const MinisignKeyId &id) {
  // minisign prints the id as a little-endian 64-bit number, without leading zeros.
  std::string out;
  char digits[3];
  // Starts from the last byte, the most significant one. An id of 01 02 followed by six zero bytes
  // gives "0000000000000201", printed as "201"; an id of zeros only gives "0".
  for (auto it = id.rbegin(); it != id.rend(); ++it) {
    std::snprintf(digits, sizeof digits, "%02X", *it);
    out += digits;
  }
  const auto first = out.find_first_not_of('0');
  return first == std::string::npos ? "0" : out.substr(first);
}

Result<MinisignPublicKey> parse_minisign_public_key(std::string_view text) {
  auto lines = lines_of(text);
  // With the optional comment gone exactly one line must be left, so a bare key line and a whole
  // key file end up in the same form.
  if (!lines.empty() && lines.front().starts_with(untrusted_prefix))
    lines.erase(lines.begin());
  if (lines.size() != 1)
    return fail("the public key is not a minisign public key");
  // The 42 bytes are the two algorithm letters, the key id from offset 2 and the Ed25519 key from
  // offset 10.
  auto bytes = decode_exact(trim(lines.front()), 2 + 8 + 32);
  if (!bytes)
    return fail("the public key is not a minisign public key");
  if ((*bytes)[0] != 'E' || (*bytes)[1] != 'd')
    return fail("the public key uses an unsupported algorithm");
  MinisignPublicKey key;
  copy_into(key.key_id, bytes->data() + 2);
  copy_into(key.key, bytes->data() + 10);
  return key;
}

Result<MinisignSignature> parse_minisign_signature(std::string_view text) {
  auto lines = lines_of(text);
  // The lines are addressed by position below, so the count has to be exact; an extra line between
  // them makes the file invalid.
  if (lines.size() != 4 || !lines[0].starts_with(untrusted_prefix))
    return fail("the signature is not a minisign signature file");
  auto signature = decode_exact(trim(lines[1]), 2 + 8 + 64);
  if (!signature)
    return fail("the signature line of the signature file is malformed");
  MinisignSignature out;
  // The case of the second letter decides what was signed, and with it how update and finish treat
  // the contents.
  if ((*signature)[0] == 'E' && (*signature)[1] == 'd')
    out.prehashed = false;
  else if ((*signature)[0] == 'E' && (*signature)[1] == 'D')
    out.prehashed = true;
  else
    return fail("the signature uses an unsupported algorithm");
  copy_into(out.key_id, signature->data() + 2);
  copy_into(out.signature, signature->data() + 10);
  if (!lines[2].starts_with(trusted_prefix))
    return fail("the signature file has no trusted comment");
  // Not trimmed, unlike the Base64 lines: the global signature covers the comment, so dropping a
  // space would make it fail.
  out.trusted_comment = lines[2].substr(trusted_prefix.size());
  auto global = decode_exact(trim(lines[3]), 64);
  if (!global)
    return fail("the global signature of the signature file is malformed");
  copy_into(out.global_signature, global->data());
  return out;
}

// Kept out of the header, so code that uses the verifier does not need sodium.h. Only one of hash
// and contents is filled, depending on signature.prehashed.
struct MinisignVerifier::State {
  MinisignPublicKey key;
  MinisignSignature signature;
  crypto_generichash_state hash{};
  std::vector<std::uint8_t> contents; // legacy signatures sign the whole file
};

MinisignVerifier::MinisignVerifier(std::unique_ptr<State> state) : state_(std::move(state)) {}
// Defined here, where State is complete, because unique_ptr needs the full type to delete it. A
// verifier that was moved from has no state and must not be updated or finished.
MinisignVerifier::MinisignVerifier(MinisignVerifier &&) noexcept = default;
MinisignVerifier &MinisignVerifier::operator=(MinisignVerifier &&) noexcept = default;
MinisignVerifier::~MinisignVerifier() = default;

Result<MinisignVerifier> MinisignVerifier::create(const MinisignPublicKey &key,
                                                  const MinisignSignature &signature) {
  ensure_sodium();
  // The id is only a label, so a match proves nothing; comparing it first gives an error that
  // names both keys instead of a bare mismatch.
  if (key.key_id != signature.key_id)
    return fail("the file was signed with key " + format_key_id(signature.key_id) +
                ", not with the trusted key " + format_key_id(key.key_id));
  // Rebuilds the signed message: the 64 signature bytes followed directly by the comment. A
  // 10-character comment gives 74 bytes.
  std::vector<std::uint8_t> global_message(signature.signature.begin(), signature.signature.end());
  global_message.insert(global_message.end(), signature.trusted_comment.begin(),
                        signature.trusted_comment.end());
  if (crypto_sign_verify_detached(signature.global_signature.data(), global_message.data(),
                                  global_message.size(), key.key.data()) != 0)
    return fail("the trusted comment of the signature does not verify");
  auto state = std::make_unique<State>();
  // Both are copied, so the arguments need not outlive the verifier.
  state->key = key;
  state->signature = signature;
  if (signature.prehashed)
    crypto_generichash_init(&state->hash, nullptr, 0, crypto_generichash_BYTES_MAX);
  return MinisignVerifier(std::move(state));
}

// Prehashed contents take constant memory, while legacy ones are collected whole, so memory then
// grows with the file.
void MinisignVerifier::update(std::span<const std::uint8_t> bytes) {
  if (state_->signature.prehashed)
    crypto_generichash_update(&state_->hash, bytes.data(), bytes.size());
  else
    state_->contents.insert(state_->contents.end(), bytes.begin(), bytes.end());
}

void MinisignVerifier::update(std::string_view bytes) {
  update(std::span(reinterpret_cast<const std::uint8_t *>(bytes.data()), bytes.size()));
}

// Call it once, after the last update, because it closes the running hash. Contents cut short or
// fed out of order fail here like altered ones.
Status MinisignVerifier::finish() {
  const auto &signature = state_->signature;
  int verdict;
  if (signature.prehashed) {
    std::array<std::uint8_t, crypto_generichash_BYTES_MAX> digest{};
    crypto_generichash_final(&state_->hash, digest.data(), digest.size());
    verdict = crypto_sign_verify_detached(signature.signature.data(), digest.data(), digest.size(),
                                          state_->key.key.data());
  } else {
    verdict = crypto_sign_verify_detached(signature.signature.data(), state_->contents.data(),
                                          state_->contents.size(), state_->key.key.data());
  }
  if (verdict != 0)
    return fail("the file does not match its signature");
  return Done{};
}

Status verify_minisign(const MinisignPublicKey &key, const MinisignSignature &signature,
                       std::string_view contents) {
  auto verifier = MinisignVerifier::create(key, signature);
  if (!verifier)
    return fail(verifier.error());
  // The verdict of create has already been checked here, so contents are hashed or copied only
  // when the key and the comment fit.
  verifier->update(contents);
  return verifier->finish();
}

} // namespace tarmelo::services

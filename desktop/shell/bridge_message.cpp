/*
 * Covers the text exchanged between page and program: the launch key, incoming messages, replies,
 * channel ids and callback scripts. Parsing checks only the shape of a message and hands back its
 * key, which the caller has to compare through the launch key's own check. Malformed input gives
 * an empty result, not an exception.
 */
#include "shell/bridge_message.h"

#include <cerrno>
#include <charconv>
#include <sys/random.h>

namespace tarmelo::shell {

Result<LaunchKey> LaunchKey::generate() {
  std::array<std::uint8_t, 16> bytes{};
  std::size_t filled = 0;
  while (filled < bytes.size()) {
    // The call may deliver fewer bytes than requested or be interrupted by a signal, so the loop
    // continues from what is already filled.
    auto got = getrandom(bytes.data() + filled, bytes.size() - filled, 0);
    if (got < 0) {
      if (errno == EINTR)
        continue;
      return fail("the system gave no random bytes for the bridge key");
    }
    filled += static_cast<std::size_t>(got);
  }
  return LaunchKey(bytes);
}

std::string LaunchKey::hex() const {
  static constexpr char digits[] = "0123456789abcdef";
  std::string out;
  for (auto b : bytes_) {
    out += digits[b >> 4];
    out += digits[b & 0xF];
  }
  return out;
}

bool LaunchKey::matches(std::string_view hex_text) const {
  auto expected = hex();
  if (hex_text.size() != expected.size())
    return false;
  // Differences are gathered over the whole text before the verdict, so the running time does not
  // reveal where the first mismatch is. Upper-case digits do not match.
  unsigned char diff = 0;
  for (std::size_t i = 0; i < expected.size(); ++i)
    diff |= static_cast<unsigned char>(expected[i] ^ hex_text[i]);
  return diff == 0;
}

std::optional<BridgeMessage> parse_bridge_message(std::string_view text) {
  // With exceptions turned off, a syntax error yields a discarded value, which the object test
  // below rejects.
  auto json = nlohmann::json::parse(text, nullptr, false);
  if (!json.is_object())
    return std::nullopt;
  auto key = json.find("key");
  auto cmd = json.find("cmd");
  if (key == json.end() || !key->is_string() || cmd == json.end() || !cmd->is_string())
    return std::nullopt;
  BridgeMessage message{key->get<std::string>(), cmd->get<std::string>()};
  // Missing or null arguments leave the message's default in place; another non-object value
  // rejects the whole message.
  if (auto args = json.find("args"); args != json.end() && !args->is_null()) {
    if (!args->is_object())
      return std::nullopt;
    message.args = *args;
  }
  return message;
}

std::string encode_reply(bool ok, const nlohmann::json &payload) {
  nlohmann::json reply{{"ok", ok}, {ok ? "value" : "error", payload}};
  // Invalid UTF-8 in the payload is replaced, since the default handler would throw.
  return reply.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::optional<std::uint32_t> channel_id(const nlohmann::json &value) {
  if (!value.is_string())
    return std::nullopt;
  const auto &text = value.get_ref<const std::string &>();
  if (!text.starts_with(channel_prefix))
    return std::nullopt;
  std::uint32_t id = 0;
  auto digits = std::string_view(text).substr(channel_prefix.size());
  // The whole suffix must be a decimal number that fits 32 bits: "12x" stops early, "-1" has no
  // valid digits, and 4294967296 is out of range.
  auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), id);
  if (ec != std::errc{} || end != digits.data() + digits.size() || digits.empty())
    return std::nullopt;
  return id;
}

// The leading && test makes the script do nothing in a document that lacks the bridge object.
std::string callback_script(std::uint32_t handler, const nlohmann::json &data) {
  // ASCII-only JSON is a valid script literal.
  return "window.__SHELL_INTERNALS__&&window.__SHELL_INTERNALS__.runCallback(" +
         std::to_string(handler) + "," +
         data.dump(-1, ' ', true, nlohmann::json::error_handler_t::replace) + ")";
}

} // namespace tarmelo::shell

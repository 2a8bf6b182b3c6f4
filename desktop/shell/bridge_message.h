#pragma once

// What travels between the page's bridge script and the shell.

#include "shell/result.h"

#include <array>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace tarmelo::shell {

// The per-launch key every page request carries: 16 bytes from the system's generator.
class LaunchKey {
public:
  // Fails when the system cannot give random bytes.
  static Result<LaunchKey> generate();
  explicit LaunchKey(const std::array<std::uint8_t, 16> &bytes) : bytes_(bytes) {}

  std::string hex() const;
  // Compares in constant time.
  bool matches(std::string_view hex_text) const;

private:
  std::array<std::uint8_t, 16> bytes_;
};

struct BridgeMessage {
  std::string key;
  std::string command;
  nlohmann::json args = nlohmann::json::object();
};

// Reads {"key": "...", "cmd": "...", "args": {...}}; nullopt for anything else.
std::optional<BridgeMessage> parse_bridge_message(std::string_view text);

// The text the bridge script turns back into a resolved or rejected promise.
std::string encode_reply(bool ok, const nlohmann::json &payload);

// Prefix of a channel as the page serialises it: "__CHANNEL__:<id>".
inline constexpr std::string_view channel_prefix = "__CHANNEL__:";
std::optional<std::uint32_t> channel_id(const nlohmann::json &value);

// A script that calls the page callback `handler` with `data`.
std::string callback_script(std::uint32_t handler, const nlohmann::json &data);

} // namespace tarmelo::shell

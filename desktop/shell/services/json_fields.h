#pragma once

#include <nlohmann/json.hpp>

#include <string>

namespace tarmelo::services {

// The text under key, or fallback where it is missing or not text.
inline std::string text_field(const nlohmann::json &object, const char *key,
                              std::string fallback = {}) {
  auto it = object.find(key);
  return it != object.end() && it->is_string() ? it->get<std::string>() : fallback;
}

} // namespace tarmelo::services

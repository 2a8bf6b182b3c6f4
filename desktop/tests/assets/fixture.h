#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string_view>
#include <vector>

// The bytes of a file of the fixture front end, by URL path.
inline std::vector<std::uint8_t> fixture_bytes(std::string_view url_path) {
  std::ifstream in(std::filesystem::path(FIXTURE_WEB_DIR) / url_path.substr(1), std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

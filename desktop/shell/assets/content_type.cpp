/*
 * Chooses a MIME type by looking up the lowercased extension in a fixed table and, when that finds
 * nothing, by inspecting the start of the content. The returned views refer to string literals, so
 * they outlive both arguments.
 */
#include "shell/assets/content_type.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>
#include <utility>

namespace tarmelo::assets {
namespace {

constexpr std::array<std::pair<std::string_view, std::string_view>, 30> by_extension{{
    {"html", "text/html"},        {"htm", "text/html"},
    {"js", "text/javascript"},    {"mjs", "text/javascript"},
    {"css", "text/css"},          {"json", "application/json"},
    {"map", "application/json"},  {"webmanifest", "application/manifest+json"},
    {"wasm", "application/wasm"}, {"svg", "image/svg+xml"},
    {"png", "image/png"},         {"jpg", "image/jpeg"},
    {"jpeg", "image/jpeg"},       {"gif", "image/gif"},
    {"webp", "image/webp"},       {"avif", "image/avif"},
    {"ico", "image/x-icon"},      {"woff", "font/woff"},
    {"woff2", "font/woff2"},      {"ttf", "font/ttf"},
    {"otf", "font/otf"},          {"txt", "text/plain"},
    {"xml", "application/xml"},   {"pdf", "application/pdf"},
    {"mp3", "audio/mpeg"},        {"ogg", "audio/ogg"},
    {"wav", "audio/wav"},         {"mp4", "video/mp4"},
    {"webm", "video/webm"},       {"zip", "application/zip"},
}};

std::string lower(std::string_view text) {
  std::string out(text);
  // The unsigned char parameter matters: a negative char passed to tolower is undefined behaviour.
  std::ranges::transform(out, out.begin(),
                         [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

// Searches only the last path segment, so the dot in "/v1.2/readme" is not taken for an extension,
// while "/a.tar.gz" gives "gz". Without a slash, rfind returns npos and adding 1 wraps to 0, which
// keeps the whole path.
std::string_view extension_of(std::string_view path) {
  const std::string_view name = path.substr(path.rfind('/') + 1);
  const auto dot = name.rfind('.');
  return dot == std::string_view::npos ? std::string_view{} : name.substr(dot + 1);
}

std::string_view sniffed(std::span<const std::uint8_t> content) {
  const std::string_view text(reinterpret_cast<const char *>(content.data()), content.size());
  // Lowering the first 256 bytes makes the markup tests below ignore case.
  const std::string head = lower(text.substr(0, 256));
  const auto start = head.find_first_not_of(" \t\r\n");
  if (start != std::string::npos) {
    const std::string_view first = std::string_view(head).substr(start);
    if (first.starts_with("<!doctype html") || first.starts_with("<html")) {
      return "text/html";
    }
    if (first.starts_with("<svg")) {
      return "image/svg+xml";
    }
  }
  // Control characters other than tab, line feed, carriage return and form feed mark the content
  // as binary. Bytes from 0x80 up do not, so UTF-8 text stays text/plain, as does empty content.
  const bool binary = std::ranges::any_of(text.substr(0, 1024), [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 && byte != '\t' && byte != '\n' && byte != '\r' && byte != '\f';
  });
  return binary ? "application/octet-stream" : "text/plain";
}

} // namespace

std::string_view content_type_for(std::string_view path, std::span<const std::uint8_t> content) {
  const std::string extension = lower(extension_of(path));
  const auto known = std::ranges::find(by_extension, std::string_view(extension),
                                       &std::pair<std::string_view, std::string_view>::first);
  return known != by_extension.end() ? known->second : sniffed(content);
}

} // namespace tarmelo::assets

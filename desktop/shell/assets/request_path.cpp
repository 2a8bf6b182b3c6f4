/*
 * Maps a request path to an embedded file by trimming and decoding it, expanding it into candidate
 * table paths and returning the first one the table holds.
 */
#include "shell/assets/request_path.h"

#include <glib.h>

#include <memory>
#include <optional>

namespace tarmelo::assets {
namespace {

std::optional<int> hex_value(char c) {
  if (c >= '0' && c <= '9') {
    return c - '0';
  }
  if (c >= 'a' && c <= 'f') {
    return c - 'a' + 10;
  }
  if (c >= 'A' && c <= 'F') {
    return c - 'A' + 10;
  }
  return std::nullopt;
}

std::string percent_decode(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    // A percent sign with fewer than two characters after it is copied unchanged. "%2F" becomes 2
    // * 16 + 15 = 47, a slash.
    if (text[i] == '%' && i + 2 < text.size()) {
      const auto high = hex_value(text[i + 1]);
      const auto low = hex_value(text[i + 2]);
      if (high && low) {
        out.push_back(static_cast<char>(*high * 16 + *low));
        // Decoded output is not scanned again, so "%2541" yields "%41", not "A".
        i += 2;
        continue;
      }
    }
    out.push_back(text[i]);
  }
  return out;
}

struct GFreeDeleter {
  void operator()(gchar *text) const { g_free(text); }
};

std::string valid_utf8(const std::string &bytes) {
  const std::unique_ptr<gchar, GFreeDeleter> valid{
      g_utf8_make_valid(bytes.data(), static_cast<gssize>(bytes.size()))};
  return valid.get();
}

} // namespace

std::string decode_request_path(std::string_view raw_path) {
  // Trimming comes before decoding, so an encoded slash at the end survives.
  if (raw_path.ends_with('/')) {
    raw_path.remove_suffix(1);
  }
  return valid_utf8(percent_decode(raw_path));
}

// "/docs" yields "/docs", "/docs.html", "/docs/index.html" and "/index.html". The request "/"
// arrives here empty after trimming and starts from "/index.html".
std::array<std::string, 4> lookup_candidates(std::string_view decoded_path) {
  if (decoded_path.empty()) {
    decoded_path = "index.html";
  } else if (decoded_path.starts_with('/')) {
    decoded_path.remove_prefix(1);
  }
  const std::string path = "/" + std::string(decoded_path);
  return {path, path + ".html", path + "/index.html", "/index.html"};
}

const EmbeddedFile *resolve_request(const EmbeddedFileTable &table, std::string_view raw_path) {
  for (const std::string &candidate : lookup_candidates(decode_request_path(raw_path))) {
    if (const EmbeddedFile *file = table.find(candidate)) {
      return file;
    }
  }
  return nullptr;
}

} // namespace tarmelo::assets

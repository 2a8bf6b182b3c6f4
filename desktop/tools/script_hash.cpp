#include "tools/script_hash.h"

#include <sodium.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>

namespace tarmelo::tools {

bool is_hashed_script(std::string_view path) {
  return path == "/sw.js" ||
         (path.starts_with("/assets/") && (path.ends_with(".js") || path.ends_with(".mjs")));
}

namespace {

// Where the needle starts in the text at or after from, ignoring ASCII case; npos when absent.
std::size_t find_folded(std::string_view text, std::string_view needle, std::size_t from) {
  auto folded_equal = [](char a, char b) {
    return std::tolower(static_cast<unsigned char>(a)) ==
           std::tolower(static_cast<unsigned char>(b));
  };
  if (from > text.size())
    return std::string_view::npos;
  auto found = std::search(text.begin() + static_cast<std::ptrdiff_t>(from), text.end(),
                           needle.begin(), needle.end(), folded_equal);
  return found == text.end() ? std::string_view::npos
                             : static_cast<std::size_t>(found - text.begin());
}

bool is_space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'; }

// Whether an attribute of this name is in the start tag's text (between "<script" and ">").
bool has_attribute(std::string_view tag, std::string_view name) {
  for (auto at = find_folded(tag, name, 0); at != std::string_view::npos;
       at = find_folded(tag, name, at + 1)) {
    const bool starts = at > 0 && is_space(tag[at - 1]);
    const auto after = at + name.size();
    const bool ends =
        after == tag.size() || is_space(tag[after]) || tag[after] == '=' || tag[after] == '/';
    if (starts && ends)
      return true;
  }
  return false;
}

} // namespace

bool is_page(std::string_view path) { return path.ends_with(".html"); }

std::vector<std::string_view> inline_scripts(std::string_view html) {
  std::vector<std::string_view> scripts;
  for (auto open = find_folded(html, "<script", 0); open != std::string_view::npos;
       open = find_folded(html, "<script", open + 1)) {
    const auto name_end = open + 7;
    if (name_end < html.size() && !is_space(html[name_end]) && html[name_end] != '>')
      continue; // another element, as <scripts>
    const auto tag_end = html.find('>', name_end);
    if (tag_end == std::string_view::npos)
      break;
    const auto close = find_folded(html, "</script", tag_end + 1);
    if (close == std::string_view::npos)
      break;
    if (!has_attribute(html.substr(name_end, tag_end - name_end), "src"))
      scripts.push_back(html.substr(tag_end + 1, close - tag_end - 1));
    open = close;
  }
  return scripts;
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

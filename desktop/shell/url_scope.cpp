/*
 * Decides whether a URL may be reached by rewriting it, and the patterns, into one canonical
 * spelling and then glob-matching whole strings. UrlScope::allows() passes the address through
 * normalise(), which parses it with libcurl and rebuilds it from its parts, then tests it against
 * the deny and allow lists with glob_matches(). An address that cannot be normalised is refused
 * before a pattern is looked at.
 */
#include "shell/url_scope.h"

#include <algorithm>
#include <curl/curl.h>
#include <memory>
#include <optional>

namespace tarmelo::shell {
namespace {

struct UrlDeleter {
  void operator()(CURLU *u) const { curl_url_cleanup(u); }
};
struct CurlStringDeleter {
  void operator()(char *s) const { curl_free(s); }
};
using CurlString = std::unique_ptr<char, CurlStringDeleter>;

std::optional<std::string> part(CURLU *url, CURLUPart which) {
  char *raw = nullptr;
  if (curl_url_get(url, which, &raw, 0) != CURLUE_OK)
    return std::nullopt;
  CurlString owned(raw);
  return std::string(owned.get());
}

std::string lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

std::optional<std::string> normalise(std::string_view text) {
  std::unique_ptr<CURLU, UrlDeleter> url(curl_url());
  if (!url)
    return std::nullopt;
  std::string input(text);
  // c_str() would end at an embedded NUL, so libcurl would judge a shorter text than the caller
  // passed.
  if (input.find('\0') != std::string::npos ||
      curl_url_set(url.get(), CURLUPART_URL, input.c_str(), 0) != CURLUE_OK)
    return std::nullopt;
  auto scheme = part(url.get(), CURLUPART_SCHEME);
  auto host = part(url.get(), CURLUPART_HOST);
  if (!scheme || !host || part(url.get(), CURLUPART_USER) || part(url.get(), CURLUPART_PASSWORD))
    return std::nullopt;
  *scheme = lower(*scheme);
  if (*scheme != "http" && *scheme != "https")
    return std::nullopt;
  std::string out = *scheme + "://" + lower(*host);
  if (auto port = part(url.get(), CURLUPART_PORT))
    out += ":" + *port;
  out += part(url.get(), CURLUPART_PATH).value_or("/");
  if (auto query = part(url.get(), CURLUPART_QUERY))
    out += "?" + *query;
  return out;
}

} // namespace

bool glob_matches(std::string_view pattern, std::string_view text) {
  // Iterative matcher with one back-tracking point: linear in practice, no recursion.
  std::size_t p = 0, t = 0, star = std::string_view::npos, mark = 0;
  while (t < text.size()) {
    if (p < pattern.size() && pattern[p] == '*') {
      star = p++;
      mark = t;
    } else if (p < pattern.size() && pattern[p] == text[t]) {
      ++p;
      ++t;
    } else if (star != std::string_view::npos) {
      // Lets the last star swallow one more character and retries. Pattern a*c on abcc first
      // matches c at index 2, runs out of pattern, then returns here and matches the c at index 3.
      p = star + 1;
      t = ++mark;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*')
    ++p;
  return p == pattern.size();
}

bool UrlScope::allows(std::string_view url) const {
  auto normal = normalise(url);
  if (!normal)
    return false;
  auto hit = [&](const std::string &pattern) {
    // A pattern that does not parse as an http(s) URL is matched as written.
    auto normal_pattern = normalise(pattern);
    return glob_matches(normal_pattern ? *normal_pattern : pattern, *normal);
  };
  // An empty allow list refuses every address, since any_of over nothing is false.
  return std::none_of(deny.begin(), deny.end(), hit) &&
         std::any_of(allow.begin(), allow.end(), hit);
}

} // namespace tarmelo::shell

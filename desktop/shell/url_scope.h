#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tarmelo::shell {

// The addresses a command may reach, as glob patterns over whole URLs ("*" matches any run of
// characters): "https://api.example.com/*". Deny entries win over allow entries.
struct UrlScope {
  std::vector<std::string> allow;
  std::vector<std::string> deny;

  // True when `url` is an absolute http(s) address without user information that matches an
  // allow pattern and no deny pattern. The address is normalised first (scheme and host in lower
  // case, default port dropped) so a spelling variant cannot slip past a pattern.
  bool allows(std::string_view url) const;
};

// Glob match of a whole text; exposed for tests.
bool glob_matches(std::string_view pattern, std::string_view text);

} // namespace tarmelo::shell

// Any program argument either is refused or parses to an address that starts with its lower-case
// scheme; only "tarmelo" addresses become the start-up link.

#include "shell/startup_link.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

bool is_lower_scheme(const std::string &scheme) {
  return !scheme.empty() &&
         std::ranges::none_of(scheme, [](char c) { return c >= 'A' && c <= 'Z'; });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  using namespace tarmelo::shell;
  const std::string argument(reinterpret_cast<const char *>(data), size);

  if (const auto url = parse_absolute_url(argument)) {
    if (!is_lower_scheme(url->scheme) || !url->href.starts_with(url->scheme + ":")) {
      std::abort();
    }
  }
  const auto link = startup_link_from_arguments({"tarmelo", argument}, {"tarmelo"});
  if (link && !link->starts_with("tarmelo:")) {
    std::abort();
  }
  if (startup_link_from_arguments({"tarmelo", argument, argument}, {"tarmelo"})) {
    std::abort();
  }
  return 0;
}

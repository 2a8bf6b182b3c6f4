#pragma once

// Reading the deep-link address the process was started with.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tarmelo::shell {

struct ParsedUrl {
  std::string scheme; // lower case, as parsing writes it
  std::string href;   // the serialised address
};

// Parses `input` as an absolute URL by the URL standard's basic parser, without a base. Only
// non-special schemes are parsed to the end (deep-link schemes are never http, file, ...);
// addresses of the special schemes and anything that fails to parse give nullopt.
std::optional<ParsedUrl> parse_absolute_url(std::string_view input);

// The start-up link: exactly one argument after the program path, parsed as an absolute URL
// whose scheme is one of `schemes` (compared byte for byte). Anything else gives nullopt.
std::optional<std::string> startup_link_from_arguments(const std::vector<std::string> &arguments,
                                                       const std::vector<std::string> &schemes);

} // namespace tarmelo::shell

/*
 * Splits an absolute address into scheme, host, port and path by searching for separators, and
 * builds origins from the parts. Scheme and host are lowered, so origins can be compared as plain
 * strings.
 */
#include "shell/address.h"

#include <algorithm>
#include <cctype>

namespace tarmelo::shell {
namespace {

std::string lower(std::string_view text) {
  std::string out(text);
  // The unsigned char parameter matters: std::tolower is undefined for negative char values.
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

bool is_scheme(std::string_view text) {
  return !text.empty() && std::isalpha(static_cast<unsigned char>(text.front())) &&
         std::all_of(text.begin(), text.end(), [](unsigned char c) {
           return std::isalnum(c) || c == '+' || c == '-' || c == '.';
         });
}

} // namespace

std::string AddressParts::origin() const {
  return scheme + "://" + host + (port.empty() ? "" : ":" + port);
}

std::optional<AddressParts> address_parts(std::string_view address) {
  auto scheme_end = address.find("://");
  if (scheme_end == std::string_view::npos || !is_scheme(address.substr(0, scheme_end)))
    return std::nullopt;
  AddressParts parts;
  parts.scheme = lower(address.substr(0, scheme_end));
  auto rest = address.substr(scheme_end + 3);
  auto authority = rest.substr(0, rest.find_first_of("/?#"));
  rest.remove_prefix(authority.size());
  // Searching from the right drops everything up to the last "@", so "a@b@host" gives "host".
  if (auto at = authority.rfind('@'); at != std::string_view::npos)
    authority.remove_prefix(at + 1);
  // A bracketed IPv6 host keeps its colons; the port follows the closing bracket.
  auto host_end = authority.starts_with('[') ? authority.find(']') : std::string_view::npos;
  // For "[::1]:8080" the bracket closes at 4 and the search from there finds the colon at 5,
  // giving host "[::1]" and port "8080".
  auto colon = authority.find(':', host_end == std::string_view::npos ? 0 : host_end);
  parts.host = lower(authority.substr(0, colon));
  if (colon != std::string_view::npos)
    parts.port = std::string(authority.substr(colon + 1));
  parts.path = std::string(rest.substr(0, rest.find_first_of("?#")));
  return parts;
}

std::string origin_of(std::string_view address) {
  auto parts = address_parts(address);
  return parts && !parts->host.empty() ? parts->origin() : std::string();
}

} // namespace tarmelo::shell

#pragma once

// The parts of an absolute address that the shell compares, read as written: nothing is decoded
// and nothing is refused, so an address whose escapes are malformed (as "/%ZZ" or "?q=100%")
// still has an origin and a path. The web view hands the shell addresses it has already parsed
// and normalised; these are only split.

#include <optional>
#include <string>
#include <string_view>

namespace tarmelo::shell {

struct AddressParts {
  std::string scheme; // lower case
  std::string host;   // lower case, without user information or port
  std::string port;   // as written; empty when there is none
  std::string path;   // up to "?" or "#", as written

  // "scheme://host" or "scheme://host:port".
  std::string origin() const;
};

// nullopt when the address has no "scheme://" authority (as "about:blank" or "data:...").
std::optional<AddressParts> address_parts(std::string_view address);

// The origin of an address, or "" when it has none.
std::string origin_of(std::string_view address);

} // namespace tarmelo::shell

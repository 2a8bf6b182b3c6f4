/*
 * Decides from the text alone whether an address may be opened: a pattern admits the scheme, then
 * the query fields of a mail address are searched for attachment names.
 */
#include "shell/services/open_rule.h"

#include <algorithm>
#include <cctype>
#include <regex>
#include <string>

namespace tarmelo::services {
namespace {

// Decodes first, then lowers and trims, so "%41ttach" and "attach%20" both come out as "attach"
// for the comparison.
std::string decoded_lower(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 2 < text.size() &&
        std::isxdigit(static_cast<unsigned char>(text[i + 1])) &&
        std::isxdigit(static_cast<unsigned char>(text[i + 2]))) {
      // Both digits were checked above, so stoi cannot throw.
      out += static_cast<char>(std::stoi(std::string(text.substr(i + 1, 2)), nullptr, 16));
      i += 2;
    } else {
      out += text[i];
    }
  }
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  out.erase(0, out.find_first_not_of(" \t"));
  out.erase(out.find_last_not_of(" \t") + 1);
  return out;
}

// Some mail programs attach the local file an "attach" or "attachment" field names, so a page
// could have one sent away.
bool names_an_attachment(std::string_view mail_address) {
  auto query = mail_address.find('?');
  while (query != std::string_view::npos) {
    auto field = mail_address.substr(query + 1);
    auto next = field.find('&');
    field = field.substr(0, next);
    auto name = decoded_lower(field.substr(0, field.find('=')));
    if (name == "attach" || name == "attachment")
      return true;
    // next counts from the start of the field, so in "mailto:a@b?cc=c&attach=x" the "?" at 10 and
    // next = 4 give 15, the "&" before the second field.
    query = next == std::string_view::npos ? next : query + 1 + next;
  }
  return false;
}

} // namespace

Status check_open_rule(std::string_view address) {
  static const std::regex rule(R"(^((mailto:\w+)|(tel:\w+)|(https?://\w+)).+)");
  if (!std::regex_search(address.begin(), address.end(), rule))
    return fail("only mailto:, tel:, http:// and https:// addresses can be opened");
  if (address.starts_with("mailto:") && names_an_attachment(address))
    return fail("a mail address may not name attachments");
  return Done{};
}

} // namespace tarmelo::services

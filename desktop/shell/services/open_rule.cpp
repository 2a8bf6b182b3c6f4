#include "shell/services/open_rule.h"

#include <regex>
#include <string>

namespace tarmelo::services {

bool open_rule_allows(std::string_view address) {
  static const std::regex rule(R"(^((mailto:\w+)|(tel:\w+)|(https?://\w+)).+)");
  return std::regex_search(address.begin(), address.end(), rule);
}

} // namespace tarmelo::services

#pragma once

#include <string_view>

namespace tarmelo::services {

// The only addresses the open service hands to the system: mailto:, tel:, http:// and https://
// followed by a word character and at least one more character.
bool open_rule_allows(std::string_view address);

} // namespace tarmelo::services

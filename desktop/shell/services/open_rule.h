#pragma once

#include "shell/result.h"

#include <string_view>

namespace tarmelo::services {

// The only addresses the open service hands to the system: mailto:, tel:, http:// and https://
// followed by a word character and at least one more character, and no mail address that names
// an attachment. Fails with the reason an address is refused.
Status check_open_rule(std::string_view address);

} // namespace tarmelo::services

#pragma once

#include "shell/invoke.h"

#include <string>
#include <vector>

namespace tarmelo::app {

// The program's one own command, `get_startup_deeplink`; any other name is left to the shell,
// which rejects it as not found.
bool invoke_handler(shell::InvokeRequest &request);

// The start-up link list: null, or the recorded links as texts, the same on every call.
nlohmann::json get_startup_deeplink(shell::AppHandle &app);

std::vector<std::string> startup_links_to_strings(std::vector<std::string> links);

} // namespace tarmelo::app

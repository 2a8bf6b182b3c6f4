#pragma once

// The page scripts of desktop/shell/scripts, compiled in at build time.

#include <string>
#include <string_view>
#include <vector>

namespace tarmelo::shell {

// The bridge, with the tokens __SHELL_BRIDGE_KEY__ and __SHELL_WINDOW_LABEL__ to fill in.
std::string_view bridge_script_template();

// Run as the body of an async function on the window's close request: the page's last work.
std::string_view close_request_script();

// The shell's own page scripts (notifications, drag regions, new-window links, dialogs),
// injected right after the bridge in this order.
std::vector<std::string> shell_page_scripts();

// The global script interface (__SHELL__), injected after the shell's own scripts.
std::vector<std::string> global_api_scripts();

} // namespace tarmelo::shell

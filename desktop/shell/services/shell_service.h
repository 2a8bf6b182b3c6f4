#pragma once

#include "shell/service.h"

#include <memory>

namespace tarmelo::services {

// "shell": `open` hands an address that passes the open rule to the system's default handler.
// Nothing is ever run through a command line, and no other program can be chosen.
std::unique_ptr<shell::Service> make_shell_service();

} // namespace tarmelo::services

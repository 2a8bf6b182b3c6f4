#pragma once

#include "shell/service.h"

#include <memory>

namespace tarmelo::services {

// Path text operations for the page (POSIX paths): basename, dirname, extname, is_absolute,
// join, normalize, resolve. Named system folders are not offered.
std::unique_ptr<shell::Service> make_path_service();

} // namespace tarmelo::services

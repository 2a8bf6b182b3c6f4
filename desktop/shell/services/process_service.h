#pragma once

#include "shell/service.h"

#include <filesystem>
#include <memory>
#include <optional>

namespace tarmelo::services {

struct ProcessOptions {
  // The program a restart starts; the running program's file when not given.
  std::optional<std::filesystem::path> program_path;
};

// "process": `exit` with a code, and `restart`, which starts the program again with the same
// arguments (from the program file as it is now, so a restart after an update runs the update)
// and then ends this process.
std::unique_ptr<shell::Service> make_process_service(ProcessOptions options = {});

} // namespace tarmelo::services

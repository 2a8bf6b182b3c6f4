#pragma once

#include "shell/service.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace tarmelo::services {

struct UpdaterOptions {
  // The file an update replaces; the running program's own file when not given.
  std::optional<std::filesystem::path> program_path;
  // The release manifest's key for this build; build_platform_key() when empty.
  std::string platform_key;
};

// "updater": checks the release manifest at the configured endpoint, downloads an offered
// release with progress on the page's channel, verifies its minisign signature against the
// configured key and installs it by replacing the program file.
std::unique_ptr<shell::Service> make_updater_service(UpdaterOptions options = {});

} // namespace tarmelo::services

#pragma once

// The program's compiled configuration, put together into the shell's ApplicationContext.

#include "shell/application_context.h"
#include "shell/result.h"

namespace tarmelo::app {

// Window, package metadata, service settings, embedded files, injected scripts and the command
// grants. Fails only when the build's version is not a semantic version.
Result<shell::ApplicationContext> build_application_context();

// The parts, for tests.
shell::ApplicationConfig application_config();
Result<shell::PackageMetadata> package_metadata();
nlohmann::json plugin_settings();
std::vector<shell::WindowGrant> command_grants();
shell::Icon default_window_icon();

inline constexpr const char *update_manifest_path =
    "/storage/v1/object/public/kb_releases/latest.json";

} // namespace tarmelo::app

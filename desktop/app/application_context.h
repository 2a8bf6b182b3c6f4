#pragma once

#include "shell/application_context.h"

namespace tarmelo::app {

// The compiled configuration: window, package metadata, service settings, embedded files,
// injected scripts and the command access table. Throws std::runtime_error only when the
// compiled version text is not a semantic version.
shell::ApplicationContext build_application_context();

// The parts, for tests.
shell::ApplicationConfig application_config();
shell::WindowSettings main_window_settings();
shell::PackageMetadata package_metadata();
nlohmann::json plugin_settings();
shell::CommandAccessTable command_access_table();
shell::Icon default_window_icon();

inline constexpr const char *update_manifest_path =
    "/storage/v1/object/public/kb_releases/latest.json";

} // namespace tarmelo::app

#pragma once

// Everything the program is configured with, compiled in and built once at start-up.

#include "shell/assets/embedded_file_table.h"
#include "shell/command_access.h"
#include "shell/package_metadata.h"

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace tarmelo::shell {

enum class TitleBarStyle { visible, overlay };

struct WindowSettings {
  std::string label;
  std::string title;
  std::string url = "index.html";
  double width = 800;
  double height = 600;
  std::optional<double> min_width;
  std::optional<double> min_height;
  std::optional<double> max_width;
  std::optional<double> max_height;
  bool center = false;
  TitleBarStyle title_bar_style = TitleBarStyle::visible;
  bool hidden_title = false;
  std::optional<std::pair<double, double>> traffic_light_position;
  bool create = true;
  bool drag_drop_enabled = true;
  bool resizable = true;
  bool maximizable = true;
  bool minimizable = true;
  bool closable = true;
  bool focus = true;
  bool visible = true;
  bool decorations = true;
  bool fullscreen = false;
  bool maximized = false;
  bool always_on_top = false;
  bool skip_taskbar = false;
  bool incognito = false;
  bool zoom_hotkeys_enabled = false;
};

struct ApplicationConfig {
  std::string product_name;
  std::string version;
  std::string identifier;
  std::vector<WindowSettings> windows;
  // The web dev server, from which development builds load the page instead of the embedded
  // files; every other build ignores it.
  std::string dev_url;
  bool development_build = false;
  std::string front_end_dist;
  bool global_script_interface = true;
  // Sent with the pages served from the embedded files (development builds load theirs from the
  // dev server, which sends none).
  std::optional<std::string> content_security_policy;
  std::vector<std::string> bundle_icons;
};

// An RGBA image, 8 bits per channel, rows from the top.
struct Icon {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  std::vector<std::uint8_t> rgba;
};

struct ApplicationContext {
  ApplicationConfig config;
  PackageMetadata package;
  nlohmann::json plugin_settings = nlohmann::json::object(); // service name -> its settings
  const assets::EmbeddedFileTable *embedded_files = nullptr;
  assets::ScriptHashList script_hashes;
  Icon window_icon;
  // Script texts run at document start in the top frame of every page, after the bridge.
  std::vector<std::string> injected_scripts;
  // What the pages may call; resolved into the command access table over the manifests of the
  // registered services when the application is built.
  std::vector<WindowGrant> command_grants;
  // Diagnostics for test builds: the page's console messages go to standard output.
  bool console_to_stdout = false;
};

} // namespace tarmelo::shell

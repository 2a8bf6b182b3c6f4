/*
 * Assembles the compiled settings into one ApplicationContext. build_application_context() checks
 * the version first, then fills the context from the smaller functions, and derives the content
 * policy from the embedded files and the backend address. The steps depend on each other: the
 * config must be in place before its policy is set, and the embedded file table before its script
 * hashes are read.
 */
#include "app/configuration.h"

#include "app/build_settings.h"
#include "shell/content_policy.h"
#include "shell/platform.h"
#include "shell/services/minisign.h"
#include "shell/shell_scripts.h"

#ifdef TARMELO_TEST_PAGE_SCRIPT_HEADER
#include TARMELO_TEST_PAGE_SCRIPT_HEADER
#endif

namespace tarmelo::app {
namespace {

shell::WindowSettings main_window_settings() {
  shell::WindowSettings w;
  w.label = "main";
  w.title = "Tarmelo";
  w.url = "index.html";
  w.width = 1280;
  w.height = 800;
  w.min_width = 800;
  w.min_height = 600;
  w.center = true;
  w.title_bar_style = shell::TitleBarStyle::overlay;
  w.hidden_title = true;
  w.traffic_light_position = {16, 24};
  return w;
}

} // namespace

shell::ApplicationConfig application_config() {
  shell::ApplicationConfig c;
  c.product_name = "Tarmelo";
  c.version = build_settings::version;
  c.identifier = "com.tarmelo.desktop";
  c.windows = {main_window_settings()};
  c.dev_url = build_settings::dev_url;
  c.development_build = build_settings::development_build;
  c.front_end_dist = "../dist";
  c.global_script_interface = true;
  c.bundle_icons = {"icons/32x32.png", "icons/128x128.png", "icons/128x128@2x.png",
                    "icons/icon.icns", "icons/icon.ico"};
  return c;
}

// The version text is the only input that can fail here; the remaining fields are fixed texts. The
// error quotes the rejected version so that the build setting can be found.
Result<shell::PackageMetadata> package_metadata() {
  auto version = shell::Semver::parse(build_settings::version);
  if (!version)
    return fail(std::string("the package version \"") + build_settings::version +
                "\" is not a semantic version");
  return shell::PackageMetadata{
      "Tarmelo", *version, "Tarmelo Team",
      "Project management with Kanban boards, team chat, and time tracking", "tarmelo"};
}

nlohmann::json plugin_settings() {
  // The key file is passed on as the base64 text of its whole content. With no key file, "pubkey"
  // is still present, as an empty string.
  std::string_view key_file = build_settings::update_public_key_file;
  return {
      {"deep-link", {{"desktop", {{"schemes", {"tarmelo"}}}}}},
      {"updater",
       {{"endpoints", {std::string(build_settings::backend_url) + update_manifest_path}},
        {"pubkey", key_file.empty() ? std::string() : services::encode_base64(key_file)},
        {"windows", {{"installMode", "passive"}}}}},
  };
}

// Failing on the package metadata before anything else means a bad version never yields a
// half-filled context.
Result<shell::ApplicationContext> build_application_context() {
  auto package = package_metadata();
  if (!package)
    return fail(package.error());
  shell::ApplicationContext context;
  context.config = application_config();
  context.package = std::move(*package);
  context.plugin_settings = plugin_settings();
  context.embedded_files = &assets::embedded_file_table();
  context.script_hashes = context.embedded_files->script_hashes;
  // Written after application_config() has been assigned, because that assignment replaces the
  // whole config and would drop a policy set earlier.
  context.config.content_security_policy =
      shell::content_security_policy(shell::app_origin, build_settings::backend_url,
                                     shell::embedded_script_hashes(*context.embedded_files));
  context.window_icon = default_window_icon();
  // emplace_back further down adds to this list, so the assignment has to come first or it would
  // discard the test script.
  if (context.config.global_script_interface)
    context.injected_scripts = shell::global_api_scripts();
  context.command_grants = command_grants();
#ifdef TARMELO_CONSOLE_TO_STDOUT
  context.console_to_stdout = true;
#endif
#ifdef TARMELO_TEST_PAGE_SCRIPT_HEADER
  // Window test builds only: a script that plays the person's clicks in the page.
  context.injected_scripts.emplace_back(test_page_script);
#endif
  return context;
}

} // namespace tarmelo::app

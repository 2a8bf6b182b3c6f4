#include "application_context.h"
#include "build_settings.h"

#include <gtest/gtest.h>

using namespace tarmelo;

TEST(Configuration, ApplicationAndPackageValues) {
  auto config = app::application_config();
  EXPECT_EQ(config.product_name, "Tarmelo");
  EXPECT_EQ(config.version, "1.0.8");
  EXPECT_EQ(config.identifier, "com.tarmelo.desktop");
  EXPECT_EQ(config.front_end_dist, "../dist");
  EXPECT_TRUE(config.global_script_interface);
  EXPECT_FALSE(config.content_security_policy);
  EXPECT_EQ(config.bundle_icons.size(), 5u);
  ASSERT_EQ(config.windows.size(), 1u);

  auto package = app::package_metadata();
  EXPECT_EQ(package.name, "Tarmelo");
  EXPECT_EQ(package.version, *shell::Semver::parse("1.0.8"));
  EXPECT_EQ(package.authors, "Tarmelo Team");
  EXPECT_EQ(package.description,
            "Project management with Kanban boards, team chat, and time tracking");
  EXPECT_EQ(package.package_name, "tarmelo");
}

TEST(Configuration, MainWindow) {
  auto w = app::main_window_settings();
  EXPECT_EQ(w.label, "main");
  EXPECT_EQ(w.title, "Tarmelo");
  EXPECT_EQ(w.url, "index.html");
  EXPECT_EQ(w.width, 1280);
  EXPECT_EQ(w.height, 800);
  EXPECT_EQ(w.min_width, 800);
  EXPECT_EQ(w.min_height, 600);
  EXPECT_TRUE(w.center);
  EXPECT_EQ(w.title_bar_style, shell::TitleBarStyle::overlay);
  EXPECT_TRUE(w.hidden_title);
  EXPECT_EQ(w.traffic_light_position, (std::pair<double, double>{16, 24}));
  EXPECT_TRUE(w.create && w.resizable && w.maximizable && w.minimizable && w.closable && w.focus &&
              w.visible && w.decorations);
  EXPECT_FALSE(w.fullscreen || w.maximized || w.always_on_top || w.skip_taskbar || w.incognito ||
               w.zoom_hotkeys_enabled);
  EXPECT_FALSE(w.max_width || w.max_height);
}

TEST(Configuration, PluginSettingsHaveExactlyDeepLinkAndUpdater) {
  auto settings = app::plugin_settings();
  nlohmann::json expected{{"deep-link", {{"desktop", {{"schemes", {"tarmelo"}}}}}},
                          {"updater",
                           {{"endpoints",
                             {std::string(app::build_settings::backend_url) +
                              "/storage/v1/object/public/kb_releases/latest.json"}},
                            {"pubkey", app::build_settings::update_public_key},
                            {"windows", {{"installMode", "passive"}}}}}};
  EXPECT_EQ(settings, expected);
}

TEST(Configuration, ContextCarriesFilesIconScriptsAndTable) {
  auto context = app::build_application_context();
  ASSERT_NE(context.embedded_files, nullptr);
  EXPECT_NE(context.embedded_files->find("/index.html"), nullptr);
  EXPECT_EQ(context.window_icon.width, 32u);
  EXPECT_EQ(context.window_icon.height, 32u);
  EXPECT_EQ(context.window_icon.rgba.size(), 4096u);
  EXPECT_EQ(context.window_icon.rgba[3], 0) << "the corners are curved";
  EXPECT_EQ(context.window_icon.rgba[(16 * 32 + 16) * 4 + 3], 255);
  ASSERT_EQ(context.injected_scripts.size(), 9u) << "the core interface and one per service";
  EXPECT_NE(context.injected_scripts[0].find("__SHELL__"), std::string::npos);
  EXPECT_EQ(context.access.allowed.size(), 124u);
  EXPECT_FALSE(context.console_to_stdout);
}

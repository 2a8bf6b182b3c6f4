#include "application_context.h"
#include "build_settings.h"
#include "invoke_handler.h"
#include "tests/shell/fake_platform.h"

#include "shell/application.h"
#include "shell/deep_link_service.h"
#include "shell/services/app_service.h"
#include "shell/services/window_service.h"

#include <gtest/gtest.h>

using namespace tarmelo;

namespace {

const shell::Caller main_local{"main", "tarmelo-app://localhost", true};

std::map<std::string, int> keys_per_service(const shell::CommandAccessTable &table) {
  std::map<std::string, int> counts;
  for (const auto &[key, grants] : table.allowed) {
    auto name = key.substr(7, key.find('|') - 7);
    ++counts[name];
  }
  return counts;
}

} // namespace

TEST(CommandAccessTable, Has124KeysGrantedToMainForLocalContent) {
  auto table = app::command_access_table();
  EXPECT_EQ(table.allowed.size(), 124u);
  EXPECT_TRUE(table.denied.empty());
  EXPECT_FALSE(table.global_scope);
  EXPECT_EQ(table.manifests.size(), 18u);
  std::map<std::string, int> expected{
      {"app", 7},   {"deep-link", 1}, {"dialog", 5},    {"event", 4},
      {"http", 5},  {"image", 5},     {"menu", 22},     {"notification", 16},
      {"path", 8},  {"process", 2},   {"resources", 1}, {"shell", 1},
      {"tray", 11}, {"updater", 4},   {"webview", 4},   {"window", 28}};
  EXPECT_EQ(keys_per_service(table), expected);

  int doubled = 0;
  for (const auto &[key, grants] : table.allowed) {
    for (const auto &grant : grants) {
      EXPECT_EQ(grant.windows, std::vector<std::string>{"main"}) << key;
      EXPECT_TRUE(grant.local) << key;
      EXPECT_TRUE(grant.webviews.empty()) << key;
    }
    if (grants.size() == 2) {
      ++doubled;
      EXPECT_EQ(grants[0], grants[1]) << key;
    }
  }
  EXPECT_EQ(doubled, 30);
}

TEST(CommandAccessTable, HttpCommandsCarryTheBackendScope) {
  auto table = app::command_access_table();
  const std::pair<const char *, int> scoped[] = {{"fetch", 1},
                                                 {"fetch_cancel", 2},
                                                 {"fetch_send", 3},
                                                 {"fetch_read_body", 4},
                                                 {"fetch_cancel_body", 5}};
  for (const auto &[command, id] : scoped)
    EXPECT_EQ(table.allowed.at(std::string("plugin:http|") + command).front().scope_id, id)
        << command;
  ASSERT_EQ(table.scopes.size(), 5u);
  for (const auto &[id, scope] : table.scopes)
    EXPECT_EQ(scope.allow,
              std::vector<std::string>{std::string(app::build_settings::backend_url) + "/*"});
  auto fetch = shell::check_command(table, "plugin:http|fetch", main_local);
  ASSERT_TRUE(fetch.scope);
  EXPECT_TRUE(
      fetch.scope->allows(std::string(app::build_settings::backend_url) + "/rest/v1/kb_tasks"));
  EXPECT_FALSE(fetch.scope->allows("https://elsewhere.example/rest/v1/kb_tasks"));
}

TEST(CommandAccessTable, GrantsAndRefusesWithTheExactTexts) {
  auto table = app::command_access_table();
  const char *granted[] = {"plugin:app|version",           "plugin:window|set_badge_count",
                           "plugin:window|start_dragging", "plugin:window|internal_toggle_maximize",
                           "plugin:updater|check",         "plugin:updater|download_and_install",
                           "plugin:process|restart",       "plugin:shell|open",
                           "plugin:notification|notify",   "plugin:event|listen",
                           "plugin:deep-link|get_current", "plugin:dialog|message"};
  for (const char *key : granted)
    EXPECT_TRUE(shell::check_command(table, key, main_local).allowed) << key;

  const char *refused[] = {"plugin:window|set_size",
                           "plugin:window|close",
                           "plugin:window|create",
                           "plugin:window|set_position",
                           "plugin:webview|create_webview",
                           "plugin:shell|execute",
                           "plugin:shell|spawn",
                           "plugin:log|log",
                           "plugin:app|app_hide",
                           "plugin:window|Title",
                           "plugin:nothing|at_all"};
  for (const char *key : refused)
    EXPECT_EQ(shell::check_command(table, key, main_local).error,
              std::string("Command ") + key + " not allowed by ACL");

  EXPECT_FALSE(
      shell::check_command(table, "plugin:app|version", {"other", "tarmelo-app://localhost", true})
          .allowed);
  EXPECT_FALSE(
      shell::check_command(table, "plugin:app|version", {"main", "https://evil.example", false})
          .allowed);
}

namespace {

// The program's real table and own command behind the shell, on a platform without a screen.
class ProgramCommands : public ::testing::Test {
protected:
  void SetUp() override {
    state.arguments = {"tarmelo", "tarmelo://auth/confirm?token_hash=x&type=magiclink"};
    shell::Builder builder(std::make_unique<fakes::FakePlatform>(state));
    builder.service(services::make_app_service())
        .service(services::make_window_service())
        .service(std::make_unique<shell::DeepLinkService>())
        .invoke_handler(app::invoke_handler);
    auto built = builder.build(app::build_application_context());
    ASSERT_TRUE(std::holds_alternative<std::unique_ptr<shell::Application>>(built));
    application = std::move(std::get<std::unique_ptr<shell::Application>>(built));
    application->open_windows();
    state.drain();
  }

  nlohmann::json send(const std::string &cmd, nlohmann::json args = nlohmann::json::object(),
                      std::string origin = "tarmelo-app://localhost") {
    nlohmann::json answer;
    nlohmann::json message{{"key", application->key().hex()}, {"cmd", cmd}, {"args", args}};
    state.configs[0].on_message(message.dump(), origin,
                                [&](std::string text) { answer = nlohmann::json::parse(text); });
    state.drain();
    return answer;
  }

  fakes::FakePlatformState state;
  std::unique_ptr<shell::Application> application;
};

nlohmann::json ok(nlohmann::json value) { return {{"ok", true}, {"value", std::move(value)}}; }
nlohmann::json refused(const std::string &text) { return {{"ok", false}, {"error", text}}; }

} // namespace

TEST_F(ProgramCommands, AnswerAsThePageExpects) {
  const std::vector<std::string> link{"tarmelo://auth/confirm?token_hash=x&type=magiclink"};
  EXPECT_EQ(send("get_startup_deeplink"), ok(link));
  EXPECT_EQ(send("get_startup_deeplink"), ok(link)) << "reading does not consume the list";
  EXPECT_EQ(send("get_startup_deeplink", {}, "https://evil.example"), ok(link))
      << "the own command needs no grant";
  EXPECT_EQ(send("GET_STARTUP_DEEPLINK"), refused("Command GET_STARTUP_DEEPLINK not found"));
  EXPECT_EQ(send("get_startup_deeplink "), refused("Command get_startup_deeplink  not found"));
  EXPECT_EQ(send("plugin:app|version"), ok("1.0.8"));
  EXPECT_EQ(send("plugin:app|identifier"), ok("com.tarmelo.desktop"));
  EXPECT_EQ(send("plugin:app|version", {}, "https://evil.example"),
            refused("Command plugin:app|version not allowed by ACL"));
  EXPECT_EQ(send("plugin:window|set_size", {{"label", "main"}}),
            refused("Command plugin:window|set_size not allowed by ACL"));

  EXPECT_EQ(send("plugin:window|set_badge_count", {{"label", "main"}, {"value", 5}}), ok(nullptr));
  EXPECT_EQ(state.windows[0]->badge, 5);
  EXPECT_EQ(send("plugin:window|set_badge_count", {{"label", "main"}}), ok(nullptr));
  EXPECT_FALSE(state.windows[0]->badge);
  EXPECT_EQ(send("plugin:window|start_dragging"), ok(nullptr));
  EXPECT_EQ(state.windows[0]->drags, 1);
  EXPECT_EQ(send("plugin:window|internal_toggle_maximize"), ok(nullptr));
  EXPECT_TRUE(state.windows[0]->maximized);
  EXPECT_EQ(send("plugin:window|inner_size"), ok({{"width", 1280}, {"height", 800}}));
}

TEST(StartupLinkCommand, AnswersNullWithoutALink) {
  fakes::FakePlatformState state;
  for (auto arguments : {std::vector<std::string>{"tarmelo"},
                         std::vector<std::string>{"tarmelo", "tarmelo://auth/confirm", "two"},
                         std::vector<std::string>{"tarmelo", "https://example.com/"},
                         std::vector<std::string>{"tarmelo", "word"}}) {
    state.arguments = arguments;
    shell::Builder builder(std::make_unique<fakes::FakePlatform>(state));
    builder.service(std::make_unique<shell::DeepLinkService>());
    auto built = builder.build(app::build_application_context());
    auto &application = std::get<std::unique_ptr<shell::Application>>(built);
    EXPECT_EQ(app::get_startup_deeplink(*application), nullptr) << arguments.back();
  }
}

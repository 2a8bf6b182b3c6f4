/*
 * Checks which commands the assembled program grants to its page and what it answers to them. The
 * Program fixture builds the application on a fake platform, opens its windows and keeps the
 * platform's state for inspection. Some tests query the access table directly through
 * check_command(), while others post JSON messages through send(), the route a page's call takes,
 * and compare the reply or the fake window's recorded state. The last test builds its own
 * applications to vary the command line.
 */
#include "app/build_settings.h"
#include "app/configuration.h"
#include "app/invoke_handler.h"
#include "app/services.h"
#include "shell/application.h"
#include "tests/shell/fake_platform.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace tarmelo;

namespace {

// The caller used for grants: the main window, showing a page from the app's own origin.
const shell::Caller main_local{"main", "tarmelo-app://localhost", true};

// Read from the package file at run time, so a version bump needs no change to the expected value
// here.
std::string repository_version() {
  std::ifstream in(ROOT_PACKAGE_JSON);
  return nlohmann::json::parse(in).at("version").get<std::string>();
}

// The program as run() puts it together, on a platform without a screen.
class Program : public ::testing::Test {
protected:
  // A failed ASSERT here is fatal, and GoogleTest then skips the test body, so tests may use the
  // application without checking it. The windows must be opened before a test calls send(), which
  // indexes the first window's configuration.
  void SetUp() override {
    // The second argument is the startup link that get_startup_deeplink later returns as a list of
    // one.
    state.arguments = {"tarmelo", "tarmelo://auth/confirm?token_hash=x&type=magiclink"};
    shell::Builder builder(std::make_unique<fakes::FakePlatform>(state));
    app::register_services(builder);
    builder.invoke_handler(app::invoke_handler);
    auto context = app::build_application_context();
    ASSERT_TRUE(context) << context.error();
    auto built = builder.build(std::move(*context));
    ASSERT_TRUE(built) << built.error();
    application = std::move(*built);
    application->open_windows();
    state.drain();
  }

  const shell::CommandAccessTable &table() const { return application->access(); }

  // Posts one command to the first window's message handler as a page would, with the
  // application's own key, and returns the parsed reply. The origin travels beside the message,
  // not in it, so a test can pose as a foreign page while the key stays valid.
  nlohmann::json send(const std::string &cmd, nlohmann::json args = nlohmann::json::object(),
                      std::string origin = "tarmelo-app://localhost") {
    nlohmann::json answer;
    nlohmann::json message{{"key", application->key().hex()}, {"cmd", cmd}, {"args", args}};
    state.configs[0].on_message(message.dump(), origin,
                                [&](std::string text) { answer = nlohmann::json::parse(text); });
    // The reply is read after draining, so one that comes from queued work is still caught.
    // Without any reply the answer stays a null JSON value, which equals neither ok() nor
    // refused().
    state.drain();
    return answer;
  }

  // Declared before the application because members are destroyed in reverse order: the
  // application goes first, while the state its platform was built on still exists.
  fakes::FakePlatformState state;
  std::unique_ptr<shell::Application> application;
};

// The two reply envelopes: a value on success, an error text on refusal.
nlohmann::json ok(nlohmann::json value) { return {{"ok", true}, {"value", std::move(value)}}; }
nlohmann::json refused(const std::string &text) { return {{"ok", false}, {"error", text}}; }

} // namespace

TEST_F(Program, EveryGrantedKeyBelongsToARegisteredServiceThatOffersIt) {
  // An empty table would let the loop below pass without checking anything.
  ASSERT_FALSE(table().allowed.empty());
  for (const auto &[key, grants] : table().allowed) {
    ASSERT_TRUE(key.starts_with(shell::plugin_prefix)) << key;
    // A key is prefix, service name, bar and command, so plugin:app|version splits into app and
    // version.
    auto bar = key.find('|');
    auto name = key.substr(shell::plugin_prefix.size(), bar - shell::plugin_prefix.size());
    auto *service = application->service(name);
    ASSERT_NE(service, nullptr) << key;
    auto manifest = service->commands();
    auto command = key.substr(bar + 1);
    auto offers = [&](const std::vector<std::string> &list) {
      return std::find(list.begin(), list.end(), command) != list.end();
    };
    // A command counts as offered whether the service lists it among its defaults or its others; a
    // misspelt grant appears in neither.
    EXPECT_TRUE(offers(manifest.defaults) || offers(manifest.others)) << key;
    for (const auto &grant : grants)
      EXPECT_EQ(grant.windows, std::vector<std::string>{"main"}) << key;
  }
}

TEST_F(Program, GrantsWhatThePageCallsAndNothingThatMovesWindowsOrRunsPrograms) {
  const char *granted[] = {"plugin:app|version",
                           "plugin:window|set_badge_count",
                           "plugin:window|start_dragging",
                           "plugin:window|internal_toggle_maximize",
                           "plugin:updater|check",
                           "plugin:updater|download_and_install",
                           "plugin:process|restart",
                           "plugin:shell|open",
                           "plugin:notification|notify",
                           "plugin:notification|is_permission_granted",
                           "plugin:notification|request_permission",
                           "plugin:event|listen",
                           "plugin:event|unlisten",
                           "plugin:deep-link|get_current",
                           "plugin:dialog|message"};
  for (const char *key : granted)
    EXPECT_TRUE(shell::check_command(table(), key, main_local).allowed) << key;

  // Mixes real-looking commands without a grant, a wrongly cased name (Title) and a service that
  // does not exist. The refusal text is the same for them, so it does not tell the page which case
  // it hit.
  const char *refused_keys[] = {
      "plugin:window|set_size",     "plugin:window|close", "plugin:window|create",
      "plugin:window|set_position", "plugin:window|show",  "plugin:webview|create_webview",
      "plugin:shell|execute",       "plugin:shell|spawn",  "plugin:log|log",
      "plugin:app|app_hide",        "plugin:window|Title", "plugin:nothing|at_all"};
  for (const char *key : refused_keys)
    EXPECT_EQ(shell::check_command(table(), key, main_local).error,
              std::string("Command ") + key + " not allowed by ACL");

  // A grant depends on the window and the origin as well as the key: the same command is refused
  // for another window label, then for a remote page in the main window.
  EXPECT_FALSE(shell::check_command(table(), "plugin:app|version",
                                    {"other", "tarmelo-app://localhost", true})
                   .allowed);
  EXPECT_FALSE(
      shell::check_command(table(), "plugin:app|version", {"main", "https://evil.example", false})
          .allowed);
}

TEST_F(Program, HttpCommandsReachOnlyTheBackend) {
  for (const char *command :
       {"fetch", "fetch_cancel", "fetch_send", "fetch_read_body", "fetch_cancel_body"}) {
    auto decision =
        shell::check_command(table(), std::string("plugin:http|") + command, main_local);
    // The scope is dereferenced below, so a command granted without one has to stop the test here.
    ASSERT_TRUE(decision.allowed && decision.scope) << command;
    EXPECT_TRUE(
        decision.scope->allows(std::string(app::build_settings::backend_url) + "/rest/v1/kb_tasks"))
        << command;
    EXPECT_FALSE(decision.scope->allows("https://elsewhere.example/rest/v1/kb_tasks")) << command;
  }
}

TEST_F(Program, AnswersAsThePageExpects) {
  const std::vector<std::string> link{"tarmelo://auth/confirm?token_hash=x&type=magiclink"};
  EXPECT_EQ(send("get_startup_deeplink"), ok(link));
  EXPECT_EQ(send("get_startup_deeplink"), ok(link)) << "reading does not consume the list";
  EXPECT_EQ(send("get_startup_deeplink", {}, "https://evil.example"), ok(link))
      << "the own command needs no grant";
  // Command names are compared exactly: neither another case nor a trailing space finds the
  // command. The second error text therefore has two spaces before "not found".
  EXPECT_EQ(send("GET_STARTUP_DEEPLINK"), refused("Command GET_STARTUP_DEEPLINK not found"));
  EXPECT_EQ(send("get_startup_deeplink "), refused("Command get_startup_deeplink  not found"));
  EXPECT_EQ(send("plugin:app|version"), ok(repository_version()));
  EXPECT_EQ(send("plugin:app|identifier"), ok("com.tarmelo.desktop"));
  EXPECT_EQ(send("plugin:app|version", {}, "https://evil.example"),
            refused("Command plugin:app|version not allowed by ACL"));
  EXPECT_EQ(send("plugin:window|set_size", {{"label", "main"}}),
            refused("Command plugin:window|set_size not allowed by ACL"));

  // A value sets the badge, and leaving the value out clears it, so the second call must undo the
  // first.
  EXPECT_EQ(send("plugin:window|set_badge_count", {{"label", "main"}, {"value", 5}}), ok(nullptr));
  EXPECT_EQ(state.windows[0]->badge, 5);
  EXPECT_EQ(send("plugin:window|set_badge_count", {{"label", "main"}}), ok(nullptr));
  EXPECT_FALSE(state.windows[0]->badge);
  EXPECT_EQ(send("plugin:window|start_dragging"), ok(nullptr));
  EXPECT_EQ(state.windows[0]->drags, 1);
  EXPECT_EQ(send("plugin:window|internal_toggle_maximize"), ok(nullptr));
  EXPECT_TRUE(state.windows[0]->maximized);
  EXPECT_EQ(send("plugin:window|inner_size"), ok({{"width", 1280}, {"height", 800}}));
  // A service this build lacks gets its own answer instead of the ACL refusal.
  EXPECT_EQ(send("plugin:menu|new"),
            refused("Command plugin:menu|new is not supported: this build has no menu service"));
}

// Calls the command directly for command lines that hold no usable link: no argument, a link
// followed by a second argument, a web address, and a bare word. Each round builds a fresh
// application because the arguments are set before the build, and the result must be JSON null
// rather than an empty list.
TEST(StartupLinkCommand, AnswersNullWithoutALink) {
  fakes::FakePlatformState state;
  for (auto arguments : {std::vector<std::string>{"tarmelo"},
                         std::vector<std::string>{"tarmelo", "tarmelo://auth/confirm", "two"},
                         std::vector<std::string>{"tarmelo", "https://example.com/"},
                         std::vector<std::string>{"tarmelo", "word"}}) {
    state.arguments = arguments;
    shell::Builder builder(std::make_unique<fakes::FakePlatform>(state));
    app::register_services(builder);
    auto context = app::build_application_context();
    ASSERT_TRUE(context);
    auto built = builder.build(std::move(*context));
    ASSERT_TRUE(built) << built.error();
    EXPECT_EQ(app::get_startup_deeplink(**built), nullptr) << arguments.back();
  }
}

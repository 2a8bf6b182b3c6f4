#include "tests/shell/fake_platform.h"

#include "shell/application.h"
#include "shell/services/deep_link_service.h"
#include "shell/services/event_service.h"

#include <gtest/gtest.h>
#include <thread>

using namespace tarmelo::shell;
using tarmelo::fakes::FakePlatform;
using tarmelo::fakes::FakePlatformState;
using tarmelo::fakes::FakeWindow;
using tarmelo::services::DeepLinkService;

namespace {

// Records what it was asked and answers with the request's shell-given identity.
class RecordingService final : public Service {
public:
  std::string_view name() const override { return "probe"; }
  CommandManifest commands() const override { return {{"ask", "later", "drop"}, {"other"}}; }
  void handle(const CommandRequest &request, Reply reply) override {
    requests.push_back(request);
    if (request.command == "later") {
      pending.emplace_back(std::move(reply));
      return;
    }
    if (request.command == "drop")
      return;
    reply.resolve({{"window", request.window_label}, {"origin", request.origin}});
  }
  std::vector<CommandRequest> requests;
  std::vector<Reply> pending;
};

ApplicationContext probe_context() {
  ApplicationContext context;
  WindowSettings main;
  main.label = "main";
  main.title = "Tarmelo";
  context.config.windows = {main};
  context.config.identifier = "com.tarmelo.desktop";
  context.plugin_settings = {{"deep-link", {{"desktop", {{"schemes", {"tarmelo"}}}}}}};
  context.command_grants = {
      {{"main"},
       {{"probe:default", {}}, {"event:default", {}}, {"deep-link:allow-get-current", {}}}}};
  return context;
}

class ApplicationTest : public ::testing::Test {
protected:
  void start(std::vector<std::string> arguments = {"tarmelo"}) {
    state.arguments = std::move(arguments);
    Builder builder(std::make_unique<FakePlatform>(state));
    auto probe_owned = std::make_unique<RecordingService>();
    probe = probe_owned.get();
    builder.service(std::move(probe_owned))
        .service(tarmelo::services::make_event_service(builder.events()))
        .service(std::make_unique<DeepLinkService>());
    builder.invoke_handler([](InvokeRequest &request) {
      if (request.command != "own")
        return false;
      request.reply.resolve({{"window", request.window_label}});
      return true;
    });
    auto built = builder.build(probe_context());
    ASSERT_TRUE(built) << built.error();
    app = std::move(*built);
    announcements_before_windows = state.posted.size();
    state.drain();
    app->open_windows();
    ASSERT_EQ(state.windows.size(), 1u);
    main_window = state.windows[0];
  }

  // Sends one page message and returns the decoded reply once the UI queue has run.
  nlohmann::json send(const std::string &cmd, nlohmann::json args = nlohmann::json::object(),
                      std::string origin = "tarmelo-app://localhost", std::string window = "main",
                      std::optional<std::string> key = std::nullopt) {
    nlohmann::json message{{"key", key.value_or(app->key().hex())}, {"cmd", cmd}, {"args", args}};
    nlohmann::json answer;
    auto answer_with = [&](std::string text) { answer = nlohmann::json::parse(text); };
    if (window == "main")
      state.configs[0].on_message(message.dump(), origin, answer_with);
    else
      app->handle_message(window, message.dump(), origin, answer_with);
    state.drain();
    return answer;
  }

  static nlohmann::json rejected(const std::string &text) {
    return {{"ok", false}, {"error", text}};
  }

  FakePlatformState state;
  std::unique_ptr<Application> app;
  RecordingService *probe = nullptr;
  FakeWindow *main_window = nullptr;
  std::size_t announcements_before_windows = 0;
};

} // namespace

TEST_F(ApplicationTest, RefusesMessagesWithoutThisLaunchsKey) {
  start();
  for (const std::string &key :
       std::vector<std::string>{"", "00000000000000000000000000000000", app->key().hex() + "0"})
    EXPECT_EQ(send("plugin:probe|ask", {}, "tarmelo-app://localhost", "main", key),
              rejected("Invalid bridge key"));
  EXPECT_TRUE(probe->requests.empty());
  EXPECT_NE(LaunchKey::generate()->hex(), app->key().hex());
}

TEST_F(ApplicationTest, ChecksPluginCommandsAgainstTheTable) {
  start();
  auto granted = send("plugin:probe|ask", {{"window_label", "forged"}, {"origin", "forged"}});
  EXPECT_EQ(granted, (nlohmann::json{
                         {"ok", true},
                         {"value", {{"window", "main"}, {"origin", "tarmelo-app://localhost"}}}}));
  EXPECT_EQ(send("plugin:probe|other"), rejected("Command plugin:probe|other not allowed by ACL"));
  EXPECT_EQ(send("plugin:probe|ask", {}, "https://evil.example"),
            rejected("Command plugin:probe|ask not allowed by ACL"));
  EXPECT_EQ(send("plugin:probe|ask", {}, "tarmelo-app://localhost", "second"),
            rejected("Command plugin:probe|ask not allowed by ACL"));
  EXPECT_EQ(probe->requests.size(), 1u);
}

TEST_F(ApplicationTest, OwnCommandsGoToTheHandlerWithoutAGrant) {
  start();
  EXPECT_EQ(send("own", {}, "https://evil.example"),
            (nlohmann::json{{"ok", true}, {"value", {{"window", "main"}}}}));
  EXPECT_EQ(send("Own"), rejected("Command Own not found"));
  EXPECT_EQ(send("pluginprobe|ask"), rejected("Command pluginprobe|ask not found"));
}

TEST_F(ApplicationTest, RepliesMayComeFromAnotherThreadOrNotAtAll) {
  start();
  nlohmann::json answer;
  nlohmann::json message{{"key", app->key().hex()}, {"cmd", "plugin:probe|later"}};
  state.configs[0].on_message(message.dump(), "tarmelo-app://localhost",
                              [&](std::string text) { answer = nlohmann::json::parse(text); });
  ASSERT_EQ(probe->pending.size(), 1u);
  std::thread worker([reply = std::move(probe->pending.front())]() mutable { reply.resolve(42); });
  worker.join();
  EXPECT_TRUE(answer.is_null()) << "answered off the UI queue";
  state.drain();
  EXPECT_EQ(answer, (nlohmann::json{{"ok", true}, {"value", 42}}));

  EXPECT_EQ(send("plugin:probe|drop"), rejected("The command ended without an answer"));
}

TEST_F(ApplicationTest, RecordsTheStartupLinkAndAnnouncesItBeforeAnyWindow) {
  start({"tarmelo", "TARMELO://auth/callback?code=1"});
  auto *deep_link = dynamic_cast<DeepLinkService *>(app->service("deep-link"));
  ASSERT_NE(deep_link, nullptr);
  EXPECT_EQ(deep_link->current_links(),
            (std::vector<std::string>{"tarmelo://auth/callback?code=1"}));
  EXPECT_EQ(announcements_before_windows, 1u);
  EXPECT_TRUE(main_window->scripts.empty()) << "no page can hear the start-up announcement";
  auto current = send("plugin:deep-link|get_current");
  EXPECT_EQ(current, (nlohmann::json{{"ok", true}, {"value", {"tarmelo://auth/callback?code=1"}}}));
}

TEST_F(ApplicationTest, HandsALaterStartsLinkToThePageAndDropsOtherAddresses) {
  start();
  EXPECT_EQ(state.instance_id, "com.tarmelo.desktop") << "one instance per application id";
  ASSERT_TRUE(state.on_later_start);
  ASSERT_EQ(send("plugin:event|listen", {{"event", "deep-link://new-url"}, {"handler", 9}})["ok"],
            true);
  state.on_later_start({"https://example.com/", "not an address"});
  state.drain();
  EXPECT_TRUE(main_window->scripts.empty()) << "only our own scheme reaches the page";
  state.on_later_start({"Tarmelo://auth/confirm?token_hash=h&type=magiclink"});
  state.drain();
  ASSERT_EQ(main_window->scripts.size(), 1u);
  EXPECT_NE(main_window->scripts[0].find("runCallback(9,"), std::string::npos);
  EXPECT_NE(
      main_window->scripts[0].find(R"(["tarmelo://auth/confirm?token_hash=h&type=magiclink"])"),
      std::string::npos);
  EXPECT_EQ(send("plugin:deep-link|get_current"),
            (nlohmann::json{{"ok", true}, {"value", nullptr}}))
      << "a later start's link is no start-up link";
}

TEST_F(ApplicationTest, DeliversEventsToListenersOfTheCurrentDocument) {
  start();
  auto listened = send("plugin:event|listen", {{"event", "e2e://ping"}, {"handler", 7}});
  ASSERT_EQ(listened["ok"], true);
  EXPECT_EQ(send("plugin:event|emit", {{"event", "bad name!"}})["ok"], false);
  send("plugin:event|emit", {{"event", "e2e://ping"}, {"payload", {{"n", 1}}}});
  ASSERT_EQ(main_window->scripts.size(), 1u);
  EXPECT_NE(main_window->scripts[0].find("runCallback(7,"), std::string::npos);
  EXPECT_NE(main_window->scripts[0].find(R"("payload":{"n":1})"), std::string::npos);

  // A reload drops the page's callbacks, and its listeners with them.
  state.configs[0].on_new_document();
  app->emit("e2e://ping", 2);
  state.drain();
  EXPECT_EQ(main_window->scripts.size(), 1u);
}

TEST_F(ApplicationTest, ChannelsStreamToThePageInOrder) {
  start();
  CommandRequest request{"probe", "ask", {}, "main", "tarmelo-app://localhost", std::nullopt};
  EXPECT_FALSE(app->channel(request, "not a channel"));
  auto channel = app->channel(request, "__CHANNEL__:99");
  ASSERT_TRUE(channel);
  std::thread worker([channel = *channel] {
    channel.send({{"event", "Started"}});
    channel.send({{"event", "Finished"}});
  });
  worker.join();
  state.drain();
  ASSERT_EQ(main_window->scripts.size(), 2u);
  EXPECT_NE(main_window->scripts[0].find("runCallback(99,{\"event\":\"Started\"})"),
            std::string::npos);
  EXPECT_NE(main_window->scripts[1].find("Finished"), std::string::npos);

  state.configs[0].on_new_document();
  channel->send({{"event", "Progress"}});
  state.drain();
  EXPECT_EQ(main_window->scripts.size(), 2u) << "a reloaded page has no such callback";
}

TEST_F(ApplicationTest, OpensTheConfiguredWindowOnTheAppOrigin) {
  start();
  const auto &config = state.configs[0];
  EXPECT_EQ(config.start_url, "tarmelo-app://localhost/");
  EXPECT_EQ(config.allowed_origins, (std::vector<std::string>{"tarmelo-app://localhost"}));
  ASSERT_FALSE(config.document_start_scripts.empty());
  EXPECT_NE(config.document_start_scripts[0].find(app->key().hex()), std::string::npos);
  EXPECT_EQ(config.data_folder, "com.tarmelo.desktop");
}

TEST(BridgeScript, CarriesTheKeyAndLabelAsLiterals) {
  auto key = *LaunchKey::generate();
  auto script = bridge_script(key, "main\"</script>");
  EXPECT_NE(script.find("const key = \"" + key.hex() + "\""), std::string::npos);
  EXPECT_NE(script.find(R"(const label = "main\"</script>")"), std::string::npos);
  EXPECT_EQ(script.find("__SHELL_BRIDGE_KEY__"), std::string::npos);
}

namespace {

// Fails its set-up with a reason of its own.
class BrokenService final : public Service {
public:
  std::string_view name() const override { return "broken"; }
  CommandManifest commands() const override { return {}; }
  tarmelo::Status setup(ServiceHost &, const nlohmann::json &) override {
    return tarmelo::fail("its settings are unusable");
  }
  void handle(const CommandRequest &, Reply reply) override { reply.resolve(nullptr); }
};

} // namespace

TEST(Builder, StopsWithTheReasonWhenTheProgramCannotBeBuilt) {
  struct Case {
    const char *what;
    std::function<void(Builder &)> services;
    std::vector<WindowGrant> grants;
    std::string error;
  };
  const Case cases[] = {
      {"two services of one name",
       [](Builder &b) {
         b.service(std::make_unique<RecordingService>())
             .service(std::make_unique<RecordingService>());
       },
       {},
       "two services are named probe"},
      {"a grant of a command no service offers",
       [](Builder &b) { b.service(std::make_unique<RecordingService>()); },
       {{{"main"}, {{"probe:allow-everything", {}}}}},
       "the command grants name probe:allow-everything, which the probe service does not offer"},
      {"a service that fails its set-up",
       [](Builder &b) { b.service(std::make_unique<BrokenService>()); },
       {},
       "setting up the broken service failed: its settings are unusable"},
  };
  for (const auto &c : cases) {
    FakePlatformState state;
    Builder builder(std::make_unique<FakePlatform>(state));
    c.services(builder);
    auto context = probe_context();
    context.command_grants = c.grants;
    auto built = builder.build(std::move(context));
    ASSERT_FALSE(built) << c.what;
    EXPECT_EQ(built.error(), c.error) << c.what;
  }
}

TEST(DevelopmentBuild, LoadsTheDevServerAndGrantsItsOriginInThatBuildOnly) {
  const std::string dev_url = "http://127.0.0.1:5173";
  const std::string policy = "default-src tarmelo-app://localhost";
  for (bool development : {false, true}) {
    FakePlatformState state;
    Builder builder(std::make_unique<FakePlatform>(state));
    builder.service(std::make_unique<RecordingService>());
    auto context = probe_context();
    context.command_grants = {{{"main"}, {{"probe:default", {}}}}};
    context.config.dev_url = dev_url;
    context.config.development_build = development;
    context.config.content_security_policy = policy;
    auto built = builder.build(std::move(context));
    ASSERT_TRUE(built) << built.error();
    (*built)->open_windows();
    const auto &config = state.configs.at(0);

    nlohmann::json answer;
    nlohmann::json message{{"key", (*built)->key().hex()}, {"cmd", "plugin:probe|ask"}};
    config.on_message(message.dump(), dev_url,
                      [&](std::string text) { answer = nlohmann::json::parse(text); });
    state.drain();

    if (development) {
      EXPECT_EQ(config.start_url, dev_url);
      EXPECT_EQ(config.allowed_origins,
                (std::vector<std::string>{"tarmelo-app://localhost", dev_url}));
      EXPECT_FALSE(config.content_security_policy) << "the dev server's pages are its own";
      EXPECT_EQ(answer["ok"], true) << answer;
    } else {
      EXPECT_EQ(config.start_url, "tarmelo-app://localhost/");
      EXPECT_EQ(config.allowed_origins, std::vector<std::string>{"tarmelo-app://localhost"});
      EXPECT_EQ(config.content_security_policy, policy);
      EXPECT_EQ(answer, (nlohmann::json{{"ok", false},
                                        {"error", "Command plugin:probe|ask not allowed by ACL"}}));
    }
  }
}

#include "shell/command_access.h"

#include <gtest/gtest.h>

using namespace tarmelo::shell;

namespace {

const ServiceManifests manifests{
    {"window", {{"title"}, {"set_size", "start_dragging"}}},
    {"http", {{"fetch", "fetch_send"}, {}}},
};

CommandAccessTable small_table() {
  UrlScope backend{{"http://127.0.0.1:54321/*"}, {}};
  auto table = resolve_access_table(
      manifests,
      {{{"main"},
        {{"window:default", {}}, {"window:allow-start-dragging", {}}, {"http:default", backend}}}});
  EXPECT_TRUE(table) << table.error();
  return *table;
}

const Caller main_local{"main", "tarmelo-app://localhost", true};

} // namespace

TEST(CommandCheck, ExpandsDefaultSetsAndSingleCommandsAndNumbersScopesPerCommand) {
  auto table = small_table();
  ASSERT_EQ(table.allowed.size(), 4u);
  EXPECT_EQ(table.allowed.at("plugin:http|fetch").front().scope_id, 1);
  EXPECT_EQ(table.allowed.at("plugin:http|fetch_send").front().scope_id, 2);
  EXPECT_FALSE(table.allowed.at("plugin:window|title").front().scope_id);
  EXPECT_TRUE(table.allowed.contains("plugin:window|start_dragging"));
  EXPECT_EQ(table.scopes.size(), 2u);
  EXPECT_FALSE(table.allowed.contains("plugin:window|set_size")) << "offered but not granted";
}

TEST(CommandCheck, GrantsOnlyTheGrantedWindowAndOrigin) {
  auto table = small_table();
  auto granted = check_command(table, "plugin:window|title", main_local);
  EXPECT_TRUE(granted.allowed);

  const std::pair<Caller, const char *> refused[] = {
      {{"other", "tarmelo-app://localhost", true}, "another window"},
      {{"main", "https://evil.example", false}, "a remote page"},
      {{"mainx", "tarmelo-app://localhost", true}, "a label that only starts like the grant"},
  };
  for (const auto &[caller, what] : refused) {
    auto decision = check_command(table, "plugin:window|title", caller);
    EXPECT_FALSE(decision.allowed) << what;
    EXPECT_EQ(decision.error, "Command plugin:window|title not allowed by ACL") << what;
  }
  EXPECT_EQ(check_command(table, "plugin:window|set_size", main_local).error,
            "Command plugin:window|set_size not allowed by ACL");
}

TEST(CommandCheck, HandsTheGrantScopeToTheCommand) {
  auto decision = check_command(small_table(), "plugin:http|fetch", main_local);
  ASSERT_TRUE(decision.allowed);
  ASSERT_TRUE(decision.scope);
  EXPECT_TRUE(decision.scope->allows("http://127.0.0.1:54321/rest/v1/x"));
  EXPECT_FALSE(decision.scope->allows("http://evil.example/"));
}

TEST(CommandCheck, RefusesGrantsOfWhatNoRegisteredServiceOffers) {
  const std::pair<const char *, const char *> cases[] = {
      {"window:allow-nothing",
       "the command grants name window:allow-nothing, which the window service does not offer"},
      {"menu:default", "the command grants name menu:default, but no menu service is registered"},
      {"window", "the command grants name window, which has no service"},
  };
  for (const auto &[permission, error] : cases) {
    auto table = resolve_access_table(manifests, {{{"main"}, {{permission, {}}}}});
    ASSERT_FALSE(table) << permission;
    EXPECT_EQ(table.error(), error);
  }
}

#include "shell/command_access.h"

#include <gtest/gtest.h>

using namespace tarmelo::shell;

namespace {

CommandAccessTable small_table() {
  std::vector<PermissionManifest> manifests{
      {"window",
       {{"allow-title", {"title"}, {}},
        {"allow-set-size", {"set_size"}, {}},
        {"deny-title", {}, {"title"}}},
       {{"default", {"allow-title"}}}},
      {"http",
       {{"allow-fetch", {"fetch"}, {}}, {"allow-fetch-send", {"fetch_send"}, {}}},
       {{"default", {"allow-fetch", "allow-fetch-send"}}}},
  };
  UrlScope backend{{"http://127.0.0.1:54321/*"}, {}};
  return resolve_access_table(
      manifests, {{{"main"}, true, {{"window:default", {}}, {"http:default", backend}}}});
}

const Caller main_local{"main", "tarmelo-app://localhost", true};

} // namespace

TEST(CommandCheck, ExpandsSetsAndNumbersScopesPerCommand) {
  auto table = small_table();
  ASSERT_EQ(table.allowed.size(), 3u);
  EXPECT_EQ(table.allowed.at("plugin:http|fetch").front().scope_id, 1);
  EXPECT_EQ(table.allowed.at("plugin:http|fetch_send").front().scope_id, 2);
  EXPECT_FALSE(table.allowed.at("plugin:window|title").front().scope_id);
  EXPECT_EQ(table.scopes.size(), 2u);
  EXPECT_FALSE(table.allowed.contains("plugin:window|set_size"));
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

TEST(CommandCheck, ADeniedGrantWins) {
  std::vector<PermissionManifest> manifests{
      {"window", {{"allow-title", {"title"}, {}}, {"deny-title", {}, {"title"}}}, {}}};
  auto table = resolve_access_table(
      manifests, {{{"main"}, true, {{"window:allow-title", {}}, {"window:deny-title", {}}}}});
  EXPECT_FALSE(check_command(table, "plugin:window|title", main_local).allowed);
}

TEST(CommandCheck, AnUnknownPermissionIsAProgrammingError) {
  std::vector<PermissionManifest> manifests{{"window", {}, {}}};
  EXPECT_THROW(resolve_access_table(manifests, {{{"main"}, true, {{"window:allow-nothing", {}}}}}),
               std::invalid_argument);
  EXPECT_THROW(resolve_access_table(manifests, {{{"main"}, true, {{"menu:default", {}}}}}),
               std::invalid_argument);
}

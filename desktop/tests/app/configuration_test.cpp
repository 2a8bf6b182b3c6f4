/*
 * Compares the configuration compiled into the program with its sources: the package file for the
 * version, and the build settings for the backend address and the update key.
 */
#include "app/build_settings.h"
#include "app/configuration.h"
#include "shell/services/minisign.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace tarmelo;

namespace {

// The version as the repository's one source of it says.
std::string repository_version() {
  std::ifstream in(ROOT_PACKAGE_JSON);
  return nlohmann::json::parse(in).at("version").get<std::string>();
}

} // namespace

TEST(Configuration, TheVersionComesFromTheRepositorysPackageFile) {
  auto context = app::build_application_context();
  ASSERT_TRUE(context) << context.error();
  EXPECT_EQ(context->package.version.to_string(), repository_version());
  EXPECT_EQ(context->config.version, repository_version());
}

TEST(Configuration, TheDefaultBackendIsTheLocalBackend) {
#ifndef BUILT_FOR_THE_LOCAL_BACKEND
  // GTEST_SKIP returns from the test, so the comparison below runs just in builds configured for
  // the local backend.
  GTEST_SKIP() << "this build was configured with another backend";
#endif
  EXPECT_EQ(std::string_view(app::build_settings::backend_url), LOCAL_BACKEND_URL);
}

TEST(Configuration, TheUpdaterAsksTheBuildsBackend) {
  auto updater = app::plugin_settings().at("updater");
  EXPECT_EQ(updater.at("endpoints"),
            nlohmann::json::array({std::string(app::build_settings::backend_url) +
                                   "/storage/v1/object/public/kb_releases/latest.json"}));
  std::string_view key_file = app::build_settings::update_public_key_file;
  auto pubkey = updater.at("pubkey").get<std::string>();
  if (key_file.empty()) {
    EXPECT_EQ(pubkey, "") << "no key configured: the updater refuses every download";
  } else {
    // The setting holds the whole key file in base64, not the bare key, so decoding must restore
    // the file's text exactly before it is parsed as a minisign key.
    auto decoded = services::decode_base64(pubkey);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(*decoded, key_file);
    EXPECT_TRUE(services::parse_minisign_public_key(*decoded));
  }
}

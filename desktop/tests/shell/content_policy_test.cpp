#include "shell/content_policy.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>

using namespace tarmelo;

namespace {

// The policy's directives, each with its sources.
std::map<std::string, std::vector<std::string>> directives(const std::string &policy) {
  std::map<std::string, std::vector<std::string>> out;
  std::istringstream parts(policy);
  for (std::string directive; std::getline(parts, directive, ';');) {
    std::istringstream words(directive);
    std::string name;
    words >> name;
    auto &sources = out[name];
    for (std::string source; words >> source;)
      sources.push_back(source);
  }
  return out;
}

const assets::ScriptHash files[] = {{"/assets/index-a.js", "'sha256-AAAA'"},
                                    {"/sw.js", "'sha256-BBBB'"}};
const std::string_view index_inline[] = {"'sha256-CCCC'", "'sha256-AAAA'"};
const assets::InlineScriptHashes pages[] = {{"/index.html", index_inline}};
const assets::EmbeddedFileTable table{{}, {}, files, {{}, pages}};

} // namespace

TEST(ContentPolicy, RunsOnlyTheEmbeddedScriptsAndReachesOnlyTheBackend) {
  auto policy = directives(shell::content_security_policy(
      "tarmelo-app://localhost", "http://127.0.0.1:54321", shell::embedded_script_hashes(table)));
  using Sources = std::vector<std::string>;
  EXPECT_EQ(policy["default-src"], Sources{"tarmelo-app://localhost"});
  EXPECT_EQ(policy["script-src"],
            (Sources{"tarmelo-app://localhost", "'sha256-AAAA'", "'sha256-BBBB'", "'sha256-CCCC'"}))
      << "the build's scripts, its pages' inline ones too, and no other inline, attribute or "
         "evaluated script";
  EXPECT_EQ(policy["connect-src"],
            (Sources{"tarmelo-app://localhost", "http://127.0.0.1:54321", "ws://127.0.0.1:54321"}));
  EXPECT_EQ(policy["img-src"],
            (Sources{"tarmelo-app://localhost", "http://127.0.0.1:54321", "data:", "blob:"}));
  EXPECT_EQ(policy["object-src"], Sources{"'none'"});
  EXPECT_EQ(policy["base-uri"], Sources{"'none'"});
}

TEST(ContentPolicy, ASecureBackendIsReachedOverSecureSockets) {
  auto policy = directives(shell::content_security_policy("tarmelo-app://localhost",
                                                          "https://api.example.com/base/", {}));
  EXPECT_EQ(policy["connect-src"],
            (std::vector<std::string>{"tarmelo-app://localhost", "https://api.example.com",
                                      "wss://api.example.com"}));
  EXPECT_EQ(policy["script-src"], std::vector<std::string>{"tarmelo-app://localhost"});
}

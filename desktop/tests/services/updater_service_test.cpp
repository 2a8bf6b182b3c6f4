/*
 * Runs the updater service end to end against a local HTTP server, with minisign signatures and a
 * scratch program file. The fixture writes an old program and a signed update, points TMPDIR at a
 * folder it can inspect, and serves whatever manifest and download the test has assigned. A test
 * sends check to get a rid, then passes that rid to download, install or download_and_install.
 * Refusals are judged by their text and often also by the program keeping its old bytes and the
 * temporary folder staying empty.
 */
#include "shell/services/updater_service.h"
#include "tests/services/fake_host.h"
#include "tests/services/test_http_server.h"
#include "tests/services/test_support.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sys/stat.h>

namespace tarmelo::services {
namespace {

using namespace testing_support;
using nlohmann::json;

class Updater : public testing::Test {
protected:
  // The members, both folders among them, are already built when this runs, so only later code
  // sees the new TMPDIR.
  void SetUp() override {
    // Downloads go to the temporary folder; point it at one we can inspect.
    previous_tmpdir_ = std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "";
    setenv("TMPDIR", temp.path().c_str(), 1);
    program = work / "tarmelo";
    // The mode 0751 set next is distinctive, so the install test can tell that the new file took
    // over the old one's mode.
    write_file(program, "old program");
    ::chmod(program.c_str(), 0751);
    update_file = work / "tarmelo-1.1.0";
    // 300000 filler bytes plus the 11 of "new program" make 300011. Tests alter the byte at offset
    // 1000, so the content must stay longer than that.
    update_bytes = std::string(300000, 'n') + "new program";
    write_file(update_file, update_bytes);
    // Signing works on the file on disk, so update_file must be written first.
    signature = signed_for("version:1.1.0 platform:linux-x86_64");
  }

  void TearDown() override {
    // An empty string stands for a variable that was not set, so it is removed again.
    if (previous_tmpdir_.empty())
      unsetenv("TMPDIR");
    else
      setenv("TMPDIR", previous_tmpdir_.c_str(), 1);
  }

  // The update file's signature with this trusted comment, as the publishing script writes it.
  std::string signed_for(const std::string &trusted_comment) const {
    return base64(keys.sign(update_file, false, trusted_comment));
  }

  // Takes the signature member as it is at the time of the call, so a test that wants another
  // signature must assign it before building the manifest. The version can vary while the download
  // address stays the same.
  json manifest(const std::string &version) const {
    return {{"version", version},
            {"notes", "Faster boards"},
            {"pub_date", "2026-12-01T08:00:00Z"},
            {"platforms",
             {{"linux-x86_64", {{"url", server.url("/download")}, {"signature", signature}}}}}};
  }

  // An empty key selects the fixture's own public key. The explicit program path matters: without
  // it an install would replace the running test binary.
  std::unique_ptr<shell::Service> updater(std::string key = "") {
    auto service = make_updater_service({program, "linux-x86_64"});
    EXPECT_TRUE(
        service->setup(host, {{"endpoints", {server.url("/latest.json")}},
                              {"pubkey", key.empty() ? base64(keys.public_key_file()) : key}}));
    return service;
  }

  bool temp_is_empty() const { return std::filesystem::is_empty(temp.path()); }

  // Reads the response members on each request, so a test changes an answer by assigning them
  // between calls. With no download_response set, /download gives the genuine update bytes.
  ServedResponse serve(const ServedRequest &request) {
    if (request.path == "/latest.json")
      return manifest_response;
    if (request.path == "/download")
      return download_response ? *download_response : ServedResponse{200, {}, update_bytes, false};
    return {404, {}, "", false};
  }

  TempDir temp;
  TempDir work;
  // Needs the work folder, and members are initialised in declaration order, so it must stay below
  // it.
  MinisignKeys keys{work.path()};
  FakeHost host;
  std::filesystem::path program, update_file;
  std::string update_bytes, signature;
  ServedResponse manifest_response{204, {}, "", false};
  std::optional<ServedResponse> download_response;
  // The handler reads the members above, so the server is declared after them: it is created once
  // they exist and destroyed before they are.
  TestHttpServer server{[this](const ServedRequest &r) { return serve(r); }};

private:
  std::string previous_tmpdir_;
};

TEST_F(Updater, ChecksTheManifestForANewerRelease) {
  auto service = updater();
  // The initial 204 answer gives a null payload, just as the equal version does below; neither is
  // an error.
  auto none = call(*service, host, "check");
  ASSERT_TRUE(none.ok) << none.payload;
  EXPECT_TRUE(none.payload.is_null());

  manifest_response = {200, {}, manifest("1.0.8").dump(), false};
  auto equal = call(*service, host, "check");
  ASSERT_TRUE(equal.ok) << equal.payload;
  EXPECT_TRUE(equal.payload.is_null());

  manifest_response = {200, {}, manifest("1.1.0").dump(), false};
  auto newer = call(*service, host, "check");
  ASSERT_TRUE(newer.ok) << newer.payload;
  EXPECT_TRUE(newer.payload["rid"].is_number_integer());
  EXPECT_EQ(newer.payload["currentVersion"], "1.0.8");
  EXPECT_EQ(newer.payload["version"], "1.1.0");
  EXPECT_EQ(newer.payload["body"], "Faster boards");
  EXPECT_EQ(newer.payload["date"], "2026-12-01T08:00:00Z");
  EXPECT_EQ(newer.payload["rawJson"], manifest("1.1.0"));
  EXPECT_EQ(server.requests().back().headers["accept"], "application/json");
}

TEST_F(Updater, RejectsAFailedCheckWithTheReason) {
  auto service = updater();
  manifest_response = {404, {}, "missing", false};
  auto missing = call(*service, host, "check");
  EXPECT_FALSE(missing.ok);
  EXPECT_EQ(missing.payload, "The update check failed: the update server answered with status 404");

  manifest_response = {200, {}, "{not json", false};
  auto garbled = call(*service, host, "check");
  EXPECT_EQ(garbled.payload, "The update check failed: the release manifest is not a JSON object");

  // Nothing is expected to listen on loopback port 1, so the connection itself fails and there is
  // no status to report. Setup also accepts settings without a pubkey.
  auto elsewhere = make_updater_service({program, "linux-x86_64"});
  ASSERT_TRUE(elsewhere->setup(host, {{"endpoints", {"http://127.0.0.1:1/latest.json"}}}));
  auto unreachable = call(*elsewhere, host, "check");
  EXPECT_FALSE(unreachable.ok);
  EXPECT_TRUE(
      unreachable.payload.get<std::string>().starts_with("Could not reach the update server: "))
      << unreachable.payload;
}

TEST_F(Updater, DownloadsWithProgressVerifiesAndReplacesTheProgram) {
  auto service = updater();
  manifest_response = {200, {}, manifest("1.1.0").dump(), false};
  auto info = call(*service, host, "check");
  ASSERT_TRUE(info.ok) << info.payload;

  auto done = call(*service, host, "download_and_install",
                   {{"rid", info.payload["rid"]}, {"onEvent", "__CHANNEL__:7"}});
  ASSERT_TRUE(done.ok) << done.payload;
  EXPECT_TRUE(done.payload.is_null());
  // The condition never holds, so this runs the host's queue for the full 50 ms and picks up
  // channel messages still waiting when the answer arrived.
  host.run_until([] { return false; }, std::chrono::milliseconds(50));

  auto &messages = host.channel_messages;
  // Started, at least one Progress, and Finished. How the body is split is left open, so only the
  // sum of the chunk lengths is checked: it must reach 300011.
  ASSERT_GE(messages.size(), 3u);
  EXPECT_EQ(messages.front(),
            json({{"event", "Started"}, {"data", {{"contentLength", update_bytes.size()}}}}));
  EXPECT_EQ(messages.back(), json({{"event", "Finished"}}));
  std::size_t received = 0;
  for (std::size_t i = 1; i + 1 < messages.size(); ++i) {
    ASSERT_EQ(messages[i]["event"], "Progress");
    received += messages[i]["data"]["chunkLength"].get<std::size_t>();
  }
  EXPECT_EQ(received, update_bytes.size());

  EXPECT_EQ(read_file(program), update_bytes);
  struct stat st {};
  ASSERT_EQ(::stat(program.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0751u);
  EXPECT_TRUE(temp_is_empty());
  for (const auto &entry : std::filesystem::directory_iterator(work.path()))
    EXPECT_FALSE(entry.path().filename().string().starts_with(".tarmelo.update-"));

  // Installing uses up the pending update, so its rid is refused afterwards.
  auto again = call(*service, host, "download_and_install", {{"rid", info.payload["rid"]}});
  EXPECT_FALSE(again.ok) << "an installed update is gone";
}

TEST_F(Updater, DownloadThenInstallAsTwoSteps) {
  auto service = updater();
  manifest_response = {200, {}, manifest("1.1.0").dump(), false};
  // The last flag leaves out Content-Length, so the size is unknown at the start and Started must
  // carry null.
  download_response = ServedResponse{200, {}, update_bytes, true};
  auto info = call(*service, host, "check");
  ASSERT_TRUE(info.ok);
  // This refusal must not drop the pending update: the same rid is downloaded and installed below.
  auto early = call(*service, host, "install", {{"rid", info.payload["rid"]}});
  EXPECT_EQ(early.payload, "This update has not been downloaded yet");

  auto downloaded = call(*service, host, "download",
                         {{"rid", info.payload["rid"]}, {"onEvent", "__CHANNEL__:1"}});
  ASSERT_TRUE(downloaded.ok) << downloaded.payload;
  host.run_until([] { return false; }, std::chrono::milliseconds(50));
  ASSERT_FALSE(host.channel_messages.empty());
  EXPECT_EQ(host.channel_messages.front(),
            json({{"event", "Started"}, {"data", {{"contentLength", nullptr}}}}));
  EXPECT_EQ(read_file(program), "old program");
  EXPECT_TRUE(temp_is_empty()) << "the verified download has no name that anything could replace";

  auto installed = call(*service, host, "install", {{"rid", info.payload["rid"]}});
  ASSERT_TRUE(installed.ok) << installed.payload;
  EXPECT_EQ(read_file(program), update_bytes);
  EXPECT_TRUE(temp_is_empty());
}

// The kept download, reached the only way there is (through this process's descriptor), changed
// after it verified: installing must refuse it rather than install bytes nobody verified.
TEST_F(Updater, InstallsOnlyTheBytesItVerified) {
  auto service = updater();
  manifest_response = {200, {}, manifest("1.1.0").dump(), false};
  auto info = call(*service, host, "check");
  ASSERT_TRUE(info.ok) << info.payload;
  ASSERT_TRUE(call(*service, host, "download", {{"rid", info.payload["rid"]}}).ok);

  bool changed = false;
  // The kept file has no name in its folder, but /proc/self/fd still links to it. Linux adds "
  // (deleted)" to the old path of a removed file, so the name is searched for as a substring.
  for (const auto &entry : std::filesystem::directory_iterator("/proc/self/fd")) {
    std::error_code ec;
    auto target = std::filesystem::read_symlink(entry.path(), ec).string();
    if (ec || target.find("tarmelo-update-") == std::string::npos)
      continue;
    // Opening the link reaches the same file, and in|out keeps its contents. Writing x over the n
    // at offset 1000 leaves the length at 300011, so a size check would not notice. The stream
    // closes at the end of this pass, which flushes the byte before install runs.
    std::fstream kept(entry.path(), std::ios::in | std::ios::out | std::ios::binary);
    kept.seekp(1000);
    kept.put('x');
    changed = kept.good();
  }
  ASSERT_TRUE(changed) << "the kept download was not found";

  auto installed = call(*service, host, "install", {{"rid", info.payload["rid"]}});
  EXPECT_EQ(installed.payload, "The update was refused: the file does not match its signature");
  EXPECT_EQ(read_file(program), "old program");
  for (const auto &entry : std::filesystem::directory_iterator(work.path()))
    EXPECT_FALSE(entry.path().filename().string().starts_with(".tarmelo.update-"));
}

// A signature made with the trusted key but for another release: an older file offered again as
// a newer version, a file of another system, or a file whose signature names no release.
TEST_F(Updater, RefusesAFileSignedForAnotherRelease) {
  struct Case {
    const char *what;
    std::string offered;
    std::string trusted_comment;
    std::string error;
  };
  // Each row pairs an offered version with what the signature says: a file signed for 1.1.0 is
  // offered as 1.2.0, and one signed for 1.0.7 as 1.1.0. In the last row the empty comment leaves
  // minisign to write its own.
  const Case cases[] = {
      {"replayed as newer", "1.2.0", "version:1.1.0 platform:linux-x86_64",
       "The update was refused: the file is signed for version 1.1.0, not 1.2.0"},
      {"an older release offered as newer", "1.1.0", "version:1.0.7 platform:linux-x86_64",
       "The update was refused: the file is signed for version 1.0.7, not 1.1.0"},
      {"another system's file", "1.1.0", "version:1.1.0 platform:windows-x86_64",
       "The update was refused: the file is signed for windows-x86_64, not linux-x86_64"},
      {"minisign's own comment", "1.1.0", "",
       "The update was refused: the file's signature does not say which release it was made for"},
  };
  for (const auto &c : cases) {
    signature = signed_for(c.trusted_comment);
    auto service = updater();
    manifest_response = {200, {}, manifest(c.offered).dump(), false};
    // The check still succeeds; a signature that does not fit the release is refused when the
    // download is requested.
    auto info = call(*service, host, "check");
    ASSERT_TRUE(info.ok) << c.what << ": " << info.payload;
    auto refused = call(*service, host, "download_and_install", {{"rid", info.payload["rid"]}});
    EXPECT_FALSE(refused.ok) << c.what;
    EXPECT_EQ(refused.payload, c.error) << c.what;
    EXPECT_EQ(read_file(program), "old program") << c.what;
    // The signed release is compared before fetching, so the last request the server saw is still
    // the one for the manifest.
    EXPECT_EQ(server.requests().back().path, "/latest.json") << c.what << ": nothing downloaded";
  }
  EXPECT_TRUE(temp_is_empty());
}

TEST_F(Updater, RefusesATamperedDownloadAndKeepsTheProgram) {
  auto service = updater();
  manifest_response = {200, {}, manifest("1.1.0").dump(), false};
  auto tampered = update_bytes;
  // Flips the lowest bit of one byte, turning n (0x6e) into o (0x6f). The length stays 300011, so
  // only the content gives the change away.
  tampered[1000] ^= 0x01;
  download_response = ServedResponse{200, {}, tampered, false};
  auto info = call(*service, host, "check");
  ASSERT_TRUE(info.ok);
  auto refused = call(*service, host, "download_and_install", {{"rid", info.payload["rid"]}});
  EXPECT_FALSE(refused.ok);
  EXPECT_EQ(refused.payload, "The update was refused: the file does not match its signature");
  EXPECT_EQ(read_file(program), "old program");
  EXPECT_TRUE(temp_is_empty());
}

TEST_F(Updater, RefusesAReleaseSignedWithAnotherKey) {
  std::filesystem::create_directory(work / "other");
  // The service gets this second pair's public key, while the manifest still carries a signature
  // made with the fixture's pair.
  MinisignKeys other_keys(work / "other");
  auto service = updater(base64(other_keys.public_key_file()));
  manifest_response = {200, {}, manifest("1.1.0").dump(), false};
  auto info = call(*service, host, "check");
  ASSERT_TRUE(info.ok);
  auto refused = call(*service, host, "download_and_install", {{"rid", info.payload["rid"]}});
  EXPECT_FALSE(refused.ok);
  EXPECT_TRUE(refused.payload.get<std::string>().starts_with(
      "The update was refused: the file was signed with key "))
      << refused.payload;
  EXPECT_EQ(read_file(program), "old program");
  EXPECT_TRUE(temp_is_empty());
}

TEST_F(Updater, RemovesAFailedDownload) {
  auto service = updater();
  manifest_response = {200, {}, manifest("1.1.0").dump(), false};
  // The manifest is in order but the file request gets a 403: the status alone must end the
  // download, and the body must not stay behind in the temporary folder.
  download_response = ServedResponse{403, {}, "forbidden", false};
  auto info = call(*service, host, "check");
  ASSERT_TRUE(info.ok);
  auto refused = call(*service, host, "download_and_install", {{"rid", info.payload["rid"]}});
  EXPECT_EQ(refused.payload, "The update download answered with status 403");
  EXPECT_EQ(read_file(program), "old program");
  EXPECT_TRUE(temp_is_empty());
}

TEST_F(Updater, RefusesToDownloadWithoutAUsableKey) {
  // Set up directly, because updater("") would fall back to the fixture's key. An empty key stops
  // neither setup nor check, only the download.
  auto service = make_updater_service({program, "linux-x86_64"});
  ASSERT_TRUE(service->setup(host, {{"endpoints", {server.url("/latest.json")}}, {"pubkey", ""}}));
  manifest_response = {200, {}, manifest("1.1.0").dump(), false};
  auto info = call(*service, host, "check");
  ASSERT_TRUE(info.ok);
  auto refused = call(*service, host, "download_and_install", {{"rid", info.payload["rid"]}});
  EXPECT_EQ(refused.payload, "No update key is configured, so no update can be trusted");
  EXPECT_EQ(read_file(program), "old program");

  // Base64 text that does not hold a minisign key also passes setup and check; the error appears
  // at the download.
  auto garbled = make_updater_service({program, "linux-x86_64"});
  ASSERT_TRUE(garbled->setup(
      host, {{"endpoints", {server.url("/latest.json")}}, {"pubkey", base64("junk")}}));
  auto garbled_info = call(*garbled, host, "check");
  ASSERT_TRUE(garbled_info.ok);
  EXPECT_EQ(
      call(*garbled, host, "download_and_install", {{"rid", garbled_info.payload["rid"]}}).payload,
      "Cannot verify updates: the configured update key is unusable: the public key is not "
      "a minisign public key");
  EXPECT_TRUE(temp_is_empty());
  // This service has an empty key, yet the answer is about the id, so the id is looked up before
  // the key is examined.
  auto unknown = call(*service, host, "download_and_install", {{"rid", 999}});
  EXPECT_EQ(unknown.payload, "There is no pending update with this id; check for updates first");
}

} // namespace
} // namespace tarmelo::services

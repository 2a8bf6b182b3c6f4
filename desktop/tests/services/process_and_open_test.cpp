/*
 * Lets the process and shell services start a real script that records its arguments, then
 * compares the record with what was sent. The script runs as a separate process, so the tests poll
 * for its file through `wait_for_file`. Exit requests land in `FakeHost`, which stores the code
 * and leaves the test process running. For opening, a private desktop entry and private XDG
 * directories decide which schemes have a handler.
 */
#include "shell/platform/gtk/gtk.services.h"
#include "tests/services/fake_host.h"
#include "tests/services/test_support.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sys/stat.h>
#include <thread>

namespace tarmelo::services {
namespace {

using namespace testing_support;
using nlohmann::json;
using shell::gtk::make_process_service;
using shell::gtk::make_shell_service;

// A stand-in program that writes its arguments, one per line, into `record`.
std::filesystem::path recording_program(const std::filesystem::path &dir,
                                        const std::filesystem::path &record) {
  // The script writes to a `.part` file and then renames it within the same directory, so a poller
  // that sees `record` sees it complete. `printf` repeats its format for each argument and `"$@"`
  // keeps arguments with spaces whole. The path sits in single quotes, so it must not contain one
  // itself.
  auto program = dir / "record-arguments";
  write_file(program, "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" + record.string() + ".part'\nmv '" +
                          record.string() + ".part' '" + record.string() + "'\n");
  ::chmod(program.c_str(), 0755);
  return program;
}

// Polls up to 200 times at 25 ms, about 5 seconds. On a timeout `read_file` yields an empty string
// for the missing file, so the caller's comparison fails instead of the test hanging.
std::string wait_for_file(const std::filesystem::path &path) {
  for (int i = 0; i < 200 && !std::filesystem::exists(path); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(25));
  return read_file(path);
}

TEST(ProcessService, RestartStartsTheProgramAgainWithTheSameArguments) {
  TempDir dir;
  auto record = dir / "arguments";
  FakeHost host;
  // The first entry is the program itself and must not reach the new process as an argument.
  // `$(id)` and the space in "two words" would change if a shell took part in the restart.
  host.arguments = {"/usr/bin/tarmelo", "tarmelo://auth/callback?code=1&x=$(id)", "two words"};
  auto service = make_process_service({recording_program(dir.path(), record)});
  ASSERT_TRUE(service->setup(host, nullptr));
  auto answer = call(*service, host, "restart");
  EXPECT_TRUE(answer.ok) << answer.payload;
  EXPECT_EQ(host.exit_code, 0);
  EXPECT_EQ(wait_for_file(record), "tarmelo://auth/callback?code=1&x=$(id)\ntwo words\n");
}

// The exit may be requested only after the new program has started; otherwise a failed start would
// leave the user with no running program.
TEST(ProcessService, AFailedRestartKeepsTheProcess) {
  TempDir dir;
  FakeHost host;
  auto service = make_process_service({dir / "missing-program"});
  ASSERT_TRUE(service->setup(host, nullptr));
  auto answer = call(*service, host, "restart");
  EXPECT_FALSE(answer.ok);
  EXPECT_TRUE(answer.payload.get<std::string>().starts_with("Cannot restart: ")) << answer.payload;
  EXPECT_FALSE(host.exit_code.has_value());
}

TEST(ProcessService, ExitEndsWithTheGivenCode) {
  FakeHost host;
  auto service = make_process_service();
  ASSERT_TRUE(service->setup(host, nullptr));
  EXPECT_TRUE(call(*service, host, "exit", {{"code", 3}}).ok);
  EXPECT_EQ(host.exit_code, 3);
  EXPECT_FALSE(call(*service, host, "kill").ok);
}

// Points GIO's handler lookup at a desktop entry that records the address it was given.
class OpenService : public testing::Test {
protected:
  // GLib caches the XDG directories on first use, so they are set once for the suite, before its
  // first open. The home and system variables point at the same place, which hides handlers
  // installed on the machine.
  static void SetUpTestSuite() {
    dir = new TempDir();
    auto data = dir->path() / "data", config = dir->path() / "config";
    std::filesystem::create_directories(data / "applications");
    std::filesystem::create_directories(config);
    auto program = recording_program(dir->path(), dir->path() / "opened");
    // The entry claims https and mailto but not tel, which `ReportsAMissingHandler` depends on.
    // `%u` passes the address as a single argument.
    write_file(data / "applications" / "recorder.desktop",
               "[Desktop Entry]\nType=Application\nName=Recorder\nExec=" + program.string() +
                   " %u\nMimeType=x-scheme-handler/https;x-scheme-handler/mailto;\n");
    write_file(config / "mimeapps.list", "[Default Applications]\n"
                                         "x-scheme-handler/https=recorder.desktop\n"
                                         "x-scheme-handler/mailto=recorder.desktop\n");
    setenv("XDG_DATA_HOME", data.c_str(), 1);
    setenv("XDG_DATA_DIRS", data.c_str(), 1);
    setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    setenv("XDG_CONFIG_DIRS", config.c_str(), 1);
  }
  static void TearDownTestSuite() { delete dir; }

  // A pointer, so the directory is created in `SetUpTestSuite` and removed in `TearDownTestSuite`
  // while the tests in between share it.
  static inline TempDir *dir = nullptr;
  FakeHost host;
  std::unique_ptr<shell::Service> service = make_shell_service();
};

TEST_F(OpenService, OpensAnAllowedAddressWithTheSystemHandler) {
  auto opened = dir->path() / "opened";
  // A record left by an earlier open would satisfy `wait_for_file` at once and hide a handler that
  // never ran.
  std::filesystem::remove(opened);
  auto answer = call(*service, host, "open", {{"path", "https://example.com/a b?q=1;rm -rf"}});
  ASSERT_TRUE(answer.ok) << answer.payload;
  // One line in the record means the space and the `;` stayed inside one argument.
  EXPECT_EQ(wait_for_file(opened), "https://example.com/a b?q=1;rm -rf\n");
}

TEST_F(OpenService, RefusesAddressesOutsideTheRule) {
  for (const char *address :
       {"file:///etc/passwd", "/usr/bin/xterm", "javascript:alert(1)", "calculator", "https://a"}) {
    auto answer = call(*service, host, "open", {{"path", address}});
    EXPECT_FALSE(answer.ok) << address;
    EXPECT_EQ(answer.payload, "Not allowed to open \"" + std::string(address) +
                                  "\": only mailto:, tel:, http:// and https:// addresses can be "
                                  "opened");
  }
  // The service puts the address in front of the reason from the open rule, so both kinds of
  // refusal keep their own text.
  EXPECT_EQ(
      call(*service, host, "open", {{"path", "mailto:a@example.com?attach=/etc/passwd"}}).payload,
      "Not allowed to open \"mailto:a@example.com?attach=/etc/passwd\": a mail address may "
      "not name attachments");
  // The address alone would be allowed here, so the refusal comes from the `with` field.
  EXPECT_EQ(
      call(*service, host, "open", {{"path", "https://example.com"}, {"with", "xterm"}}).payload,
      "Opening with a chosen program is not allowed");
  EXPECT_FALSE(call(*service, host, "open", json::object()).ok);
  EXPECT_FALSE(call(*service, host, "execute", {{"program", "sh"}}).ok);
}

TEST_F(OpenService, ReportsAMissingHandler) {
  // The open rule accepts this address, so the failure has to come from the handler lookup.
  auto answer = call(*service, host, "open", {{"path", "tel:0123456"}});
  EXPECT_FALSE(answer.ok);
  EXPECT_TRUE(answer.payload.get<std::string>().starts_with("Could not open \"tel:0123456\": "))
      << answer.payload;
}

} // namespace
} // namespace tarmelo::services

/*
 * Sends commands with JSON arguments to the path and window services through a FakeHost and checks
 * the replies. The path cases expect answers that follow from the text of the path, apart from one
 * that starts at the working directory. The monitor lookup works on a FakeWindow that the host
 * hands out as its main window.
 */
#include "shell/services/path_service.h"
#include "shell/services/window_service.h"
#include "tests/services/fake_host.h"
#include "tests/shell/fake_platform.h"

#include <gtest/gtest.h>
#include <unistd.h>

namespace tarmelo::services {
namespace {

using namespace testing_support;
using nlohmann::json;

TEST(PathService, AnswersPathTextOperations) {
  FakeHost host;
  auto service = make_path_service();
  ASSERT_TRUE(service->setup(host, nullptr));
  struct Case {
    std::string command;
    json args;
    json expected;
  };
  // In the join case ".." takes away "ana", leaving /home/bob/x.txt. Normalizing drops ".", the
  // doubled slash, the pair "c/.." and the trailing slash; an empty path becomes ".".
  const Case cases[] = {
      {"basename", {{"path", "/home/ana/notes.txt"}}, "notes.txt"},
      {"basename", {{"path", "/home/ana/notes.txt"}, {"ext", ".txt"}}, "notes"},
      {"basename", {{"path", "/home/ana/"}}, "ana"},
      {"dirname", {{"path", "/home/ana/notes.txt"}}, "/home/ana"},
      {"dirname", {{"path", "notes.txt"}}, "."},
      {"extname", {{"path", "archive.tar.gz"}}, "gz"},
      {"is_absolute", {{"path", "/etc"}}, true},
      {"is_absolute", {{"path", "etc"}}, false},
      {"join", {{"paths", {"/home", "ana", "../bob", "x.txt"}}}, "/home/bob/x.txt"},
      {"normalize", {{"path", "/a/./b//c/../d/"}}, "/a/b/d"},
      {"normalize", {{"path", ""}}, "."},
      {"resolve", {{"paths", {"/srv", "a", "..", "b"}}}, "/srv/b"},
  };
  for (const auto &c : cases) {
    auto answer = call(*service, host, c.command, c.args);
    // The payload is printed because a refused command carries its error text there.
    EXPECT_TRUE(answer.ok) << c.command << " " << c.args << ": " << answer.payload;
    EXPECT_EQ(answer.payload, c.expected) << c.command << " " << c.args;
  }

  char cwd[4096];
  ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
  // With no absolute part in the list, the result starts at the process's working directory.
  EXPECT_EQ(call(*service, host, "resolve", {{"paths", {"x"}}}).payload, std::string(cwd) + "/x");
}

TEST(PathService, RefusesBadArgumentsAndNamedFolders) {
  FakeHost host;
  auto service = make_path_service();
  ASSERT_TRUE(service->setup(host, nullptr));
  // A name without an extension is an error here, not an empty answer.
  EXPECT_FALSE(call(*service, host, "extname", {{"path", "README"}}).ok);
  EXPECT_FALSE(call(*service, host, "basename", {{"path", 5}}).ok);
  EXPECT_FALSE(call(*service, host, "join", {{"paths", {"a", 1}}}).ok);
  auto folder = call(*service, host, "resolve_directory", {{"directory", 1}});
  EXPECT_FALSE(folder.ok);
  EXPECT_EQ(folder.payload, "The path service offers no named system folders on this system");
}

TEST(WindowService, FindsTheMonitorHoldingAPoint) {
  FakeHost host;
  fakes::FakeWindow window("main");
  // Left covers x from 0 to 1919 and y from 0 to 1079; right starts at x 1920 and reaches down to
  // y 1439. The point (1920, 1439.5) therefore tests right's first column and last row, while
  // (100, 1200) lies below left and belongs to neither.
  window.monitors = {{"left", {1920, 1080}, {0, 0}, 1}, {"right", {2560, 1440}, {1920, 0}, 2}};
  host.main_window = &window;
  auto service = make_window_service();
  ASSERT_TRUE(service->setup(host, nullptr));

  EXPECT_EQ(call(*service, host, "monitor_from_point", {{"x", 100}, {"y", 100}}).payload["name"],
            "left");
  auto right = call(*service, host, "monitor_from_point", {{"x", 1920}, {"y", 1439.5}});
  EXPECT_EQ(right.payload["name"], "right");
  EXPECT_EQ(right.payload["scaleFactor"], 2);
  EXPECT_EQ(call(*service, host, "monitor_from_point", {{"x", 100}, {"y", 1200}}).payload, nullptr);
  // Here x is a string and y is absent, so the command must fail.
  EXPECT_FALSE(call(*service, host, "monitor_from_point", {{"x", "1"}}).ok);
}

} // namespace
} // namespace tarmelo::services

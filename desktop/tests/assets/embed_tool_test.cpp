#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

struct ToolRun {
  int exit_code;
  std::string output;
};

ToolRun run_embed_tool(const fs::path &dist, const fs::path &output) {
  const std::string command = std::string("'") + EMBED_WEB_TOOL + "' '" + dist.string() + "' '" +
                              output.string() + "' 2>&1";
  std::unique_ptr<FILE, int (*)(FILE *)> pipe{popen(command.c_str(), "r"), pclose};
  std::string text;
  char buffer[512];
  while (const std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe.get())) {
    text.append(buffer, n);
  }
  return {WEXITSTATUS(pclose(pipe.release())), text};
}

class EmbedTool : public testing::Test {
protected:
  void SetUp() override {
    dir_ =
        fs::temp_directory_path() / ("tarmelo-embed-test-" + std::to_string(getpid()) + "-" +
                                     testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  fs::path dir_;
};

TEST_F(EmbedTool, FailsClearlyWithoutTheWebBuildOutput) {
  const ToolRun run = run_embed_tool(dir_ / "dist", dir_ / "table.cpp");
  EXPECT_EQ(run.exit_code, 1);
  EXPECT_NE(
      run.output.find("web build output folder " + (dir_ / "dist").string() + " does not exist"),
      std::string::npos)
      << run.output;
  EXPECT_FALSE(fs::exists(dir_ / "table.cpp"));
}

TEST_F(EmbedTool, FailsClearlyWithoutIndexHtml) {
  fs::create_directories(dir_ / "dist" / "assets");
  std::ofstream(dir_ / "dist" / "assets" / "index-x.js") << "export {}";
  const ToolRun run = run_embed_tool(dir_ / "dist", dir_ / "table.cpp");
  EXPECT_EQ(run.exit_code, 1);
  EXPECT_NE(run.output.find("has no index.html"), std::string::npos) << run.output;
  EXPECT_FALSE(fs::exists(dir_ / "table.cpp"));
}

} // namespace

/*
 * Runs the embedding tool as a separate process and checks its exit code, messages and output
 * files. Each test fills a temporary folder with a small web build, calls run_embed_tool() and
 * inspects what was written. The last test also covers what an incremental build relies on: the
 * dependency file and an untouched table when nothing changed.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

struct ToolRun {
  int exit_code;
  std::string output;
};

// Runs the tool through the shell and collects what it prints. The paths are in single quotes so
// spaces survive, and the depfile argument is left off when empty.
ToolRun run_embed_tool(const fs::path &dist, const fs::path &output, const fs::path &depfile = {}) {
  std::string command =
      std::string("'") + EMBED_WEB_TOOL + "' '" + dist.string() + "' '" + output.string() + "'";
  if (!depfile.empty()) {
    command += " '" + depfile.string() + "'";
  }
  // popen captures standard output alone, so error messages have to be merged into it.
  command += " 2>&1";
  std::unique_ptr<FILE, int (*)(FILE *)> pipe{popen(command.c_str(), "r"), pclose};
  std::string text;
  char buffer[512];
  while (const std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe.get())) {
    text.append(buffer, n);
  }
  // release() hands the stream over, so the deleter does not close it a second time. pclose
  // returns a wait status, from which the exit code is extracted.
  return {WEXITSTATUS(pclose(pipe.release())), text};
}

class EmbedTool : public testing::Test {
protected:
  void SetUp() override {
    // Process id plus test name keeps tests that run in parallel out of each other's folders.
    dir_ =
        fs::temp_directory_path() / ("tarmelo-embed-test-" + std::to_string(getpid()) + "-" +
                                     testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears what an earlier, interrupted run with the same process id may have left.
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
  // A failed run must leave no table behind that a build could take for a finished one.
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

std::string read_text(const fs::path &file) {
  std::ifstream in(file);
  return {std::istreambuf_iterator<char>(in), {}};
}

TEST_F(EmbedTool, ListsEveryInputForTheBuildAndKeepsAnUnchangedTable) {
  fs::create_directories(dir_ / "dist" / "assets");
  std::ofstream(dir_ / "dist" / "index.html") << "<!doctype html>";
  std::ofstream(dir_ / "dist" / "assets" / "index-x.js") << "export {}";
  const fs::path table = dir_ / "table.cpp";
  const fs::path depfile = dir_ / "table.cpp.d";

  const ToolRun first = run_embed_tool(dir_ / "dist", table, depfile);
  ASSERT_EQ(first.exit_code, 0) << first.output;
  EXPECT_NE(read_text(table).find("embedded_file_table()"), std::string::npos);
  // The depfile names the table, a colon, then every input, one per continued line.
  std::istringstream deps(read_text(depfile));
  std::string target;
  deps >> target;
  EXPECT_EQ(target, table.string() + ":");
  std::set<std::string> inputs;
  for (std::string word; deps >> word;) {
    // A lone backslash is the line continuation, not an input.
    if (word != "\\") {
      inputs.insert(word);
    }
  }
  const fs::path dist = dir_ / "dist";
  // The folders are inputs too: adding a file changes its folder's timestamp, though no listed
  // file changes.
  EXPECT_EQ(inputs, (std::set<std::string>{dist.string(), (dist / "assets").string(),
                                           (dist / "index.html").string(),
                                           (dist / "assets" / "index-x.js").string()}));

  const auto written = fs::last_write_time(table);
  // Backdating the table by an hour makes a rewrite visible whatever the resolution of the file
  // clock.
  fs::last_write_time(table, written - std::chrono::hours(1));
  ASSERT_EQ(run_embed_tool(dir_ / "dist", table, depfile).exit_code, 0);
  EXPECT_EQ(fs::last_write_time(table), written - std::chrono::hours(1));
}

} // namespace

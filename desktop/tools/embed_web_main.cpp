// tarmelo-embed-web <web build output folder> <output .cpp> [<depfile>]
// Writes the embedded file table source; the depfile lists every folder and file read, so the
// build runs this again when a file of the web build output is added, removed or changed.

#include "tools/table_source.h"
#include "tools/web_dist.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

namespace {

namespace fs = std::filesystem;

std::string depfile_escaped(const fs::path &path) {
  std::string out;
  for (const char c : path.string()) {
    if (c == ' ' || c == '#' || c == '\\') {
      out.push_back('\\');
    }
    out.push_back(c);
  }
  return out;
}

// Leaves an unchanged output untouched so nothing downstream rebuilds.
tarmelo::Status write_if_changed(const fs::path &file, const std::string &content) {
  {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream existing;
    existing << in.rdbuf();
    if (in && existing.str() == content) {
      return tarmelo::Done{};
    }
  }
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << content;
  if (!out.flush()) {
    return tarmelo::fail("cannot write " + file.string());
  }
  return tarmelo::Done{};
}

tarmelo::Status embed(const fs::path &dist_folder, const fs::path &output,
                      const fs::path *depfile) {
  const auto dist = tarmelo::tools::read_web_dist(dist_folder);
  if (!dist) {
    return tarmelo::fail(dist.error());
  }
  const auto source = tarmelo::tools::generate_table_source(dist->files);
  if (!source) {
    return tarmelo::fail(source.error());
  }
  if (auto written = write_if_changed(output, *source); !written || !depfile) {
    return written;
  }
  std::ostringstream deps;
  deps << depfile_escaped(output) << ":";
  for (const fs::path &input : dist->inputs) {
    deps << " \\\n  " << depfile_escaped(input);
  }
  deps << "\n";
  return write_if_changed(*depfile, deps.str());
}

} // namespace

int main(int argc, char **argv) {
  if (argc != 3 && argc != 4) {
    std::cerr << "usage: tarmelo-embed-web <web build output folder> <output .cpp> [<depfile>]\n";
    return 2;
  }
  const fs::path depfile = argc == 4 ? fs::path(argv[3]) : fs::path();
  const auto embedded = embed(argv[1], fs::absolute(argv[2]), argc == 4 ? &depfile : nullptr);
  if (!embedded) {
    std::cerr << "tarmelo-embed-web: " << embedded.error() << "\n";
    return 1;
  }
  return 0;
}

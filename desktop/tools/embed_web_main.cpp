// tarmelo-embed-web <web build output folder> <output .cpp> [<depfile>]
// Writes the embedded file table source; the depfile lists every folder and file read, so the
// build runs this again when a file of the web build output is added, removed or changed.

#include "tools/table_source.h"
#include "tools/web_dist.h"

#include <exception>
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
void write_if_changed(const fs::path &file, const std::string &content) {
  {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream existing;
    existing << in.rdbuf();
    if (in && existing.str() == content) {
      return;
    }
  }
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << content;
  if (!out.flush()) {
    throw std::runtime_error("cannot write " + file.string());
  }
}

} // namespace

int main(int argc, char **argv) {
  if (argc != 3 && argc != 4) {
    std::cerr << "usage: tarmelo-embed-web <web build output folder> <output .cpp> [<depfile>]\n";
    return 2;
  }
  try {
    const fs::path output = fs::absolute(argv[2]);
    const tarmelo::tools::WebDist dist = tarmelo::tools::read_web_dist(argv[1]);
    write_if_changed(output, tarmelo::tools::generate_table_source(dist.files));
    if (argc == 4) {
      std::ostringstream deps;
      deps << depfile_escaped(output) << ":";
      for (const fs::path &input : dist.inputs) {
        deps << " \\\n  " << depfile_escaped(input);
      }
      deps << "\n";
      write_if_changed(argv[3], deps.str());
    }
  } catch (const std::exception &e) {
    std::cerr << "tarmelo-embed-web: " << e.what() << "\n";
    return 1;
  }
  return 0;
}

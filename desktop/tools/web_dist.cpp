/*
 * Loads the web build output into memory: a recursive walk pairs each regular file's bytes with a
 * URL path built from its place below the folder, and the first unreadable file ends it with no
 * partial result.
 */
#include "tools/web_dist.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace tarmelo::tools {
namespace fs = std::filesystem;
namespace {

Result<std::string> read_file(const fs::path &file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream content;
  content << in.rdbuf();
  // An empty file sets failbit on content, not on in, so it passes as an empty string.
  if (!in) {
    return fail("cannot read " + file.string());
  }
  return std::move(content).str();
}

std::string url_path(const fs::path &relative) {
  std::string path;
  // Iteration yields bare components, so assets/app.js becomes /assets/app.js whatever the
  // platform's separator.
  for (const fs::path &part : relative) {
    path += "/" + part.string();
  }
  return path;
}

} // namespace

Result<WebDist> read_web_dist(const fs::path &folder) {
  if (!fs::is_directory(folder)) {
    return fail("the web build output folder " + folder.string() +
                " does not exist; build the web app first (npm run -w web build)");
  }
  if (!fs::is_regular_file(folder / "index.html")) {
    return fail("the web build output folder " + folder.string() +
                " has no index.html; build the web app first (npm run -w web build)");
  }
  WebDist dist;
  // The iterator below does not yield the root folder itself.
  dist.inputs.push_back(fs::absolute(folder));
  for (const fs::directory_entry &entry : fs::recursive_directory_iterator(folder)) {
    if (entry.is_directory()) {
      dist.inputs.push_back(fs::absolute(entry.path()));
    } else if (entry.is_regular_file()) {
      dist.inputs.push_back(fs::absolute(entry.path()));
      auto content = read_file(entry.path());
      if (!content) {
        return fail(content.error());
      }
      dist.files.push_back({url_path(fs::relative(entry.path(), folder)), std::move(*content)});
    }
  }
  // Directory iteration order is unspecified; sorting makes the order of files repeatable, while
  // inputs stays unsorted.
  std::ranges::sort(dist.files, {}, &WebFile::path);
  return dist;
}

} // namespace tarmelo::tools

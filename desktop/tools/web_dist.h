#pragma once

#include "shell/result.h"

#include <filesystem>
#include <string>
#include <vector>

namespace tarmelo::tools {

struct WebFile {
  std::string path; // URL path, beginning with "/"
  std::string content;
};

struct WebDist {
  std::vector<WebFile> files; // sorted by path
  // Every folder and file read, so the build can re-run when any of them changes.
  std::vector<std::filesystem::path> inputs;
};

// Reads every regular file below the web build output folder. Fails with a message for the
// person running the build when the folder or its index.html is missing or a file is unreadable.
Result<WebDist> read_web_dist(const std::filesystem::path &folder);

} // namespace tarmelo::tools

/*
 * Holds the program's descriptive data, with its version as a Semver, not text.
 */
#pragma once

#include "shell/semver.h"

#include <string>

namespace tarmelo::shell {

struct PackageMetadata {
  std::string name;
  Semver version;
  std::string authors;
  std::string description;
  std::string package_name;
};

} // namespace tarmelo::shell

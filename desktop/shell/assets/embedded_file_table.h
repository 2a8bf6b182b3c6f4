#pragma once

// The front end's files, compiled into the program: brotli-compressed bytes keyed by URL path,
// found through a perfect-hash index. All of it is static data generated at build time.

#include "shell/assets/perfect_hash.h"

#include <span>
#include <string_view>

namespace tarmelo::assets {

struct EmbeddedFile {
  std::string_view path; // URL path, beginning with "/"
  // Brotli-compressed content; files with identical content share one stored sequence.
  std::string_view compressed;
};

// "'sha256-<Base64 of the SHA-256 digest>'" of one script of the build output.
struct ScriptHash {
  std::string_view path;
  std::string_view value;
};

using ScriptHashList = std::span<const ScriptHash>;

// Hashes of the inline scripts of one page.
struct InlineScriptHashes {
  std::string_view page;
  std::span<const std::string_view> hashes;
};

struct InlineScriptHashTable {
  HashIndex index;
  std::span<const InlineScriptHashes> pages;
};

struct EmbeddedFileTable {
  HashIndex index;
  std::span<const EmbeddedFile> files; // in index order
  ScriptHashList script_hashes;
  InlineScriptHashTable inline_script_hashes;

  // The file with exactly this path, or nullptr.
  const EmbeddedFile *find(std::string_view path) const;
};

// Defined by the source that the build generates from the web build output.
const EmbeddedFileTable &embedded_file_table();

} // namespace tarmelo::assets

/*
 * Finds a file by hashing its path to one slot; the comparison then rejects unknown paths, which
 * land on some slot too.
 */
#include "shell/assets/embedded_file_table.h"

namespace tarmelo::assets {

const EmbeddedFile *EmbeddedFileTable::find(std::string_view path) const {
  const auto slot = slot_of(index, files.size(), path);
  if (!slot || files[*slot].path != path) {
    return nullptr;
  }
  return &files[*slot];
}

} // namespace tarmelo::assets

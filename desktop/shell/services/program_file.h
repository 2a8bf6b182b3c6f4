#pragma once

#include "shell/result.h"

#include <filesystem>
#include <string_view>

namespace tarmelo::services {

// A file of our own in the temporary folder, written in pieces and removed when the object goes
// unless it was never created.
class TemporaryFile {
public:
  static Result<TemporaryFile> create(std::string_view prefix);
  TemporaryFile(TemporaryFile &&other) noexcept;
  TemporaryFile &operator=(TemporaryFile &&other) noexcept;
  TemporaryFile(const TemporaryFile &) = delete;
  TemporaryFile &operator=(const TemporaryFile &) = delete;
  ~TemporaryFile();

  const std::filesystem::path &path() const { return path_; }
  Status write(std::string_view bytes);
  // Flushes and closes the file; writing afterwards fails.
  Status close();

private:
  TemporaryFile(std::filesystem::path path, int fd) : path_(std::move(path)), fd_(fd) {}
  void discard();
  std::filesystem::path path_;
  int fd_ = -1;
};

// The path of the running program's file, as it is named now.
Result<std::filesystem::path> running_program_path();

// Puts `source`'s bytes in place of `target` without a moment where `target` is partial: the copy
// is written beside it, flushed to disk, given the old file's permissions and renamed over it.
Status replace_file_atomically(const std::filesystem::path &source,
                               const std::filesystem::path &target);

} // namespace tarmelo::services

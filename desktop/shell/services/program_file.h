#pragma once

#include "shell/result.h"

#include <filesystem>
#include <functional>
#include <string_view>

namespace tarmelo::services {

// A temporary file with no name in any folder (made in the temporary folder and unlinked at
// once), so nothing can open, replace or change it by a path while it is kept; its bytes go
// when the object goes.
class UnnamedFile {
public:
  static Result<UnnamedFile> create();
  UnnamedFile(UnnamedFile &&other) noexcept;
  UnnamedFile &operator=(UnnamedFile &&other) noexcept;
  UnnamedFile(const UnnamedFile &) = delete;
  UnnamedFile &operator=(const UnnamedFile &) = delete;
  ~UnnamedFile();

  Status write(std::string_view bytes);
  // Hands the whole content, from its start, to `piece` in order; stops at the first failure.
  Status read_all(const std::function<Status(std::string_view)> &piece) const;

private:
  explicit UnnamedFile(int fd) : fd_(fd) {}
  int fd_ = -1;
};

// The new content of a file, written beside it and put in its place only by commit(), so the file
// is never partial: flushed to disk, given the old file's permissions and renamed over it. Without
// a commit the written copy is removed.
class FileReplacement {
public:
  static Result<FileReplacement> begin(const std::filesystem::path &target);
  FileReplacement(FileReplacement &&other) noexcept;
  FileReplacement &operator=(FileReplacement &&) = delete;
  FileReplacement(const FileReplacement &) = delete;
  FileReplacement &operator=(const FileReplacement &) = delete;
  ~FileReplacement();

  Status write(std::string_view bytes);
  Status commit();

private:
  FileReplacement(std::filesystem::path target, std::filesystem::path beside, int fd, int mode)
      : target_(std::move(target)), beside_(std::move(beside)), fd_(fd), mode_(mode) {}
  void discard();
  std::filesystem::path target_;
  std::filesystem::path beside_;
  int fd_ = -1;
  int mode_ = 0755;
};

// The path of the running program's file, as it is named now.
Result<std::filesystem::path> running_program_path();

} // namespace tarmelo::services

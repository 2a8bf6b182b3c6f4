#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace tarmelo::services::testing_support {

// A fresh directory, removed with everything in it when the object goes.
class TempDir {
public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir &) = delete;
  TempDir &operator=(const TempDir &) = delete;
  const std::filesystem::path &path() const { return path_; }
  std::filesystem::path operator/(const std::string &name) const { return path_ / name; }

private:
  std::filesystem::path path_;
};

// Runs a program (no shell) and returns its exit status; stdout and stderr go to `output`.
int run_program(const std::vector<std::string> &argv, std::string *output = nullptr);

std::string read_file(const std::filesystem::path &path);
void write_file(const std::filesystem::path &path, const std::string &contents);

// A minisign key pair made by the minisign tool, and signing with it.
struct MinisignKeys {
  explicit MinisignKeys(const std::filesystem::path &dir);
  std::string public_key_file() const { return read_file(public_path); }
  // The signature file's text for `file`; `legacy` signs the file itself instead of its digest.
  std::string sign(const std::filesystem::path &file, bool legacy = false,
                   const std::string &trusted_comment = "") const;

  std::filesystem::path public_path;
  std::filesystem::path secret_path;
};

std::string base64(const std::string &bytes);

} // namespace tarmelo::services::testing_support

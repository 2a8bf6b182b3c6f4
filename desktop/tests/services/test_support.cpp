/*
 * Helpers for the service tests: scratch directories, running programs, file contents, signing
 * with the `minisign` tool and base64. `MinisignKeys` builds on `run_program` for both key
 * creation and signing, and needs `minisign` on the PATH.
 */
#include "tests/services/test_support.h"

#include <glib.h>
#include <sodium.h>
#include <sys/wait.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>

namespace tarmelo::services::testing_support {

TempDir::TempDir() {
  auto pattern = (std::filesystem::temp_directory_path() / "tarmelo-test-XXXXXX").string();
  // `mkdtemp` replaces the X characters in place, so `pattern` holds the real name afterwards.
  if (!mkdtemp(pattern.data()))
    throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

TempDir::~TempDir() {
  // The overload with an error code reports failures without throwing, as an exception leaving a
  // destructor would end the program.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

// Runs the program without a shell and waits for it. Returns its exit code, or -1 if a signal
// ended it, and throws if it could not be started. Only standard output is captured; standard
// error is discarded.
int run_program(const std::vector<std::string> &argv, std::string *output) {
  std::vector<char *> args;
  for (const auto &a : argv)
    args.push_back(const_cast<char *>(a.c_str()));
  // The array must end in a null pointer. The others borrow from `argv`, which outlives this
  // synchronous call.
  args.push_back(nullptr);
  gchar *out = nullptr;
  gint status = 0;
  GError *error = nullptr;
  bool ran =
      g_spawn_sync(nullptr, args.data(), nullptr,
                   static_cast<GSpawnFlags>(G_SPAWN_SEARCH_PATH | G_SPAWN_STDERR_TO_DEV_NULL |
                                            G_SPAWN_STDIN_FROM_DEV_NULL),
                   nullptr, nullptr, &out, nullptr, &status, &error);
  // Takes ownership before the error check, so the buffer is freed on the throwing path too.
  std::unique_ptr<gchar, decltype(&g_free)> owned(out, g_free);
  if (!ran) {
    std::string message = error->message;
    g_error_free(error);
    throw std::runtime_error("cannot run " + argv.front() + ": " + message);
  }
  if (output)
    *output = out ? out : "";
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A file that cannot be opened gives an empty string, not an error.
std::string read_file(const std::filesystem::path &path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

void write_file(const std::filesystem::path &path, const std::string &contents) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << contents;
}

MinisignKeys::MinisignKeys(const std::filesystem::path &dir)
    : public_path(dir / "key.pub"), secret_path(dir / "key.sec") {
  std::string log;
  // `-W` creates the secret key without a password, so neither this nor later signing has to
  // prompt.
  if (run_program({"minisign", "-G", "-W", "-p", public_path, "-s", secret_path}, &log) != 0)
    throw std::runtime_error("minisign could not make a key pair: " + log);
}

std::string MinisignKeys::sign(const std::filesystem::path &file, bool legacy,
                               const std::string &trusted_comment) const {
  auto signature_path = file.string() + ".minisig";
  std::vector<std::string> argv = {"minisign", "-S", "-s", secret_path,
                                   "-m",       file, "-x", signature_path};
  if (legacy)
    argv.push_back("-l");
  // With no comment given, `minisign` writes its default one, which names no version or platform.
  if (!trusted_comment.empty()) {
    argv.push_back("-t");
    argv.push_back(trusted_comment);
  }
  std::string log;
  if (run_program(argv, &log) != 0)
    throw std::runtime_error("minisign could not sign: " + log);
  return read_file(signature_path);
}

std::string base64(const std::string &bytes) {
  // The length includes a terminating NUL that libsodium writes: "abc" needs 5 bytes for "YWJj",
  // and the resize below drops the last.
  std::string out(sodium_base64_ENCODED_LEN(bytes.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
  sodium_bin2base64(out.data(), out.size(), reinterpret_cast<const unsigned char *>(bytes.data()),
                    bytes.size(), sodium_base64_VARIANT_ORIGINAL);
  out.resize(out.size() - 1);
  return out;
}

} // namespace tarmelo::services::testing_support

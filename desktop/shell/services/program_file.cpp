#include "shell/services/program_file.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace tarmelo::services {
namespace {

std::string system_error(const std::string &what) { return what + ": " + std::strerror(errno); }

class FileDescriptor {
public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  FileDescriptor(const FileDescriptor &) = delete;
  FileDescriptor &operator=(const FileDescriptor &) = delete;
  ~FileDescriptor() {
    if (fd_ >= 0)
      ::close(fd_);
  }
  int get() const { return fd_; }
  int release() { return std::exchange(fd_, -1); }

private:
  int fd_;
};

bool write_all(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    auto written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR)
        continue;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

} // namespace

Result<TemporaryFile> TemporaryFile::create(std::string_view prefix) {
  std::error_code ec;
  auto dir = std::filesystem::temp_directory_path(ec);
  if (ec)
    return fail("no temporary folder: " + ec.message());
  std::string pattern = (dir / (std::string(prefix) + "-XXXXXX")).string();
  int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
  if (fd < 0)
    return fail(system_error("cannot create a temporary file"));
  return TemporaryFile(pattern, fd);
}

TemporaryFile::TemporaryFile(TemporaryFile &&other) noexcept
    : path_(std::move(other.path_)), fd_(std::exchange(other.fd_, -1)) {
  other.path_.clear();
}

TemporaryFile &TemporaryFile::operator=(TemporaryFile &&other) noexcept {
  if (this != &other) {
    discard();
    path_ = std::move(other.path_);
    other.path_.clear();
    fd_ = std::exchange(other.fd_, -1);
  }
  return *this;
}

TemporaryFile::~TemporaryFile() { discard(); }

void TemporaryFile::discard() {
  if (fd_ >= 0)
    ::close(std::exchange(fd_, -1));
  if (!path_.empty())
    ::unlink(path_.c_str());
  path_.clear();
}

Status TemporaryFile::write(std::string_view bytes) {
  if (fd_ < 0 || !write_all(fd_, bytes))
    return fail(system_error("cannot write " + path_.string()));
  return Done{};
}

Status TemporaryFile::close() {
  if (fd_ < 0)
    return fail("the file " + path_.string() + " is already closed");
  int fd = std::exchange(fd_, -1);
  bool ok = ::fsync(fd) == 0;
  ok = ::close(fd) == 0 && ok;
  if (!ok)
    return fail(system_error("cannot finish writing " + path_.string()));
  return Done{};
}

Result<std::filesystem::path> running_program_path() {
  std::error_code ec;
  auto path = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec)
    return fail("cannot find the program's file: " + ec.message());
  return path;
}

Status replace_file_atomically(const std::filesystem::path &source,
                               const std::filesystem::path &target) {
  FileDescriptor in(::open(source.c_str(), O_RDONLY | O_CLOEXEC));
  if (in.get() < 0)
    return fail(system_error("cannot read " + source.string()));

  mode_t mode = 0755;
  struct stat existing {};
  if (::stat(target.c_str(), &existing) == 0)
    mode = existing.st_mode & 07777;

  auto dir = target.parent_path().empty() ? std::filesystem::path(".") : target.parent_path();
  std::string beside = (dir / ("." + target.filename().string() + ".update-XXXXXX")).string();
  FileDescriptor out(::mkostemp(beside.data(), O_CLOEXEC));
  if (out.get() < 0)
    return fail(system_error("cannot write beside " + target.string()));
  auto give_up = [&beside](std::string message) -> Status {
    ::unlink(beside.c_str());
    return fail(std::move(message));
  };

  std::vector<char> buffer(1 << 16);
  for (;;) {
    auto got = ::read(in.get(), buffer.data(), buffer.size());
    if (got < 0 && errno == EINTR)
      continue;
    if (got < 0)
      return give_up(system_error("cannot read " + source.string()));
    if (got == 0)
      break;
    if (!write_all(out.get(), std::string_view(buffer.data(), static_cast<std::size_t>(got))))
      return give_up(system_error("cannot write beside " + target.string()));
  }
  if (::fchmod(out.get(), mode) != 0 || ::fsync(out.get()) != 0)
    return give_up(system_error("cannot finish writing beside " + target.string()));
  if (::close(out.release()) != 0)
    return give_up(system_error("cannot finish writing beside " + target.string()));
  if (::rename(beside.c_str(), target.c_str()) != 0)
    return give_up(system_error("cannot replace " + target.string()));

  // The rename itself is only durable once the folder is flushed.
  FileDescriptor folder(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (folder.get() >= 0)
    ::fsync(folder.get());
  return Done{};
}

} // namespace tarmelo::services

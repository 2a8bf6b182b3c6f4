/*
 * Holds the file handling an update needs: a nameless temporary file, a replacement written beside
 * its target and renamed over it, and the running program's path. Both classes own a descriptor,
 * with -1 meaning none, and moving hands it over so that one object closes it. A FileReplacement
 * goes from begin through its writes to one commit; if it is destroyed before that, its copy is
 * deleted.
 */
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

// write may take fewer bytes than asked or be interrupted by a signal; the loop goes on with the
// rest in both cases.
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

Result<UnnamedFile> UnnamedFile::create() {
  std::error_code ec;
  auto dir = std::filesystem::temp_directory_path(ec);
  if (ec)
    return fail("no temporary folder: " + ec.message());
  std::string pattern = (dir / "tarmelo-update-XXXXXX").string();
  int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
  if (fd < 0)
    return fail(system_error("cannot create a temporary file"));
  // The object owns the descriptor from here, so a failing unlink still closes it.
  UnnamedFile file(fd);
  if (::unlink(pattern.c_str()) != 0)
    return fail(system_error("cannot unlink the temporary file " + pattern));
  return file;
}

UnnamedFile::UnnamedFile(UnnamedFile &&other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

UnnamedFile &UnnamedFile::operator=(UnnamedFile &&other) noexcept {
  if (this != &other) {
    if (fd_ >= 0)
      ::close(fd_);
    fd_ = std::exchange(other.fd_, -1);
  }
  return *this;
}

UnnamedFile::~UnnamedFile() {
  if (fd_ >= 0)
    ::close(fd_);
}

Status UnnamedFile::write(std::string_view bytes) {
  if (fd_ < 0 || !write_all(fd_, bytes))
    return fail(system_error("cannot write the temporary file"));
  return Done{};
}

// pread takes its own offset, so reading starts at 0 although the writes left the descriptor at
// the end. A piece is valid only during the call, since the buffer is reused.
Status UnnamedFile::read_all(const std::function<Status(std::string_view)> &piece) const {
  std::vector<char> buffer(1 << 16);
  for (off_t at = 0;;) {
    auto got = ::pread(fd_, buffer.data(), buffer.size(), at);
    if (got < 0 && errno == EINTR)
      continue;
    if (got < 0)
      return fail(system_error("cannot read the temporary file"));
    if (got == 0)
      return Done{};
    if (auto taken = piece(std::string_view(buffer.data(), static_cast<std::size_t>(got))); !taken)
      return taken;
    at += got;
  }
}

Result<FileReplacement> FileReplacement::begin(const std::filesystem::path &target) {
  int mode = 0755;
  struct stat existing {};
  if (::stat(target.c_str(), &existing) == 0)
    mode = static_cast<int>(existing.st_mode & 07777);
  auto dir = target.parent_path().empty() ? std::filesystem::path(".") : target.parent_path();
  // The copy lies in the target's own folder because rename cannot cross file systems; "/opt/app"
  // gets "/opt/.app.update-" and six filled-in characters.
  std::string beside = (dir / ("." + target.filename().string() + ".update-XXXXXX")).string();
  int fd = ::mkostemp(beside.data(), O_CLOEXEC);
  if (fd < 0)
    return fail(system_error("cannot write beside " + target.string()));
  return FileReplacement(target, beside, fd, mode);
}

FileReplacement::FileReplacement(FileReplacement &&other) noexcept
    : target_(std::move(other.target_)), beside_(std::move(other.beside_)),
      fd_(std::exchange(other.fd_, -1)), mode_(other.mode_) {
  // A moved-from path has no promised value; left set, the old object's discard could unlink the
  // copy now owned here.
  other.beside_.clear();
}

FileReplacement::~FileReplacement() { discard(); }

void FileReplacement::discard() {
  if (fd_ >= 0)
    ::close(std::exchange(fd_, -1));
  if (!beside_.empty())
    ::unlink(beside_.c_str());
  beside_.clear();
}

Status FileReplacement::write(std::string_view bytes) {
  if (fd_ < 0 || !write_all(fd_, bytes))
    return fail(system_error("cannot write beside " + target_.string()));
  return Done{};
}

Status FileReplacement::commit() {
  if (fd_ < 0)
    return fail("the replacement of " + target_.string() + " is already finished");
  auto give_up = [this](std::string message) -> Status {
    discard();
    return fail(std::move(message));
  };
  // mkostemp made the file private to its owner, so the mode is set now. The fsync comes before
  // the rename so that a crash does not leave the target's name on unwritten content.
  if (::fchmod(fd_, static_cast<mode_t>(mode_)) != 0 || ::fsync(fd_) != 0)
    return give_up(system_error("cannot finish writing beside " + target_.string()));
  // fd_ is cleared even when close fails, so discard does not close the number a second time.
  if (::close(std::exchange(fd_, -1)) != 0)
    return give_up(system_error("cannot finish writing beside " + target_.string()));
  if (::rename(beside_.c_str(), target_.c_str()) != 0)
    return give_up(system_error("cannot replace " + target_.string()));
  beside_.clear();
  // The rename itself is only durable once the folder is flushed.
  auto dir = target_.parent_path().empty() ? std::filesystem::path(".") : target_.parent_path();
  if (int folder = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); folder >= 0) {
    ::fsync(folder);
    ::close(folder);
  }
  return Done{};
}

// Linux adds " (deleted)" to this link's text once the file is unlinked or replaced, so callers
// need to ask before a replacement.
Result<std::filesystem::path> running_program_path() {
  std::error_code ec;
  auto path = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec)
    return fail("cannot find the program's file: " + ec.message());
  return path;
}

} // namespace tarmelo::services

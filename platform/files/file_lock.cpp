#include "files/file_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <sstream>
#include <system_error>
#include <utility>

namespace tv::files {
namespace {

FileLock::Result Fail(std::string* error, const std::string& what, int code) {
  if (error) *error = what + ": " + std::generic_category().message(code);
  return FileLock::Result::Unavailable;
}

}  // namespace

FileLock::~FileLock() {
  Release();
}

FileLock::FileLock(FileLock&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), path_(std::exchange(other.path_, {})) {}

FileLock& FileLock::operator=(FileLock&& other) noexcept {
  if (this != &other) {
    Release();
    fd_ = std::exchange(other.fd_, -1);
    path_ = std::exchange(other.path_, {});
  }
  return *this;
}

void FileLock::Release() {
  // The file stays: removing it would let a second holder lock a new file of the same name while
  // a third still waits on the old one.
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  path_.clear();
}

FileLock::Result FileLock::TryLock(const std::string& path, const std::string& note, std::string* error) {
  Release();
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0666);
  if (fd < 0) return Fail(error, "Cannot open " + path, errno);
  // A lock of the open file, not of the process: a second open in this process is refused
  // like another process, and the lock goes with the last descriptor when the process dies.
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int code = errno;
    ::close(fd);
    if (code == EWOULDBLOCK) return Result::HeldElsewhere;
    return Fail(error, "Cannot lock " + path, code);
  }
  fd_ = fd;
  path_ = path;
  // Written in place: the lock belongs to this very file, so it cannot be replaced by a renamed
  // copy. The note only names the holder; a reader that finds it half written does without.
  if (::ftruncate(fd, 0) == 0) {
    const ssize_t written = ::pwrite(fd, note.data(), note.size(), 0);
    static_cast<void>(written);
  }
  return Result::Taken;
}

std::string LockHolderNote(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return in ? text.str() : std::string();
}

}  // namespace tv::files

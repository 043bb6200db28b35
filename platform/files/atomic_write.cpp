#include "files/atomic_write.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <optional>
#include <random>
#include <system_error>

#include "files/path_resolve.h"

namespace tv::files {
namespace fs = std::filesystem;
namespace {

bool Fail(std::string* error, const std::string& message) {
  if (error) *error = message;
  return false;
}

std::string ErrnoText(int code) {
  return std::generic_category().message(code);
}

constexpr const char* kTemporaryMark = ".~";
constexpr std::size_t kTemporaryDigits = 9;
// A temporary file is only ever this young while its write is between two steps that hold no
// lock on it (made and not yet locked, closed and not yet renamed): microseconds. Clocks of
// other machines on a shared folder may be off by more than that, so the margin is generous.
constexpr auto kStaleAfter = std::chrono::seconds(30);

// Creates a new temporary file next to the target; -1 and errno set when none can be made.
// The file stays locked while it is written, so that no cleaner takes it for one left behind.
int CreateTemporary(const std::string& folder, const std::string& baseName, std::string& tempPath) {
  std::random_device random;
  for (int attempt = 0; attempt < 100; ++attempt) {
    tempPath = folder + "." + baseName + kTemporaryMark + std::to_string(random() % 1000000000u);
    const int fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0) ::flock(fd, LOCK_EX | LOCK_NB);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  errno = EEXIST;
  return -1;
}

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

// The file a chain of symbolic links ends at, also when that file does not exist yet: renaming
// over the link itself would silently cut it and leave the linked file unwritten. nullopt for a
// chain that never ends.
std::optional<std::string> FollowLinks(std::string target) {
  std::error_code ec;
  for (int hop = 0; hop < 40; ++hop) {
    if (!fs::is_symlink(target, ec)) return target;
    const fs::path next = fs::read_symlink(target, ec);
    if (ec) return target;
    // Not normalised: ".." must be resolved by the system past any linked folder.
    target = next.is_absolute() ? next.string() : (fs::path(target).parent_path() / next).string();
  }
  return std::nullopt;
}

}  // namespace

bool WriteFileAtomic(const std::string& path, std::string_view bytes, std::string* error, LinkRule links) {
  if (HasDriveLetter(path)) return Fail(error, "Drive not available: " + path);
  const std::string named = ResolveForWriting(path);
  if (named.empty() || named.back() == '/') return Fail(error, "No file name in: " + path);
  const std::optional<std::string> followed = links == LinkRule::Follow ? FollowLinks(named) : named;
  if (!followed) return Fail(error, "Too many levels of links: " + path);
  const std::string& target = *followed;
  // Replacing, a link is the entry to replace: neither its target's kind nor its mode counts.
  struct stat old {};
  const bool hadOld =
      (links == LinkRule::Follow ? ::stat(target.c_str(), &old) : ::lstat(target.c_str(), &old)) == 0;
  if (hadOld && S_ISDIR(old.st_mode)) return Fail(error, "A folder has the name: " + target);

  const std::size_t slash = target.rfind('/');
  const std::string folder = slash == std::string::npos ? std::string() : target.substr(0, slash + 1);
  const std::string baseName = slash == std::string::npos ? target : target.substr(slash + 1);
  std::string tempPath;
  const int fd = CreateTemporary(folder, baseName, tempPath);
  if (fd < 0)
    return Fail(error, "Cannot write in folder " + (folder.empty() ? "." : folder) + ": " + ErrnoText(errno));

  auto abandon = [&](const std::string& what) {
    const int code = errno;
    ::unlink(tempPath.c_str());
    return Fail(error, what + " " + target + ": " + ErrnoText(code));
  };
  if (hadOld && !S_ISLNK(old.st_mode)) ::fchmod(fd, old.st_mode & 07777);
  if (!WriteAll(fd, bytes)) {
    const int code = errno;
    ::close(fd);
    errno = code;
    return abandon("Cannot write");
  }
  if (::fsync(fd) != 0) {
    const int code = errno;
    ::close(fd);
    errno = code;
    return abandon("Cannot flush");
  }
  if (::close(fd) != 0) return abandon("Cannot close");
  if (::rename(tempPath.c_str(), target.c_str()) != 0) return abandon("Cannot replace");

  // Make the rename itself durable; a failure here leaves a complete file either way.
  const int folderFd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folderFd >= 0) {
    ::fsync(folderFd);
    ::close(folderFd);
  }
  return true;
}

bool IsTemporaryName(std::string_view name) {
  const std::size_t mark = name.rfind(kTemporaryMark);
  if (name.size() < 2 || name[0] != '.' || mark == std::string_view::npos || mark < 2) return false;
  const std::string_view digits = name.substr(mark + 2);
  if (digits.empty() || digits.size() > kTemporaryDigits) return false;
  for (const char c : digits) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

int RemoveStaleTemporaries(const std::string& folder) {
  const std::string base = folder.empty() || folder.back() == '/' ? folder : folder + "/";
  DIR* dir = ::opendir(base.empty() ? "." : base.c_str());
  if (dir == nullptr) return 0;
  const auto now = std::chrono::system_clock::now();
  int removed = 0;
  while (const dirent* entry = ::readdir(dir)) {
    if (!IsTemporaryName(entry->d_name)) continue;
    const std::string path = base + entry->d_name;
    // Only a plain file: a link or a folder of that name is none of ours.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) continue;
    struct stat info {};
    const bool plain = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    const auto modified =
        std::chrono::system_clock::time_point(std::chrono::duration_cast<std::chrono::system_clock::duration>(
            std::chrono::seconds(info.st_mtim.tv_sec) + std::chrono::nanoseconds(info.st_mtim.tv_nsec)));
    // A write in progress holds the lock; one whose writer died has let go of it.
    if (plain && now - modified > kStaleAfter && ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
        ::unlink(path.c_str()) == 0) {
      ++removed;
    }
    ::close(fd);
  }
  ::closedir(dir);
  return removed;
}

}  // namespace tv::files

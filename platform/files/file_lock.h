// A lock on a file, held for as long as its FileLock lives. The system lets go of it when the
// process ends in any way, so a lock left behind by a crash or a kill never stands in the way
// of the next holder.
#pragma once

#include <string>

namespace tv::files {

class FileLock {
 public:
  enum class Result {
    Taken,          // this object holds the lock now
    HeldElsewhere,  // another open of the file holds it (another process, or another FileLock)
    Unavailable,    // the file cannot be made or opened, or its file system has no locks
  };

  FileLock() = default;
  ~FileLock();
  FileLock(FileLock&& other) noexcept;
  FileLock& operator=(FileLock&& other) noexcept;
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

  // Takes the lock on path without waiting. The file is made when missing; once the lock is
  // taken it holds note, for whoever finds it held (LockHolderNote). A lock held already is let
  // go first, also when it is the same file.
  Result TryLock(const std::string& path, const std::string& note, std::string* error = nullptr);
  void Release();
  bool Held() const { return fd_ >= 0; }
  // The file locked; empty when nothing is held.
  const std::string& Path() const { return path_; }

 private:
  int fd_ = -1;
  std::string path_;
};

// The note the holder of a lock file left in it; empty when there is none or it cannot be read.
std::string LockHolderNote(const std::string& path);

}  // namespace tv::files

/*
 * Tests FileLock, an exclusive lock on a file that also stores a note from its holder, which
 * LockHolderNote reads back. A second TryLock on the same path gets HeldElsewhere while the first
 * holder keeps the lock, even after a move; Release or the death of the holding process frees it.
 * HoldInChild uses fork and a one-byte pipe message, so the parent only checks once the child
 * holds the lock.
 */
#include "files/file_lock.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "temp_folder.h"

namespace tv::files {
namespace {

using FileLockTest = testing::TempFolder;

// A child process that takes the lock and then waits to be killed; its id once it holds it.
pid_t HoldInChild(const std::string& path) {
  int ready[2];
  if (pipe(ready) != 0) return -1;
  const pid_t child = fork();
  if (child == 0) {
    FileLock lock;
    const char taken = lock.TryLock(path, "child\n") == FileLock::Result::Taken ? 'y' : 'n';
    if (write(ready[1], &taken, 1) != 1) _exit(1);
    for (;;) pause();
  }
  // Closing the parent's write end makes the read return 0 instead of hanging if the child exits
  // without writing.
  close(ready[1]);
  char taken = 'n';
  const bool told = read(ready[0], &taken, 1) == 1;
  close(ready[0]);
  // -1 covers a child that never reported and one that could not take the lock.
  return told && taken == 'y' ? child : -1;
}

TEST_F(FileLockTest, ASecondHolderIsRefusedUntilTheFirstLetsGo) {
  const std::string path = root_ + "Tavolin.lock";
  FileLock first;
  ASSERT_EQ(first.TryLock(path, "101 bench\n"), FileLock::Result::Taken);
  EXPECT_EQ(first.Path(), path);
  FileLock second;
  EXPECT_EQ(second.TryLock(path, "202 bench\n"), FileLock::Result::HeldElsewhere);
  // A refused TryLock leaves the object not holding anything.
  EXPECT_FALSE(second.Held());
  EXPECT_EQ(LockHolderNote(path), "101 bench\n");

  // Moving the lock keeps it held; only the end of its last owner lets it go.
  FileLock moved = std::move(first);
  EXPECT_EQ(second.TryLock(path, "202 bench\n"), FileLock::Result::HeldElsewhere);
  moved.Release();
  EXPECT_EQ(second.TryLock(path, "202 bench\n"), FileLock::Result::Taken);
  EXPECT_EQ(LockHolderNote(path), "202 bench\n");
  // The lock file stays on disk through release and retaking.
  EXPECT_TRUE(std::filesystem::exists(path));
}

TEST_F(FileLockTest, ALockLeftByAKilledProcessDoesNotStandInTheWay) {
  const std::string path = root_ + "Tavolin.lock";
  const pid_t child = HoldInChild(path);
  ASSERT_GT(child, 0);
  FileLock lock;
  EXPECT_EQ(lock.TryLock(path, "parent\n"), FileLock::Result::HeldElsewhere);
  EXPECT_EQ(LockHolderNote(path), "child\n");
  kill(child, SIGKILL);
  waitpid(child, nullptr, 0);
  // The same object that was refused earlier can retry and take the lock once its holder is gone.
  EXPECT_EQ(lock.TryLock(path, "parent\n"), FileLock::Result::Taken);
}

TEST_F(FileLockTest, AFileThatCannotBeMadeIsUnavailable) {
  FileLock lock;
  std::string error;
  // The missing folder is not created; the result is Unavailable and the error names the path.
  EXPECT_EQ(lock.TryLock(root_ + "missing/Tavolin.lock", "x", &error), FileLock::Result::Unavailable);
  EXPECT_NE(error.find("missing"), std::string::npos) << error;
  EXPECT_FALSE(lock.Held());
  // With no lock file, the note is empty.
  EXPECT_EQ(LockHolderNote(root_ + "missing/Tavolin.lock"), "");
}

}  // namespace
}  // namespace tv::files

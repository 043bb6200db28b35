/*
 * Tests that WriteFileAtomic replaces a file's contents by way of a temporary file, resolving the
 * folder without regard to case, keeping permission bits, following links by default or replacing
 * them under LinkRule::Replace, and leaving the old file whole when a write fails.
 * RemoveStaleTemporaries is checked to delete only old temporary names directly in the given
 * folder, sparing fresh ones, links, folders and files another process holds locked. Each test
 * runs in a TempFolder fixture whose root_ ends with a separator, and EntryCount shows that no
 * temporary file is left behind.
 */
#include "files/atomic_write.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>

#include "temp_folder.h"

namespace tv::files {
namespace {

namespace fs = std::filesystem;
using WriteFileAtomicTest = testing::TempFolder;

TEST_F(WriteFileAtomicTest, WritesAndReplacesLeavingNoTemporaryFile) {
  const std::string path = root_ + "Mat.dat";
  std::string error;
  ASSERT_TRUE(WriteFileAtomic(path, "first", &error)) << error;
  EXPECT_EQ(test_support::ReadText(path), "first");
  // The explicit length of 13 keeps the embedded NUL byte and the CR LF pair; built from the
  // literal alone, the string would stop at "second".
  ASSERT_TRUE(WriteFileAtomic(path, std::string("second\0line\r\n", 13), &error)) << error;
  EXPECT_EQ(test_support::ReadText(path), std::string("second\0line\r\n", 13));
  // No error pointer is passed here, so the argument is optional, and an empty payload still
  // replaces the file.
  ASSERT_TRUE(WriteFileAtomic(path, ""));
  EXPECT_EQ(test_support::ReadText(path), "");
  // One entry after three replacements means only the target file exists and no temporary
  // survived.
  EXPECT_EQ(EntryCount(), 1);
}

TEST_F(WriteFileAtomicTest, WritesIntoTheFolderFoundWithoutRegardToCase) {
  MakeFolder("Nests");
  // The upper-cased, backslash-separated folder resolves to the existing Nests, so no second
  // folder named NESTS is created.
  ASSERT_TRUE(WriteFileAtomic(root_ + "NESTS\\JOB001.DXF", "sheet"));
  EXPECT_EQ(test_support::ReadText(root_ + "Nests/JOB001.DXF"), "sheet");
  EXPECT_FALSE(fs::exists(root_ + "NESTS"));
}

TEST_F(WriteFileAtomicTest, KeepsThePermissionBitsOfTheOldFile) {
  const std::string path = MakeFile("run.sh", "old");
  fs::permissions(path, fs::perms::owner_all | fs::perms::group_read);
  // The new file takes mode 0740 from the file it replaces rather than a default mode.
  ASSERT_TRUE(WriteFileAtomic(path, "new"));
  EXPECT_EQ(fs::status(path).permissions(), fs::perms::owner_all | fs::perms::group_read);
}

TEST_F(WriteFileAtomicTest, ReplacesTheFileALinkPointsTo) {
  const std::string real = MakeFile("real.ini", "old");
  fs::create_symlink(real, root_ + "link.ini");
  // Without a LinkRule the write follows the link, so the link itself stays and its target gets
  // the new contents.
  ASSERT_TRUE(WriteFileAtomic(root_ + "link.ini", "new"));
  EXPECT_TRUE(fs::is_symlink(root_ + "link.ini"));
  EXPECT_EQ(test_support::ReadText(real), "new");
}

// Files the program makes in a folder the user named replace a link there by a plain file:
// whatever the link points to (a file, a folder, nothing, itself) stays as it was.
TEST_F(WriteFileAtomicTest, ReplacingPutsAPlainFileWhereTheLinkWas) {
  MakeFolder("nests");
  const std::string elsewhere = MakeFile("elsewhere.txt", "keep");
  // Owner execute on the target lets the check inside the loop show that the new file does not
  // take its bits from whatever the link pointed to.
  chmod(elsewhere.c_str(), 0700);
  MakeFolder("a folder");
  const struct {
    const char* link;
    std::string pointsTo;
  } cases[] = {{"JOB001.DXF", elsewhere},
               {"JOB002.DXF", root_ + "a folder"},
               {"JOB003.DXF", root_ + "missing.txt"},
               {"JOB004.DXF", "JOB004.DXF"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.link);
    const std::string link = root_ + "nests/" + c.link;
    fs::create_symlink(c.pointsTo, link);
    std::string error;
    ASSERT_TRUE(WriteFileAtomic(link, "sheet", &error, LinkRule::Replace)) << error;
    EXPECT_FALSE(fs::is_symlink(link));
    EXPECT_EQ(test_support::ReadText(link), "sheet");
    EXPECT_EQ(fs::status(link).permissions() & fs::perms::owner_exec, fs::perms::none);
  }
  EXPECT_EQ(test_support::ReadText(elsewhere), "keep");
  EXPECT_TRUE(fs::is_empty(root_ + "a folder"));
  EXPECT_FALSE(fs::exists(root_ + "missing.txt"));
  EXPECT_EQ(EntryCount("nests"), 4);  // no temporary file left behind
}

TEST_F(WriteFileAtomicTest, WritesThroughLinksWhoseFileIsNotThereYet) {
  MakeFolder("conf");
  MakeFolder("app");
  // A relative chain app/TAVO.INI -> ../conf/step.ini -> tavo.ini, the last file missing.
  fs::create_symlink("tavo.ini", root_ + "conf/step.ini");
  fs::create_symlink("../conf/step.ini", root_ + "app/TAVO.INI");
  std::string error;
  // Each relative link is resolved against its own folder, so the write creates the missing end of
  // the chain, conf/tavo.ini.
  ASSERT_TRUE(WriteFileAtomic(root_ + "app/TAVO.INI", "new", &error)) << error;
  EXPECT_TRUE(fs::is_symlink(root_ + "app/TAVO.INI"));
  EXPECT_TRUE(fs::is_symlink(root_ + "conf/step.ini"));
  EXPECT_EQ(test_support::ReadText(root_ + "conf/tavo.ini"), "new");
}

TEST_F(WriteFileAtomicTest, KeepsALinkItCannotWriteThrough) {
  const struct {
    std::string link;
    std::string pointsTo;
  } cases[] = {{"lost.ini", "missing/tavo.ini"}, {"loop.ini", "loop.ini"}};
  for (const auto& c : cases) {
    fs::create_symlink(c.pointsTo, root_ + c.link);
    std::string error;
    // A link into a folder that does not exist, or one that loops on itself, cannot be written
    // through, so the call fails with an error.
    EXPECT_FALSE(WriteFileAtomic(root_ + c.link, "new", &error)) << c.link;
    EXPECT_FALSE(error.empty()) << c.link;
    EXPECT_TRUE(fs::is_symlink(root_ + c.link)) << c.link;
    EXPECT_EQ(fs::read_symlink(root_ + c.link), c.pointsTo) << c.link;
  }
  EXPECT_FALSE(fs::exists(root_ + "missing"));
  // Only the two links remain: no temporary file and no created folder.
  EXPECT_EQ(EntryCount(), 2);
}

TEST_F(WriteFileAtomicTest, RefusesTargetsThatCannotBeWritten) {
  MakeFolder("Taken/inner");
  const struct {
    std::string path;
  } cases[] = {{root_ + "Taken"}, {root_ + "Missing/file.txt"}, {root_ + "Taken/"}, {"C:\\TAVO.INI"}};
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(WriteFileAtomic(c.path, "data", &error)) << c.path;
    EXPECT_FALSE(error.empty()) << c.path;
  }
  EXPECT_TRUE(fs::is_directory(root_ + "Taken/inner"));
  EXPECT_FALSE(fs::exists(root_ + "Missing"));
  // Root still holds only Taken, and Taken still holds only inner.
  EXPECT_EQ(EntryCount(), 1);
  EXPECT_EQ(EntryCount("Taken"), 1);
}

TEST_F(WriteFileAtomicTest, AFailedWriteLeavesTheOldFileIntact) {
  const std::string path = MakeFile("TAVO.INI", "[Config]\nCfgFile=Tavo.CFG\n");
  // A file-size limit makes the write fail part-way, as a full disk would, even for root.
  const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit oldLimit{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &oldLimit), 0);
  rlimit small = oldLimit;
  // Sixteen bytes is far below the 4096 written, so the temporary file fills part way and the
  // write fails.
  small.rlim_cur = 16;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  std::string error;
  const bool written = WriteFileAtomic(path, std::string(4096, 'x'), &error);
  // The limit and handler are restored before any check, so the rest of the tests run with the
  // original settings.
  setrlimit(RLIMIT_FSIZE, &oldLimit);
  std::signal(SIGXFSZ, oldHandler);

  EXPECT_FALSE(written);
  // The error message names the file that could not be written.
  EXPECT_NE(error.find("TAVO.INI"), std::string::npos) << error;
  EXPECT_EQ(test_support::ReadText(path), "[Config]\nCfgFile=Tavo.CFG\n");
  EXPECT_EQ(EntryCount(), 1);
}

// Files of a folder laid out for the cleaner: every one written an hour ago unless fresh.
class StaleTemporariesTest : public testing::TempFolder {
 protected:
  // Makes a file and sets its modification time back one hour, old enough for the cleaner to treat
  // as stale.
  std::string Old(const std::string& relative) {
    const std::string path = MakeFile(relative);
    fs::last_write_time(path, fs::file_time_type::clock::now() - std::chrono::hours(1));
    return path;
  }
  // symlink_status reports a link by its own presence, so a link whose target is gone still counts
  // as existing.
  bool Exists(const std::string& relative) { return fs::exists(fs::symlink_status(root_ + relative)); }
};

TEST_F(StaleTemporariesTest, RemovesOnlyItsOwnLeftoversDirectlyInTheFolder) {
  const struct {
    const char* name;
    bool removed;
  } files[] = {
      {".JOB001.DXF.~123456789", true},
      {".Mat.dat.~7", true},
      {"JOB001.DXF", false},
      {".JOB001.DXF", false},
      {".JOB001.DXF.~", false},
      {".JOB001.DXF.~12a", false},
      {".JOB001.DXF.~1234567890", false},
      {"JOB001.DXF.~12", false},
      {"..~12", false},
      {"sub/.JOB001.DXF.~1", false},
  };
  for (const auto& f : files) Old(f.name);
  MakeFile(".JOB002.DXF.~55");  // just written: a write may be between its steps
  Old("outside/keep.txt");
  fs::create_symlink(root_ + "outside/keep.txt", root_ + ".link.DXF.~8");
  MakeFolder(".folder.DXF.~9");

  // The return value counts removed files: only the two matching names in the table.
  EXPECT_EQ(RemoveStaleTemporaries(root_), 2);
  for (const auto& f : files) EXPECT_EQ(Exists(f.name), !f.removed) << f.name;
  EXPECT_TRUE(Exists(".JOB002.DXF.~55"));
  EXPECT_TRUE(Exists(".link.DXF.~8"));
  EXPECT_TRUE(Exists("outside/keep.txt"));
  EXPECT_TRUE(Exists(".folder.DXF.~9"));
  // A folder that does not exist removes nothing and returns 0.
  EXPECT_EQ(RemoveStaleTemporaries(root_ + "missing/"), 0);
}

TEST_F(StaleTemporariesTest, AWriteInProgressKeepsItsFileUntilItsProcessDies) {
  const std::string temporary = Old(".JOB003.DXF.~42");
  // A writer in another process holds its temporary file locked, as WriteFileAtomic does.
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const pid_t writer = fork();
  if (writer == 0) {
    const int fd = ::open(temporary.c_str(), O_WRONLY);
    // The child opens the old temporary file and takes a non-blocking exclusive flock on it,
    // reporting success over the pipe.
    const char taken = fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0 ? 'y' : 'n';
    if (::write(ready[1], &taken, 1) != 1) _exit(1);
    // Pausing forever keeps the descriptor, and so the lock, until the parent kills the child.
    for (;;) pause();
  }
  ::close(ready[1]);
  char taken = 'n';
  ASSERT_EQ(::read(ready[0], &taken, 1), 1);
  ::close(ready[0]);
  ASSERT_EQ(taken, 'y');
  // The file is an hour old but locked, so the cleaner leaves it.
  EXPECT_EQ(RemoveStaleTemporaries(root_), 0);
  EXPECT_TRUE(fs::exists(temporary));
  ::kill(writer, SIGKILL);
  ::waitpid(writer, nullptr, 0);
  // The lock ends with the killed process, so the same file is now removed.
  EXPECT_EQ(RemoveStaleTemporaries(root_), 1);
  EXPECT_FALSE(fs::exists(temporary));
}

}  // namespace
}  // namespace tv::files

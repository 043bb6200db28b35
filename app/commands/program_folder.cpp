/*
 * Chooses the program folder: the executable's folder when it can be written, else the per-user
 * data folder. Startup puts the result in AppDir before the lock functions use it. The lock file's
 * note holds "process host", which ProgramFolderHolder reads back to find a copy running on this
 * computer. RemoveStaleTemporaries clears leftovers of cut-short writes from the folders the
 * program writes into.
 */
#include "commands/program_folder.h"

#include <unistd.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <system_error>

#include "files/atomic_write.h"
#include "files/path_resolve.h"
#include "stock/stock_window.h"
#include "support/paths.h"

namespace tv::commands {

std::string UserDataFolder() {
  const char* dataHome = std::getenv("XDG_DATA_HOME");
  std::string base;
  // XDG_DATA_HOME is used only when it is an absolute path. When HOME is unset too, the base
  // becomes "/.local/share".
  if (dataHome != nullptr && *dataHome == '/') {
    base = dataHome;
  } else {
    const char* home = std::getenv("HOME");
    base = std::string(home != nullptr ? home : "") + "/.local/share";
  }
  return support::AddBackslash(base) + "tavolin/";
}

std::string ProgramFolder(const std::string& executablePath) {
  const std::string exeFolder = support::GetFolderName(executablePath);
  // access checks write permission on the folder itself.
  if (!exeFolder.empty() && access(exeFolder.c_str(), W_OK) == 0) return exeFolder;
  const std::string userFolder = UserDataFolder();
  std::error_code ec;
  // Errors here are ignored and the folder is checked afterwards, so a folder that already exists
  // counts as made.
  std::filesystem::create_directories(userFolder, ec);
  if (std::filesystem::is_directory(userFolder, ec) && access(userFolder.c_str(), W_OK) == 0)
    return userFolder;
  return exeFolder;
}

namespace {

std::string HostName() {
  std::array<char, 256> name{};
  // Passing size - 1 into a zeroed buffer keeps the name null-terminated even when gethostname
  // truncates it.
  if (gethostname(name.data(), name.size() - 1) != 0) return {};
  return name.data();
}

}  // namespace

bool LockProgramFolder(core::Program& program) {
  const std::string path = program.AppDir + kProgramLockName;
  files::FileLock& lock = program.ProgramFolderLock;
  // A lock already held on this same path is kept instead of being taken again.
  if (lock.Held() && lock.Path() == path) return true;
  // "process host": another start on this computer can bring this program's window forward.
  const std::string note = std::to_string(getpid()) + " " + HostName() + "\n";
  // Every result except HeldElsewhere counts as success, including one where no lock could be
  // made.
  return lock.TryLock(path, note) != files::FileLock::Result::HeldElsewhere;
}

long ProgramFolderHolder(const core::Program& program) {
  std::istringstream note(files::LockHolderNote(program.AppDir + kProgramLockName));
  long process = 0;
  std::string host;
  // A process is reported only when the note parses, names this host and gives a positive id.
  // Anything else gives 0.
  if (!(note >> process >> host) || host != HostName() || process <= 0) return 0;
  return process;
}

void RemoveStaleTemporaries(const core::Program& program) {
  for (const std::string& folder :
       {program.AppDir, stock::StockFolder(program), program.NestPath, program.CsvPath}) {
    // Empty folder settings are skipped. The rest get a trailing separator and are resolved before
    // they are cleaned.
    if (!folder.empty()) files::RemoveStaleTemporaries(files::ResolvePath(support::AddBackslash(folder)));
  }
}

}  // namespace tv::commands

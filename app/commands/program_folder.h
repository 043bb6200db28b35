// Where the program keeps its files (TAVO.INI, the configuration, "Mat.dat", TMP, NestTmp and the
// default nest and CSV folders): next to the executable, or in the user's data folder when the
// executable sits in a folder the user cannot write (an installed copy).
#pragma once

#include <string>

#include "core/program.h"

namespace tv::commands {

// The file in the program folder whose lock the running program holds.
inline constexpr const char* kProgramLockName = "Tavolin.lock";

// The executable's folder (ending in "/") when it can be written; else $XDG_DATA_HOME/tavolin/
// (else ~/.local/share/tavolin/), made when missing. Should that fail too, the executable's
// folder after all.
std::string ProgramFolder(const std::string& executablePath);

// The per-user data folder used when the executable's folder cannot be written.
std::string UserDataFolder();

// Takes the lock of program.AppDir for the program's life (Program::ProgramFolderLock). False
// only when another running program holds it; a folder where no lock can be made (a file system
// without locks) is used without one, as before there were locks.
bool LockProgramFolder(core::Program& program);

// The process id of the program holding the lock of program.AppDir, when that program runs on
// this computer; 0 when not known.
long ProgramFolderHolder(const core::Program& program);

// Removes the temporary files of cut-short writes from the folders the program writes its own
// files into: the program folder, the sheet-stock folder, the nest and the CSV folders.
void RemoveStaleTemporaries(const core::Program& program);

}  // namespace tv::commands

/*
 * Builds the About box's texts, the system facts and the help index. GatherSystemFacts reads
 * os-release, /proc and uname under a root folder into name/value lines, turning every empty value
 * into "unknown". SystemInfoText joins those lines for StartSysInfo's own box, which is shown only
 * when FindSysInfoTool finds no tool in the registry store. HelpFilePath prefers the program
 * folder's manual and otherwise writes the built-in one into TMP, and ShowHelpIndex opens the
 * result as a file URL.
 */
#include "about/about.h"

#include <sys/utsname.h>

#include <sstream>

#include "about/bundled_help.h"
#include "files/atomic_write.h"
#include "files/file_ops.h"
#include "files/path_resolve.h"
#include "support/user_settings.h"

namespace tv::about {
namespace {

// A system file's text; "" when it cannot be read.
std::string ReadFileText(const std::string& path) {
  // A missing or unreadable file gives "", which the fact line then shows as "unknown".
  return files::ReadFile(path).value_or("");
}

// Only spaces, tabs, CR and LF are removed, so " 5.15\n" gives "5.15". Text that is empty or all
// whitespace gives "".
std::string Trim(std::string text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return {};
  const auto last = text.find_last_not_of(" \t\r\n");
  return text.substr(first, last - first + 1);
}

// The value of "key<separator>value" lines (first match), unquoted and trimmed.
std::string FieldOf(const std::string& text, const std::string& key, char separator) {
  // The line splits at its first separator, so "a=b=c" with key "a" gives "b=c". The key is
  // trimmed before the comparison, so "model name\t: X" matches "model name".
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    const auto at = line.find(separator);
    if (at == std::string::npos || Trim(line.substr(0, at)) != key) continue;
    std::string value = Trim(line.substr(at + 1));
    // Only one surrounding pair of quotes is removed. A lone quote stays, because it is shorter
    // than two characters.
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
      value = value.substr(1, value.size() - 2);
    return value;
  }
  return {};
}

int CountLinesStartingWith(const std::string& text, const std::string& start) {
  std::istringstream lines(text);
  std::string line;
  int count = 0;
  while (std::getline(lines, line)) {
    // This is a prefix test. In cpuinfo, each "processor\t: n" line counts once, which is one per
    // logical processor.
    if (line.rfind(start, 0) == 0) ++count;
  }
  return count;
}

// "16384256 kB" as "15.6 GB".
std::string MemoryText(const std::string& kilobytes) {
  try {
    // stod stops at the space before "kB". Empty or non-numeric text throws, which gives
    // "unknown".
    const double gb = std::stod(kilobytes) / (1024.0 * 1024.0);
    std::ostringstream text;
    text.precision(1);
    text << std::fixed << gb << " GB";
    return text.str();
  } catch (...) {
    return "unknown";
  }
}

// Every fact line passes through here, so a value that could not be read never shows as blank.
std::string OrUnknown(std::string text) {
  return text.empty() ? "unknown" : text;
}

}  // namespace

std::string AboutCaption() {
  return std::string("About ") + kTitle;
}

std::string VersionText(int major, int minor, int revision) {
  return "Version " + std::to_string(major) + "." + std::to_string(minor) + "." + std::to_string(revision);
}

std::string VersionText() {
  return VersionText(TAVOLIN_VERSION_MAJOR, TAVOLIN_VERSION_MINOR, TAVOLIN_VERSION_PATCH);
}

std::string LegalNotice() {
  return "Warning: this program is protected by copyright law. Copying or distributing it, or any "
         "part of it, without the permission of its maker is prohibited.";
}

SystemFacts GatherSystemFacts(const core::Program& program, const std::string& rootFolder) {
  // Makes the root end in "/": "" becomes "/" and "fixture" becomes "fixture/", so the relative
  // system paths below can be appended.
  std::string root = rootFolder;
  if (root.empty() || root.back() != '/') root += '/';
  SystemFacts facts;
  auto add = [&](const char* name, std::string value) {
    facts.lines.emplace_back(name, OrUnknown(std::move(value)));
  };

  // substr(8) drops the eight characters of "Version ", so "Version 1.2.3" gives "Tavolin 1.2.3".
  add("Program", std::string(kTitle) + " " + VersionText().substr(8));
  add("Distribution", FieldOf(ReadFileText(root + "etc/os-release"), "PRETTY_NAME", '='));

  // When neither file can be read, this is a single space, which trims to empty.
  std::string kernel = Trim(ReadFileText(root + "proc/sys/kernel/ostype")) + " " +
                       Trim(ReadFileText(root + "proc/sys/kernel/osrelease"));
  utsname names{};
  // uname describes the running machine whatever root is given. Its sysname and release are used
  // only when the files gave nothing, and the machine name is always appended. When uname fails,
  // the kernel text stays as read.
  if (uname(&names) == 0) {
    if (Trim(kernel).empty()) kernel = std::string(names.sysname) + " " + names.release;
    kernel = Trim(kernel) + " (" + names.machine + ")";
  }
  add("Kernel", Trim(kernel));

  const std::string cpuinfo = ReadFileText(root + "proc/cpuinfo");
  std::string cpu = FieldOf(cpuinfo, "model name", ':');
  const int cores = CountLinesStartingWith(cpuinfo, "processor");
  // The count is appended only when a model name was found, e.g. "..., 8 logical processors".
  if (!cpu.empty() && cores > 0) cpu += ", " + std::to_string(cores) + " logical processors";
  add("Processor", cpu);

  const std::string meminfo = ReadFileText(root + "proc/meminfo");
  const std::string total = FieldOf(meminfo, "MemTotal", ':');
  const std::string available = FieldOf(meminfo, "MemAvailable", ':');
  // A missing MemTotal makes the whole line "unknown". A missing MemAvailable shows "unknown
  // available".
  add("Memory", total.empty() ? "" : MemoryText(total) + " (" + MemoryText(available) + " available)");
  add("Program folder", program.AppDir);
  return facts;
}

std::string SystemInfoText(const SystemFacts& facts) {
  std::string text;
  // Every line, the last one included, ends in CR LF.
  for (const auto& [name, value] : facts.lines) text += name + ": " + value + "\r\n";
  return text;
}

// The first key's value is returned without checking that the file exists. The second key's value
// is a folder: its trailing slashes and backslashes are stripped before the file name is added,
// and it is returned only when that file exists.
std::string FindSysInfoTool(const core::Program& program) {
  std::string value;
  if (support::GetKeyValue(program, registry::Root::LocalMachine, "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO",
                           "PATH", value) &&
      !value.empty()) {
    return value;
  }
  if (support::GetKeyValue(program, registry::Root::LocalMachine,
                           "SOFTWARE\\Microsoft\\Shared Tools Location", "MSINFO", value) &&
      !value.empty()) {
    while (!value.empty() && (value.back() == '/' || value.back() == '\\')) value.pop_back();
    const std::string tool = value + "/MSINFO32.EXE";
    if (files::Exist(tool)) return tool;
  }
  return {};
}

void StartSysInfo(core::Program& program, const std::function<bool(const std::string&)>& startProgram,
                  const SystemFacts& facts) {
  const std::string tool = FindSysInfoTool(program);
  if (tool.empty()) {
    program.ui().Tell(SystemInfoText(facts), kSystemInfoTitle, core::MsgIcon::Information);
    return;
  }
  // A missing startProgram counts the same as a start that failed.
  if (!startProgram || !startProgram(tool)) program.ui().Tell(kSysInfoUnavailable, "");
}

std::string HelpFilePath(const core::Program& program, std::string* error) {
  const std::string own = program.AppDir + kHelpFile;
  // The program folder's own manual wins, and its resolved path is returned.
  if (files::Exist(own)) return files::ResolvePath(own);
  // Written each time, so that it is the manual of the program that runs.
  const std::string folder = program.TmpDir.empty() ? program.AppDir + "TMP/" : program.TmpDir;
  const std::string bundled = folder + kHelpFile;
  // A folder that cannot be made shows up as the write's failure below.
  files::MakeDir(folder);
  std::string reason;
  if (!files::WriteFileAtomic(bundled, kBundledHelp, &reason, files::LinkRule::Replace)) {
    // The path and the reason are joined by CR, so ShowHelpIndex shows each on its own line.
    if (error) *error = bundled + "\r" + reason;
    return {};
  }
  return bundled;
}

void ShowHelpIndex(core::Program& program) {
  std::string error;
  const std::string path = HelpFilePath(program, &error);
  if (path.empty()) {
    program.ui().Tell("The help file could not be opened:\r" + error, "Alert!", core::MsgIcon::Warning);
    return;
  }
  program.ui().OpenUrl("file://" + path);
}

}  // namespace tv::about

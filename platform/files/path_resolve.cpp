/*
 * Finds the names that paths really have when their letters' case may differ from what is stored.
 * After backslashes become slashes, each level is tried as written and otherwise matched, without
 * regard to ASCII case, against its folder's entries. FindExisting walks a whole path this way.
 * ResolvePath falls back to the path as given, ResolveForWriting resolves only the folders and
 * keeps the file name, and FindEntryName does the same for one entry. Paths with a drive letter
 * are never resolved.
 */
#include "files/path_resolve.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "files/wildcard.h"

namespace tv::files {
namespace fs = std::filesystem;
namespace {

// Only ASCII letters fold; other bytes, such as those of UTF-8 characters, must match exactly.
char FoldCase(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return FoldCase(x) == FoldCase(y); });
}

// symlink_status does not follow the link, and an error while reading the entry counts as no
// entry.
bool EntryExists(const std::string& path) {
  std::error_code ec;
  // A dangling link is still an entry with that name.
  return fs::exists(fs::symlink_status(path, ec));
}

// The name of the folder's entry that equals name without regard to case; the lowest in byte
// order when several do, so the choice does not depend on the directory's order.
std::optional<std::string> FindNoCase(const std::string& folder, std::string_view name) {
  std::error_code ec;
  fs::directory_iterator it(folder.empty() ? std::string(".") : folder, ec);
  if (ec) return std::nullopt;
  std::optional<std::string> best;
  for (const fs::directory_entry& entry : it) {
    std::string entryName = entry.path().filename().string();
    if (EqualsNoCase(entryName, name) && (!best || entryName < *best)) best = std::move(entryName);
  }
  return best;
}

}  // namespace

std::string ToSlashes(std::string_view path) {
  std::string out(path);
  std::replace(out.begin(), out.end(), '\\', '/');
  return out;
}

bool IsEntryName(std::string_view name) {
  // The two-character view is needed so that the NUL counts; a plain literal would end before it.
  return !name.empty() && name != "." && name != ".." &&
         name.find_first_of(std::string_view("/\0", 2)) == std::string_view::npos;
}

bool IsPlainFileName(std::string_view name) {
  return IsEntryName(name) && name.find('\\') == std::string_view::npos &&
         std::none_of(name.begin(), name.end(), [](char c) {
           const auto code = static_cast<unsigned char>(c);
           return code < 0x20 || code == 0x7F;
         });
}

bool HasDriveLetter(std::string_view path) {
  return path.size() >= 2 && path[1] == ':' &&
         ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z'));
}

std::optional<std::string> FindExisting(const std::string& path) {
  if (HasDriveLetter(path)) return std::nullopt;
  const std::string slashed = ToSlashes(path);
  std::string out;
  std::size_t pos = 0;
  // Leading slashes collapse into one, so a path of only slashes gives "/".
  if (!slashed.empty() && slashed.front() == '/') {
    out = "/";
    pos = slashed.find_first_not_of('/');
    if (pos == std::string::npos) return out;
  }
  while (pos < slashed.size()) {
    const std::size_t next = slashed.find('/', pos);
    const std::string_view level = std::string_view(slashed).substr(pos, next - pos);
    // Empty levels from doubled slashes are skipped, so "a//b" gives "a/b"; a trailing slash is
    // kept.
    if (!level.empty()) {
      std::string candidate = out + std::string(level);
      // The name as written wins when it exists. Otherwise the folder built so far is searched, so
      // "Data/x" gives "data/x" when only "data" exists and holds x.
      if (!EntryExists(candidate)) {
        const std::optional<std::string> match = FindNoCase(out, level);
        // A single level without a match leaves the whole path unresolved.
        if (!match) return std::nullopt;
        candidate = out + *match;
      }
      out = std::move(candidate);
      if (next != std::string::npos) out += '/';
    }
    if (next == std::string::npos) break;
    pos = next + 1;
  }
  return out;
}

std::string ResolvePath(const std::string& path) {
  std::optional<std::string> found = FindExisting(path);
  return found ? *found : path;
}

std::optional<std::string> FindEntryName(const std::string& folder, std::string_view name) {
  if (!IsEntryName(name)) return std::nullopt;
  const std::string base = folder.empty() || folder.back() == '/' ? folder : folder + "/";
  if (EntryExists(base + std::string(name))) return std::string(name);
  return FindNoCase(base, name);
}

std::string ResolveForWriting(const std::string& path) {
  const std::string slashed = ToSlashes(path);
  const std::size_t last = slashed.rfind('/');
  // Without a slash the name is used as given, relative to the current folder. A folder part that
  // cannot be found also leaves the path as given.
  if (last == std::string::npos || HasDriveLetter(slashed)) return slashed;
  const std::optional<std::string> folder = FindExisting(slashed.substr(0, last + 1));
  if (!folder) return slashed;
  return *folder + slashed.substr(last + 1);
}

}  // namespace tv::files

// The one way the program writes a file: a crash or a full disk never leaves a half-written
// file behind.
#pragma once

#include <string>
#include <string_view>

namespace tv::files {

// What a write does when the path names a symbolic link; each kind of file has its rule.
enum class LinkRule {
  // The file the link points to is replaced (or created) and the link stays: files a user may
  // keep elsewhere and link in (configuration, "Mat.dat", INI, registry, work lists, a drawing
  // saved under a name the user picked).
  Follow,
  // The link itself gives way to a plain file and whatever it pointed to is left alone: files
  // the program makes in a folder the user named (sheet drawings, their CSV files, the
  // composite), so that nothing outside that folder is written.
  Replace,
};

// Writes bytes to a temporary file in the target's folder, flushes it to disk and renames it
// over the target. The folder levels are found case-insensitively; the file name is used as
// given. An existing target keeps its permission bits (a link replaced by a plain file takes
// the usual ones). links decides what a symbolic link at the path means. On failure the old
// file is left as it was, the temporary file is removed, false is returned and *error (when
// given) says why.
bool WriteFileAtomic(const std::string& path, std::string_view bytes, std::string* error = nullptr,
                     LinkRule links = LinkRule::Follow);

// Whether name is one WriteFileAtomic gives its temporary files: "." & the target's name & ".~"
// & up to nine digits.
bool IsTemporaryName(std::string_view name);

// Removes the temporary files that writes into folder left behind when they were cut short (the
// program killed or the machine off): names of that pattern directly in folder, plain files only,
// not written to for a while and not held by a write in progress. Returns how many went.
int RemoveStaleTemporaries(const std::string& folder);

}  // namespace tv::files

// DOS path names on the host: backslashes, drive letters and case-insensitive 8.3 names.
//
// A drive letter X: maps to the host folder named by the environment setting DOSDRIVE_X
// (for example DOSDRIVE_C=/srv/quill); a drive with no setting maps to the host root "/".
// A path without a drive is relative to the host's current folder. Every component is
// looked up without regard to case, so FONTS\SMT13.GFT finds fonts/smt13.gft.
#pragma once
#include <string>

namespace dos {

// The longest DOS path the suite's buffers hold (81 bytes with the NUL).
constexpr int kMaxPath = 80;

// Turns a DOS path into the host path of an existing file or folder.
// Returns 0, kErrFileNotFound when the last component is missing, kErrPathNotFound when a
// folder on the way is missing or the path is too long or empty.
int resolve_existing(const char* dos_path, std::string& host);

// Turns a DOS path into a host path for a file that may not exist yet: the folders must
// exist (found case-insensitively); an existing last component is matched the same way,
// a new one keeps the case it was given. Returns 0 or kErrPathNotFound.
int resolve_for_create(const char* dos_path, std::string& host);

// Turns a host path back into DOS form (backslashes, drive C: for the host root "/" when no
// DOSDRIVE_ setting covers it). Used for the program's own path.
std::string to_dos(const std::string& host_path);

}  // namespace dos

// Putting a rewritten file in place of the old one with the old contents kept as a backup:
// the new contents are written to a temporary file beside it first, so that a failed run
// never leaves a half-written file.
#pragma once
#include <string>

// The folder part of a DOS path, with its trailing separator ("" for a bare name).
std::string PathFolder(const std::string& path);

// Creates a new temporary file in `folder`; its name goes to *name, its handle to *handle.
// Returns 0 or the DOS error.
int CreateTempBeside(const std::string& folder, std::string* name, int* handle);

// Moves `file` to `backup` (an older backup is deleted first) and `temp` to `file`. When the
// second move fails the old file is moved back. Returns 0 or the DOS error of the failing
// step; *step names it ("backup" or "replace").
int ReplaceKeepingBackup(const std::string& file, const std::string& temp,
                         const std::string& backup, const char** step);

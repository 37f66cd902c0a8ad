// Companions of the settings-file reader (kit/profile.h): a key's value as a whole
// number, and setting, adding or removing a key by rewriting the whole file.
#pragma once
#include <cstdint>

// The value of `key` in `section` of the settings file `file` (a DOS path) when it is
// made of decimal digits only (at most 9), taken as a 16-bit integer; 0 for any other
// value (empty, a sign, a blank, a letter); `def` when the file, section or key is missing.
int16_t GetPrivateProfileInt(const char* section, const char* key, int def, const char* file);

// Sets `key` to `value` in `section` of `file`, adding the key at the end of its section or
// the section at the end of the file; a null key removes the whole section, a null value
// the key's line. The file is rewritten through "tmpswp41.01c" in its own folder, which
// then replaces it, and is created when missing. Returns 1 when the file was rewritten,
// 0 when it cannot be read (nor, being missing, created) or the temporary file cannot be
// made or written whole (the file is unchanged). Lines are copied whole, however long.
int WritePrivateProfileString(const char* section, const char* key, const char* value,
                              const char* file);

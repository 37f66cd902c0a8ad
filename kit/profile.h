// The settings-file reader: sections "[name]" of key=value lines.
#pragma once

// Copies the value of `key` in `section` of the settings file `file` (a DOS path) into
// `buffer` (at most size - 1 characters), or `def` when the file, section or key is
// missing. Returns the length of the text stored.
int GetPrivateProfileString(const char* section, const char* key, const char* def,
                            char* buffer, int size, const char* file);

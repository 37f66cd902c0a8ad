// File locations in the install tree: the first lookup fixes the install root; every
// lookup returns the same shared buffer holding root + folder + name (copy it before the
// next lookup).
#pragma once

// Size of the path buffers (80 characters and the NUL).
constexpr int kFindPathSize = 81;

// The install root, ending in a backslash; empty until the first lookup.
extern char BasePath[kFindPathSize];

// Layouts: 1 the reading layout, 2 the maths layout that every program uses.
constexpr int kLayoutReading = 1;
constexpr int kLayoutMath = 2;

// BasePath + folder + name (fixing BasePath with `layout` first when it is empty).
// A result that would not fit the buffer gives an empty text, which opens nothing.
char* Find(const char* name, const char* folder, int layout);
char* FindImage(const char* name, int layout = kLayoutMath);
char* FindSound(const char* name, int layout = kLayoutMath);
char* FindData(const char* name, int layout = kLayoutMath);
char* FindFont(const char* name, int layout = kLayoutMath);
char* FindAlpha(const char* name);
// The reading-data folder + name.
char* FindIni(const char* name);
// The "/d:" switch's file, else FindIni("ZUMP.INI").
char* FindIniFile();

// Fixes BasePath (and the reading-data folder) from the command line or the program's
// own folder.
void SetBasePath(int layout);
// Takes the root from the command line; 0 found, -1 not.
int GetBaseCommandLine(int layout);
// The rest of the first command-line token beginning with `prefix` (any case), at most
// size - 1 characters; 1 found, 0 not.
int GetSwitchArgument(const char* prefix, char* buffer, int size);

// Empties BasePath so that the next lookup fixes it again: for tests, and for a program
// that changes its command line.
void ResetBasePath();

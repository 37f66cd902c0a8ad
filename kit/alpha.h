// The pupil's record file: fixed 160-byte records of a key and a value, one file per pupil
// in the ALPHA folder of the install root, shared by every program and station.
#pragma once
#include <cstdint>

// Record layout.
constexpr int kAlphaRecordSize = 160;
constexpr int kAlphaValueOffset = 30;
constexpr int kAlphaMaxKey = 29;     // characters, without the NUL
constexpr int kAlphaMaxValue = 129;  // characters, without the NUL
constexpr int kAlphaValueBuffer = 130;

// Writes `value` under `key` in the current pupil's record file (NID, or the id "0");
// a null value erases the key's record. Returns 0, -1 (erasing a key that is absent) or
// a DOS error (2, 3, 4, 12, 5 ...).
int AlphaWrite(const char* key, const char* value);
// Reads the value of `key` into `value` (at least 130 bytes). Returns 0 found, -1 not
// found (the buffer is left as it was) or a DOS error.
int AlphaRead(const char* key, char* value);

// The same into a smaller buffer of `size` bytes: at most size - 1 characters are kept.
int AlphaRead(const char* key, char* value, int size);

// The same on a named record file (a DOS path).
int AlphaWriteFile(const char* file, const char* key, const char* value);
int AlphaReadFile(const char* file, const char* key, char* value);
int AlphaReadFile(const char* file, const char* key, char* value, int size);

// The record file name of a pupil id: its last 8 characters read as hexadecimal and
// written in base 36 (digits 0-9, a-z). `name` holds at least 8 bytes.
void TextIdToFilename(const char* id, char* name);
void NumIdToFilename(uint32_t num, char* name);

// The DOS path of the current pupil's record file ("ALPHA\<name>.alf" under the root);
// the shared lookup buffer, as every Find returns it.
char* CurrentAlphaFile();

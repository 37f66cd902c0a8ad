// The record manager: files of fixed-length records with indexed keys, shared by several
// programs and stations. Each call is one service of the resident record manager (open,
// close, insert, update, the get operations, create) and returns its status. A file is
// reached through a 128-byte position block that the caller owns.
#pragma once
#include <cstdint>
#include <vector>

namespace rm {

// Statuses.
constexpr int16_t kOk = 0;
constexpr int16_t kInvalidOperation = 1;
constexpr int16_t kIoError = 2;
constexpr int16_t kFileNotOpen = 3;
constexpr int16_t kKeyNotFound = 4;
constexpr int16_t kDuplicateKey = 5;
constexpr int16_t kInvalidKeyNumber = 6;
constexpr int16_t kInvalidPositioning = 8;
constexpr int16_t kEndOfFile = 9;
constexpr int16_t kFileNotFound = 12;
constexpr int16_t kNotLoaded = 20;          // the record manager is not in memory
constexpr int16_t kDataBufferLength = 22;   // the data buffer does not fit the record
constexpr int16_t kCreateError = 25;
constexpr int16_t kNotRecordFile = 30;      // the file is not a record-manager file
constexpr int16_t kFileLocked = 85;         // another program or station holds the file; try again

// Operation codes of the record manager's call interface.
constexpr int16_t kOpOpen = 0;
constexpr int16_t kOpClose = 1;
constexpr int16_t kOpInsert = 2;
constexpr int16_t kOpUpdate = 3;
constexpr int16_t kOpGetEqual = 5;
constexpr int16_t kOpGetNext = 6;
constexpr int16_t kOpGetFirst = 12;
constexpr int16_t kOpCreate = 14;

constexpr int kPositionBlockSize = 128;
constexpr int kMaxKeys = 8;

// The caller's position block of one open file. Its bytes are the record manager's own.
struct PositionBlock {
  uint8_t bytes[kPositionBlockSize] = {};
};

// One key of a file: the bytes at `offset`, `length` long, compared up to the first NUL.
struct KeySpec {
  uint16_t offset = 0;
  uint16_t length = 0;
  bool duplicates = false;
};

// What a new file holds: records of one length and up to kMaxKeys keys.
struct FileSpec {
  uint16_t record_length = 0;
  std::vector<KeySpec> keys;
};

// The services on a position block of kPositionBlockSize bytes, as the call block
// (callblock.h) points to one.
int16_t open(uint8_t* pos, const char* dos_path);
int16_t close(uint8_t* pos);
int16_t insert(uint8_t* pos, const uint8_t* data, uint16_t length, int key_number);
int16_t update(uint8_t* pos, const uint8_t* data, uint16_t length, int key_number);
int16_t get_equal(uint8_t* pos, uint8_t* data, uint16_t* length, const uint8_t* key, uint16_t key_length,
                  int key_number);
int16_t get_first(uint8_t* pos, uint8_t* data, uint16_t* length, int key_number);
int16_t get_next(uint8_t* pos, uint8_t* data, uint16_t* length);

// Opens the file at a DOS path into `pos`.
inline int16_t open(PositionBlock& pos, const char* dos_path) { return open(pos.bytes, dos_path); }
// Closes the file of `pos`.
inline int16_t close(PositionBlock& pos) { return close(pos.bytes); }
// Adds a record of `length` bytes (the file's record length); it becomes the current one.
inline int16_t insert(PositionBlock& pos, const uint8_t* data, uint16_t length, int key_number) {
  return insert(pos.bytes, data, length, key_number);
}
// Replaces the current record (the last one read or inserted) by `data`.
inline int16_t update(PositionBlock& pos, const uint8_t* data, uint16_t length, int key_number) {
  return update(pos.bytes, data, length, key_number);
}
// Reads the first record whose key `key_number` equals the key in `key` (up to
// `key_length` bytes or the first NUL). *length: the buffer's size in, the bytes read out.
inline int16_t get_equal(PositionBlock& pos, uint8_t* data, uint16_t* length, const uint8_t* key,
                         uint16_t key_length, int key_number) {
  return get_equal(pos.bytes, data, length, key, key_length, key_number);
}
// Reads the first record in the order of key `key_number` / the one after the current.
inline int16_t get_first(PositionBlock& pos, uint8_t* data, uint16_t* length, int key_number) {
  return get_first(pos.bytes, data, length, key_number);
}
inline int16_t get_next(PositionBlock& pos, uint8_t* data, uint16_t* length) {
  return get_next(pos.bytes, data, length);
}
// Makes a new, empty file at a DOS path; an existing file is left alone (kCreateError).
int16_t create(const char* dos_path, const FileSpec& spec);

// Whether the record manager is in memory. It starts loaded unless the environment
// setting SUITE_RECORD_MANAGER is "unloaded"; while unloaded every call returns kNotLoaded
// and its interrupt vector (callblock.h) is empty.
bool loaded();
void set_loaded(bool loaded);

// How long a call waits for another holder of the file before it gives kFileLocked.
void set_lock_wait_ms(int ms);
// How many steps of SQLite's machine one statement on a file may take before it is
// stopped with kIoError (for files opened after the call).
void set_statement_budget(int64_t steps);

}  // namespace rm

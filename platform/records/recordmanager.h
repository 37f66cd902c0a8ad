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

// Opens the file at a DOS path into `pos`.
int16_t open(PositionBlock& pos, const char* dos_path);
// Closes the file of `pos`.
int16_t close(PositionBlock& pos);
// Adds a record of `length` bytes (the file's record length); it becomes the current one.
int16_t insert(PositionBlock& pos, const uint8_t* data, uint16_t length, int key_number);
// Replaces the current record (the last one read or inserted) by `data`.
int16_t update(PositionBlock& pos, const uint8_t* data, uint16_t length, int key_number);
// Reads the first record whose key `key_number` equals the key in `key` (up to
// `key_length` bytes or the first NUL). *length: the buffer's size in, the bytes read out.
int16_t get_equal(PositionBlock& pos, uint8_t* data, uint16_t* length, const uint8_t* key,
                  uint16_t key_length, int key_number);
// Reads the first record in the order of key `key_number` / the one after the current.
int16_t get_first(PositionBlock& pos, uint8_t* data, uint16_t* length, int key_number);
int16_t get_next(PositionBlock& pos, uint8_t* data, uint16_t* length);
// Makes a new, empty file at a DOS path; an existing file is left alone (kCreateError).
int16_t create(const char* dos_path, const FileSpec& spec);

// Whether the record manager is in memory. It starts loaded unless the environment
// setting SUITE_RECORD_MANAGER is "unloaded"; while unloaded every call returns kNotLoaded.
bool loaded();
void set_loaded(bool loaded);

// How long a call waits for another holder of the file before it gives kFileLocked.
void set_lock_wait_ms(int ms);

}  // namespace rm

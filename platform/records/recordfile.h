// One open record-manager file: an SQLite database holding the file's record length, its
// key definitions and the records (the record bytes and each key as an indexed column).
#pragma once
#include <sqlite3.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/records/recordmanager.h"

namespace rm {

class RecordFile {
 public:
  RecordFile() = default;
  ~RecordFile();
  RecordFile(const RecordFile&) = delete;
  RecordFile& operator=(const RecordFile&) = delete;

  // Opens an existing file at a host path and reads its definition.
  int16_t Open(const std::string& host_path, int lock_wait_ms);
  // Writes a new file's definition at a host path that does not exist yet.
  static int16_t Create(const std::string& host_path, const FileSpec& spec, int lock_wait_ms);

  int16_t Insert(const uint8_t* data, uint16_t length);
  int16_t Update(const uint8_t* data, uint16_t length);
  int16_t GetEqual(uint8_t* data, uint16_t* length, const uint8_t* key, uint16_t key_length,
                   int key_number);
  int16_t GetFirst(uint8_t* data, uint16_t* length, int key_number);
  int16_t GetNext(uint8_t* data, uint16_t* length);

 private:
  // The key's value in a record: its bytes up to the first NUL.
  std::vector<uint8_t> KeyOf(const uint8_t* record, int key_number) const;
  // Runs a query of the records that yields (id, data) and takes its first row.
  int16_t Fetch(sqlite3_stmt* st, uint8_t* data, uint16_t* length);
  int16_t Prepare(const std::string& sql, sqlite3_stmt** st);

  sqlite3* db_ = nullptr;
  FileSpec spec_;
  int64_t current_ = 0;      // id of the current record; 0 none
  int current_key_ = 0;      // the key whose order get_next follows
  std::vector<uint8_t> current_value_;
};

// The status for an SQLite result code.
int16_t StatusOf(int sqlite_code);

}  // namespace rm

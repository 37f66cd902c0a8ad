// One open record-manager file: an SQLite database holding the file's record length, its
// key definitions and the records (the record bytes and each key as an indexed column).
// A file is opened in SQLite's defensive mode with its schema untrusted and its triggers
// and views off, is used only when its schema is the one the stand-in makes (schema.h),
// and every statement on it has a budget of steps, past which it ends with an error.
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

  // Opens an existing file at a host path and reads its definition; a statement that
  // runs past `statement_budget` steps of SQLite's machine is stopped.
  int16_t Open(const std::string& host_path, int lock_wait_ms, int64_t statement_budget);
  // Writes a new file's definition at a host path that does not exist yet.
  static int16_t Create(const std::string& host_path, const FileSpec& spec, int lock_wait_ms);

  int16_t Insert(const uint8_t* data, uint16_t length);
  int16_t Update(const uint8_t* data, uint16_t length);
  int16_t GetEqual(uint8_t* data, uint16_t* length, const uint8_t* key, uint16_t key_length,
                   int key_number);
  int16_t GetFirst(uint8_t* data, uint16_t* length, int key_number);
  int16_t GetNext(uint8_t* data, uint16_t* length);

  // The host path the file was opened from.
  const std::string& path() const { return path_; }
  // Whether a statement since the last call waited for another holder of the file.
  bool TakeWaited() {
    const bool w = waited_;
    waited_ = false;
    return w;
  }

 private:
  // The key's value in a record: its bytes up to the first NUL.
  std::vector<uint8_t> KeyOf(const uint8_t* record, int key_number) const;
  // Runs a query of the records that yields (id, data) and takes its first row.
  int16_t Fetch(sqlite3_stmt* st, uint8_t* data, uint16_t* length);
  // Prepares a statement with a fresh budget of steps.
  int16_t Prepare(const std::string& sql, sqlite3_stmt** st);
  // The safe settings and the budget, before the first statement.
  void Guard(int64_t statement_budget);
  void Budget();
  static int OnProgress(void* self);
  // While another connection holds the file: waits a little and tries again, for at most
  // the lock wait, then lets the statement end with kFileLocked.
  static int OnBusy(void* self, int tries);

  sqlite3* db_ = nullptr;
  FileSpec spec_;
  int64_t current_ = 0;      // id of the current record; 0 none
  int current_key_ = 0;      // the key whose order get_next follows
  std::vector<uint8_t> current_value_;
  int64_t budget_calls_ = 0;  // progress calls a statement may take
  int64_t steps_left_ = 0;
  std::string path_;
  int lock_wait_ms_ = 0;
  int64_t busy_since_us_ = 0;  // real time of the first try refused in this statement
  bool waited_ = false;
};

// The status for an SQLite result code.
int16_t StatusOf(int sqlite_code);

}  // namespace rm

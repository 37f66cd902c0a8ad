/*
 * Keeps fixed-length records in an SQLite file, one row of rm_records each: the whole record in
 * `data`, and copies of its keys in the columns k0, k1 and so on, by which the queries search and
 * sort. Open must succeed first, as it fills spec_, from which the other calls build their SQL. A
 * successful read or insert sets the current record (current_, current_value_); Update rewrites
 * that record and GetNext goes on from it in the order of current_key_. SQLite's result codes
 * become record manager statuses in StatusOf.
 */
#include "platform/records/recordfile.h"

#include <algorithm>
#include <iterator>
#include <cstdio>
#include <cstring>

#include "platform/core/clock.h"
#include "platform/dos/sharewait.h"
#include "platform/records/schema.h"

namespace rm {

namespace {

// Largest record the files take; the suite's records are far smaller.
constexpr int kMaxRecordLength = 4096;

std::string KeyColumn(int n) { return std::string("k").append(std::to_string(n)); }

// Binds bytes as a BLOB; an empty value stays a BLOB (of length 0), never NULL.
int BindBytes(sqlite3_stmt* st, int index, const uint8_t* bytes, size_t n) {
  // An empty vector's data() may be null, and sqlite3_bind_blob binds a null pointer as NULL,
  // which the `=` in GetEqual would never match.
  if (n == 0) return sqlite3_bind_zeroblob(st, index, 0);
  // SQLITE_TRANSIENT makes SQLite copy the bytes: Insert and Update bind key vectors that are gone
  // before the statement runs.
  return sqlite3_bind_blob(st, index, bytes, static_cast<int>(n), SQLITE_TRANSIENT);
}

// Finalises a statement when the scope ends.
struct Statement {
  sqlite3_stmt* st = nullptr;
  ~Statement() { sqlite3_finalize(st); }
};

// The progress handler counts a statement's steps in runs of this many.
constexpr int kStepsPerProgressCall = 1000;

// A query of the definition tables; a missing table means the file is not one of ours.
int16_t DefinitionStatus(int16_t status, int rc) {
  return (rc & 0xFF) == SQLITE_ERROR ? kNotRecordFile : status;
}

}  // namespace

int16_t StatusOf(int code) {
  // The low byte is the primary code, so extended codes fall in with their family:
  // SQLITE_BUSY_SNAPSHOT, 517, gives 5, SQLITE_BUSY.
  switch (code & 0xFF) {
    case SQLITE_OK:
    case SQLITE_DONE:
    case SQLITE_ROW:
      return kOk;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      return kFileLocked;
    case SQLITE_CONSTRAINT:
      return kDuplicateKey;
    case SQLITE_NOTADB:
      return kNotRecordFile;
    case SQLITE_CANTOPEN:
      return kFileNotFound;
    default:
      return kIoError;
  }
}

// Also releases the handle that a failed sqlite3_open_v2 in Open can leave behind; a null handle
// is ignored.
RecordFile::~RecordFile() { sqlite3_close_v2(db_); }

// SQLite calls this while a lock is held elsewhere; `tries` starts at 0 for each new wait.
// Returning 1 tries the lock again, 0 gives up, and the statement then ends as kFileLocked. The
// last pause is cut to the time left: with a limit of 100 ms, the first seven pauses take 78 ms
// and the eighth lasts 22 ms instead of 25.
int RecordFile::OnBusy(void* self, int tries) {
  // The pauses of SQLite's own busy time-out, each through the clock in force.
  static constexpr int kPauseMs[] = {1, 2, 5, 10, 15, 20, 25, 25, 25, 50, 50, 100};
  RecordFile* file = static_cast<RecordFile*>(self);
  const int64_t now = core::host_clock().monotonic_us();
  if (tries == 0) {
    file->busy_since_us_ = now;
    file->waited_ = true;
    dos::share_wait_refused(file->path_.c_str());
  }
  const int64_t left_us = static_cast<int64_t>(file->lock_wait_ms_) * 1000 - (now - file->busy_since_us_);
  if (left_us <= 0) return 0;
  const int step = tries < static_cast<int>(std::size(kPauseMs)) ? kPauseMs[tries] : kPauseMs[std::size(kPauseMs) - 1];
  dos::share_retry_pause(std::min<int64_t>(left_us, step * 1000));
  return 1;
}

// A result other than 0 makes SQLite break the statement off, which StatusOf reports as kIoError.
// With budget_calls_ at 3, the first three calls return 0 and the fourth stops it.
int RecordFile::OnProgress(void* self) {
  RecordFile* file = static_cast<RecordFile*>(self);
  return --file->steps_left_ < 0 ? 1 : 0;
}

void RecordFile::Guard(int64_t statement_budget) {
  // The file may come from elsewhere: no SQL of its own may run, and nothing may run long.
  sqlite3_db_config(db_, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
  sqlite3_db_config(db_, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
  sqlite3_db_config(db_, SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, nullptr);
  sqlite3_db_config(db_, SQLITE_DBCONFIG_ENABLE_VIEW, 0, nullptr);
  budget_calls_ = std::max<int64_t>(1, statement_budget / kStepsPerProgressCall);
  sqlite3_progress_handler(db_, kStepsPerProgressCall, OnProgress, this);
  Budget();
}

// Called by Prepare, so that a statement starts with the full budget and not with what an earlier
// one left.
void RecordFile::Budget() { steps_left_ = budget_calls_; }

int16_t RecordFile::Prepare(const std::string& sql, sqlite3_stmt** st) {
  Budget();
  const int rc = sqlite3_prepare_v2(db_, sql.c_str(), -1, st, nullptr);
  return rc == SQLITE_OK ? kOk : StatusOf(rc);
}

int16_t RecordFile::Open(const std::string& host_path, int lock_wait_ms, int64_t statement_budget) {
  path_ = host_path;
  lock_wait_ms_ = lock_wait_ms;
  // Without SQLITE_OPEN_CREATE a missing file is an error, kFileNotFound, and no empty database
  // appears in its place.
  int rc = sqlite3_open_v2(host_path.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr);
  if (rc != SQLITE_OK) return StatusOf(rc);
  // Comes before CheckSchema and the queries below, so that they already run under the limits.
  Guard(statement_budget);
  sqlite3_busy_handler(db_, OnBusy, this);
  SchemaKeys schema;
  if (int16_t status = CheckSchema(db_, &schema)) return status;
  {
    Statement q;
    // StatusOf turns SQLITE_ERROR into kIoError, so the code is fetched from the connection again
    // to tell a missing table apart.
    if (int16_t status = Prepare("SELECT record_length FROM rm_file", &q.st))
      return DefinitionStatus(status, sqlite3_errcode(db_));
    rc = sqlite3_step(q.st);
    if (rc != SQLITE_ROW) return rc == SQLITE_DONE ? kNotRecordFile : StatusOf(rc);
    const int64_t length = sqlite3_column_int64(q.st, 0);
    if (length < 1 || length > kMaxRecordLength) return kNotRecordFile;
    spec_.record_length = static_cast<uint16_t>(length);
  }
  Statement k;
  if (int16_t status = Prepare("SELECT number, key_offset, key_length, duplicates FROM rm_keys ORDER BY number", &k.st))
    return DefinitionStatus(status, sqlite3_errcode(db_));
  while ((rc = sqlite3_step(k.st)) == SQLITE_ROW) {
    // Read as 64 bits and checked before the casts to uint16_t, or an offset of 65,537 would pass
    // as 1.
    const int64_t number = sqlite3_column_int64(k.st, 0);
    const int64_t offset = sqlite3_column_int64(k.st, 1);
    const int64_t len = sqlite3_column_int64(k.st, 2);
    const bool duplicates = sqlite3_column_int(k.st, 3) != 0;
    // Each key as its column and index define it, in order.
    if (number != static_cast<int64_t>(spec_.keys.size()) || number >= static_cast<int64_t>(schema.duplicates.size()) ||
        duplicates != schema.duplicates[static_cast<size_t>(number)] || offset < 0 || len < 1 ||
        offset + len > spec_.record_length)
      return kNotRecordFile;
    spec_.keys.push_back({static_cast<uint16_t>(offset), static_cast<uint16_t>(len), duplicates});
  }
  if (rc != SQLITE_DONE) return StatusOf(rc);
  // The loop refuses surplus keys; this refuses a table that lists fewer than the schema has.
  return spec_.keys.size() == schema.duplicates.size() ? kOk : kNotRecordFile;
}

int16_t RecordFile::Create(const std::string& host_path, const FileSpec& spec, int lock_wait_ms) {
  if (spec.record_length < 1 || spec.record_length > kMaxRecordLength || spec.keys.empty() ||
      spec.keys.size() > static_cast<size_t>(kMaxKeys))
    return kCreateError;
  for (const KeySpec& key : spec.keys)
    if (key.length < 1 || key.offset + key.length > spec.record_length) return kCreateError;
  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(host_path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc != SQLITE_OK) {
    sqlite3_close_v2(db);
    return kCreateError;
  }
  sqlite3_busy_timeout(db, lock_wait_ms);
  // One transaction, so that no other connection sees a half-made definition.
  const std::string sql = "BEGIN;" + DefinitionSql(spec) + "COMMIT;";
  rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
  sqlite3_close_v2(db);
  if (rc == SQLITE_OK) return kOk;
  std::remove(host_path.c_str());
  return (rc & 0xFF) == SQLITE_BUSY ? kFileLocked : kCreateError;
}

// Takes the key's field up to its first NUL, or all of it when there is none: in a field of 8
// bytes, "AB" followed by NUL gives 2 bytes, whatever comes after. GetEqual cuts its search key
// the same way, so the two compare equal. `record` must hold a full record and `key_number` must
// be in range.
std::vector<uint8_t> RecordFile::KeyOf(const uint8_t* record, int key_number) const {
  const KeySpec& key = spec_.keys[static_cast<size_t>(key_number)];
  const uint8_t* begin = record + key.offset;
  const void* nul = std::memchr(begin, 0, key.length);
  const uint8_t* end = nul ? static_cast<const uint8_t*>(nul) : begin + key.length;
  return std::vector<uint8_t>(begin, end);
}

int16_t RecordFile::Insert(const uint8_t* data, uint16_t length) {
  if (!data || length != spec_.record_length) return kDataBufferLength;
  std::string sql = "INSERT INTO rm_records(data";
  std::string values = "?";
  // Parameter 1 is the record and key n is parameter n + 2. Two keys give "INSERT INTO
  // rm_records(data, k0, k1) VALUES(?,?,?)".
  for (size_t n = 0; n < spec_.keys.size(); ++n) {
    sql += ", " + KeyColumn(static_cast<int>(n));
    values += ",?";
  }
  sql += ") VALUES(" + values + ")";
  Statement s;
  if (int16_t status = Prepare(sql, &s.st)) return status;
  BindBytes(s.st, 1, data, length);
  for (size_t n = 0; n < spec_.keys.size(); ++n) {
    const std::vector<uint8_t> k = KeyOf(data, static_cast<int>(n));
    BindBytes(s.st, static_cast<int>(n) + 2, k.data(), k.size());
  }
  const int rc = sqlite3_step(s.st);
  if (rc != SQLITE_DONE) return StatusOf(rc);
  // SQLite keeps this id per connection, so an insert by another station cannot change it.
  current_ = sqlite3_last_insert_rowid(db_);
  current_value_ = KeyOf(data, current_key_);
  return kOk;
}

int16_t RecordFile::Update(const uint8_t* data, uint16_t length) {
  // 0 stands for no current record.
  if (current_ == 0) return kInvalidPositioning;
  if (!data || length != spec_.record_length) return kDataBufferLength;
  std::string sql = "UPDATE rm_records SET data = ?";
  for (size_t n = 0; n < spec_.keys.size(); ++n) sql += ", " + KeyColumn(static_cast<int>(n)) + " = ?";
  sql += " WHERE id = ?";
  Statement s;
  if (int16_t status = Prepare(sql, &s.st)) return status;
  BindBytes(s.st, 1, data, length);
  for (size_t n = 0; n < spec_.keys.size(); ++n) {
    const std::vector<uint8_t> k = KeyOf(data, static_cast<int>(n));
    BindBytes(s.st, static_cast<int>(n) + 2, k.data(), k.size());
  }
  // The id follows the keys: with two of them the record is parameter 1, the keys 2 and 3, the id
  // 4.
  sqlite3_bind_int64(s.st, static_cast<int>(spec_.keys.size()) + 2, current_);
  const int rc = sqlite3_step(s.st);
  if (rc != SQLITE_DONE) return StatusOf(rc);
  // Another station may have taken the record away since it was read.
  if (sqlite3_changes(db_) == 0) return kInvalidPositioning;
  // The new key may sort elsewhere, and GetNext goes on from there.
  current_value_ = KeyOf(data, current_key_);
  return kOk;
}

// Runs a prepared query for `id, data` and makes its row the current record. Without a row the
// position stays as it was.
int16_t RecordFile::Fetch(sqlite3_stmt* st, uint8_t* data, uint16_t* length) {
  const int rc = sqlite3_step(st);
  if (rc != SQLITE_ROW) return rc == SQLITE_DONE ? kEndOfFile : StatusOf(rc);
  const int64_t id = sqlite3_column_int64(st, 0);
  const uint8_t* bytes = static_cast<const uint8_t*>(sqlite3_column_blob(st, 1));
  const int size = sqlite3_column_bytes(st, 1);
  // KeyOf and the copy below rely on the row holding a full record.
  if (size != spec_.record_length || !bytes) return kIoError;
  current_ = id;
  current_value_ = KeyOf(bytes, current_key_);
  // The position has moved even if the buffer is too small. For a record of 100 bytes, a buffer of
  // 60 gets the first 60 and kDataBufferLength; one of 200 gets all and *length becomes 100.
  const bool fits = length && data && *length >= spec_.record_length;
  const uint16_t n = fits ? spec_.record_length : (length && data ? *length : 0);
  if (n) std::memcpy(data, bytes, n);
  if (length) *length = n;
  return fits ? kOk : kDataBufferLength;
}

int16_t RecordFile::GetEqual(uint8_t* data, uint16_t* length, const uint8_t* key, uint16_t key_length,
                             int key_number) {
  if (key_number < 0 || key_number >= static_cast<int>(spec_.keys.size())) return kInvalidKeyNumber;
  const uint16_t limit = std::min<uint16_t>(key_length, spec_.keys[static_cast<size_t>(key_number)].length);
  size_t n = 0;
  while (key && n < limit && key[n] != 0) ++n;
  const std::string col = KeyColumn(key_number);
  Statement s;
  // Of several records with this key the lowest id comes first, so GetNext can reach the others.
  if (int16_t status = Prepare("SELECT id, data FROM rm_records WHERE " + col + " = ? ORDER BY id LIMIT 1", &s.st))
    return status;
  BindBytes(s.st, 1, key, n);
  // Set before Fetch, which takes current_value_ from this key.
  current_key_ = key_number;
  const int16_t status = Fetch(s.st, data, length);
  return status == kEndOfFile ? kKeyNotFound : status;
}

int16_t RecordFile::GetFirst(uint8_t* data, uint16_t* length, int key_number) {
  if (key_number < 0 || key_number >= static_cast<int>(spec_.keys.size())) return kInvalidKeyNumber;
  const std::string col = KeyColumn(key_number);
  Statement s;
  if (int16_t status = Prepare("SELECT id, data FROM rm_records ORDER BY " + col + ", id LIMIT 1", &s.st))
    return status;
  current_key_ = key_number;
  // A file without records gives kEndOfFile.
  return Fetch(s.st, data, length);
}

int16_t RecordFile::GetNext(uint8_t* data, uint16_t* length) {
  if (current_ == 0) return kInvalidPositioning;
  const std::string col = KeyColumn(current_key_);
  Statement s;
  // Takes the next row by key, then id. With the rows (A, 3), (B, 1) and (B, 4), the one after (A,
  // 3) is (B, 1), then (B, 4), then kEndOfFile. It compares with the saved value, not the row, so
  // it works even after the current record was deleted.
  if (int16_t status = Prepare("SELECT id, data FROM rm_records WHERE " + col + " > ?1 OR (" + col +
                                   " = ?1 AND id > ?2) ORDER BY " + col + ", id LIMIT 1",
                               &s.st))
    return status;
  BindBytes(s.st, 1, current_value_.data(), current_value_.size());
  sqlite3_bind_int64(s.st, 2, current_);
  return Fetch(s.st, data, length);
}

}  // namespace rm

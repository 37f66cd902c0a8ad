/*
 * Writes the SQL that defines a new file and checks an opened file's stored schema against the
 * same text. Both sides build their statements from the constants and helpers below, so a changed
 * space in one of them would turn existing files away as kNotRecordFile. CheckSchema collects the
 * whole schema in a map by name before it judges it, and works out the number of keys and their
 * kinds from the text alone, without reading rm_keys.
 */
#include "platform/records/schema.h"

#include <map>

#include "platform/records/recordfile.h"

namespace rm {

namespace {

// As SQLite keeps each CREATE statement: its text without the closing semicolon.
constexpr const char* kFileTable = "CREATE TABLE rm_file(record_length INTEGER NOT NULL)";
constexpr const char* kKeysTable =
    "CREATE TABLE rm_keys(number INTEGER PRIMARY KEY, key_offset INTEGER NOT NULL,"
    " key_length INTEGER NOT NULL, duplicates INTEGER NOT NULL)";
// Made by SQLite with the first AUTOINCREMENT table.
constexpr const char* kSequenceTable = "CREATE TABLE sqlite_sequence(name,seq)";

// The record queries name the key columns k0, k1, ...
std::string Column(size_t n) { return std::string("k").append(std::to_string(n)); }

// The number of keys can be told from this text, as each adds a column: with two keys it ends in
// ", k0 BLOB NOT NULL, k1 BLOB NOT NULL)".
std::string RecordsTable(size_t keys) {
  std::string sql = "CREATE TABLE rm_records(id INTEGER PRIMARY KEY AUTOINCREMENT, data BLOB NOT NULL";
  for (size_t n = 0; n < keys; ++n) sql += ", " + Column(n) + " BLOB NOT NULL";
  return sql + ")";
}

// A key with duplicates has id as second index column, so equal keys are ordered by id; a key
// without them relies on the UNIQUE index to refuse an equal value.
std::string KeyIndex(size_t n, bool duplicates) {
  const std::string col = Column(n);
  return duplicates ? "CREATE INDEX rm_" + col + " ON rm_records(" + col + ", id)"
                    : "CREATE UNIQUE INDEX rm_" + col + " ON rm_records(" + col + ")";
}

struct Object {
  std::string type, table, sql;
};

std::string Text(sqlite3_stmt* st, int column) {
  const unsigned char* text = sqlite3_column_text(st, column);
  return text ? reinterpret_cast<const char*>(text) : std::string();
}

}  // namespace

std::string DefinitionSql(const FileSpec& spec) {
  std::string sql = std::string(kFileTable) + ";";
  sql += "INSERT INTO rm_file VALUES(" + std::to_string(spec.record_length) + ");";
  sql += std::string(kKeysTable) + ";";
  sql += RecordsTable(spec.keys.size()) + ";";
  for (size_t n = 0; n < spec.keys.size(); ++n) {
    const KeySpec& key = spec.keys[n];
    sql += "INSERT INTO rm_keys VALUES(" + std::to_string(n) + "," + std::to_string(key.offset) + "," +
           std::to_string(key.length) + "," + (key.duplicates ? "1" : "0") + ");";
    sql += KeyIndex(n, key.duplicates) + ";";
  }
  return sql;
}

int16_t CheckSchema(sqlite3* db, SchemaKeys* keys) {
  sqlite3_stmt* st = nullptr;
  int rc = sqlite3_prepare_v2(db, "SELECT type, name, tbl_name, sql FROM sqlite_schema", -1, &st, nullptr);
  if (rc != SQLITE_OK) {
    sqlite3_finalize(st);
    // The low byte is the primary result code, so extended forms of SQLITE_ERROR count here too.
    return (rc & 0xFF) == SQLITE_ERROR ? kNotRecordFile : StatusOf(rc);
  }
  std::map<std::string, Object> objects;
  bool twice = false;
  while ((rc = sqlite3_step(st)) == SQLITE_ROW)
    twice |= !objects.emplace(Text(st, 1), Object{Text(st, 0), Text(st, 2), Text(st, 3)}).second;
  sqlite3_finalize(st);
  // Any end but SQLITE_DONE leaves the map incomplete, so it must not be judged.
  if (rc != SQLITE_DONE) return StatusOf(rc);
  if (twice) return kNotRecordFile;

  const auto is_table = [&](const char* name, const std::string& sql) {
    auto it = objects.find(name);
    return it != objects.end() && it->second.type == "table" && it->second.table == name && it->second.sql == sql;
  };
  if (!is_table("rm_file", kFileTable) || !is_table("rm_keys", kKeysTable) ||
      !is_table("sqlite_sequence", kSequenceTable))
    return kNotRecordFile;
  size_t count = 0;
  // At most one count can match, as each gives a different text; a table without key columns is
  // not tried.
  for (size_t n = 1; n <= static_cast<size_t>(kMaxKeys) && count == 0; ++n)
    if (is_table("rm_records", RecordsTable(n))) count = n;
  if (count == 0) return kNotRecordFile;

  // Filled while the indexes are still being checked, so it holds good only on kOk.
  keys->duplicates.assign(count, false);
  for (size_t n = 0; n < count; ++n) {
    auto it = objects.find("rm_" + Column(n));
    if (it == objects.end() || it->second.type != "index" || it->second.table != "rm_records") return kNotRecordFile;
    if (it->second.sql == KeyIndex(n, true))
      keys->duplicates[n] = true;
    else if (it->second.sql != KeyIndex(n, false))
      return kNotRecordFile;
  }
  // Nothing else: three tables, the sequence table and one index per key.
  return objects.size() == 4 + count ? kOk : kNotRecordFile;
}

}  // namespace rm

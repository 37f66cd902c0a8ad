// The definition of a record-manager file as the stand-in makes it: three plain tables
// (the record length, the key definitions, the records with one column per key), one
// index per key and SQLite's own sequence table. A file that comes from elsewhere (the
// login program, another station, a damaged or hostile copy) is used only when its
// schema is exactly this: no view, trigger, extra table or index, or other definition
// can then run code of the file's own on our statements.
#pragma once
#include <sqlite3.h>

#include <string>
#include <vector>

#include "platform/records/recordmanager.h"

namespace rm {

// The statements that define a new file of `spec` (without BEGIN and COMMIT).
std::string DefinitionSql(const FileSpec& spec);

// What a file's schema says of its keys: one entry per key, whether it takes duplicates.
struct SchemaKeys {
  std::vector<bool> duplicates;
};

// Reads the schema of an open file and checks it against the definition; kOk with the
// keys filled in, kNotRecordFile when it is anything else, or the status of a failure.
int16_t CheckSchema(sqlite3* db, SchemaKeys* keys);

}  // namespace rm

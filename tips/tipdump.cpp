/*
 * Walks a tip database from record 0 to its end, reading, decoding and printing one record at a
 * time and turning its bits into file names through tip_table.
 */
#include "tips/tipdump.h"

#include <cstdio>
#include <string>

#include "platform/dos/errors.h"
#include "platform/dos/file.h"
#include "tips/tipdb.h"
#include "tips/tiptable.h"

int DumpDatabase(const char* database) {
  int handle = -1;
  if (dos::open(database, dos::kAccessRead | dos::kDenyNone, &handle) != dos::kOk) {
    std::printf("Error: Unable to open tip database %s\n", database);
    return 1;
  }
  int result = 0;
  for (int n = 0;; ++n) {
    uint8_t bytes[kTipRecordSize];
    const int got = ReadTipRecord(handle, bytes);
    // Zero bytes is the normal end of the file; 1 to 15 is a cut-off record, and -1 a failed read,
    // shown as 0/16.
    if (got != kTipRecordSize) {
      if (got != 0) {
        std::printf("Error: Unable to read full db_element from tip database (%d/%d)\n",
                    got < 0 ? 0 : got, kTipRecordSize);
        result = 1;
      }
      break;
    }
    const db_record record = DecodeTipRecord(bytes);
    std::printf("Record #%03d Name %-12s Tips: ", n, record.Name().c_str());
    for (const tip_entry& e : tip_table)
      if (record.tips & e.bit) std::printf("%s ", e.file);
    std::printf("\n");
  }
  dos::close(handle);
  return result;
}

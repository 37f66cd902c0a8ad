/*
 * Defines the byte layout of a tip record and finds one by number. LookupRecord opens the
 * database, and ReadNamedRecord seeks to the record, reads it whole, decodes it and checks its
 * name before handing back the tip bits. Each failure prints a message and returns 0, so callers
 * need only test for zero.
 */
#include "tips/tipdb.h"

#include <cstdio>
#include <cstring>

#include "platform/dos/errors.h"
#include "platform/dos/file.h"

std::string db_record::Name() const {
  // A name that fills the whole field has no zero byte, so the search stops at the field's size.
  const void* zero = std::memchr(name, 0, kTipNameSize);
  size_t len = zero ? static_cast<const char*>(zero) - name : kTipNameSize;
  return std::string(name, len);
}

void EncodeTipRecord(const db_record& record, uint8_t out[kTipRecordSize]) {
  std::memcpy(out, record.name, kTipNameSize);
  // The lowest byte goes first whatever the machine's own byte order: tips 0x104 is stored as 04
  // 01 00 00.
  for (int i = 0; i < 4; ++i) out[kTipNameSize + i] = static_cast<uint8_t>(record.tips >> (8 * i));
}

db_record DecodeTipRecord(const uint8_t in[kTipRecordSize]) {
  db_record r;
  std::memcpy(r.name, in, kTipNameSize);
  // The cast comes before the shift because a plain byte promotes to signed int, where shifting by
  // 24 could reach the sign bit.
  for (int i = 0; i < 4; ++i) r.tips |= static_cast<uint32_t>(in[kTipNameSize + i]) << (8 * i);
  return r;
}

int ReadTipRecord(int handle, uint8_t out[kTipRecordSize]) {
  uint32_t total = 0;
  while (total < kTipRecordSize) {
    uint32_t done = 0;
    // An error gives -1 even after some bytes have arrived, while the end of the file gives the
    // short count.
    if (dos::read(handle, out + total, kTipRecordSize - total, &done) != dos::kOk) return -1;
    if (done == 0) break;
    total += done;
  }
  return static_cast<int>(total);
}

namespace {

// The record's tips once the file is open; 0 after any error.
uint32_t ReadNamedRecord(int handle, int32_t n, const char* objective) {
  // The offset is taken in 32 bits: the original's 16-bit offset wrapped every 4096
  // records and so read another objective's record.
  const int64_t offset = int64_t{kTipRecordSize} * n;
  uint32_t pos = 0;
  // A negative or too large record number skips the seek and keeps this code, so it takes the same
  // error path as a failed seek.
  int rc = dos::kErrInvalidFunction;
  if (offset >= 0 && offset <= INT32_MAX)
    rc = dos::seek(handle, static_cast<int32_t>(offset), dos::kSeekSet, &pos);
  if (rc != dos::kOk || pos != offset) {
    std::printf("Error: Unable to seek tip database file(result = %ld, errno = %d\n",
                rc == dos::kOk ? static_cast<long>(pos) : -1L, rc);
    return 0;
  }
  uint8_t bytes[kTipRecordSize];
  int got = ReadTipRecord(handle, bytes);
  if (got != kTipRecordSize) {
    std::printf("Error: Unable to read full db_element from tip database (%d/%d)\n",
                got < 0 ? 0 : got, kTipRecordSize);
    return 0;
  }
  const db_record record = DecodeTipRecord(bytes);
  const std::string name = record.Name();
  // The number alone is not enough: if the database's order has changed, the name check keeps
  // another objective's tips from being shown.
  if (name != objective) {
    std::printf("Error: Read incorrect record.  Expecting %s Received %s\n", objective,
                name.c_str());
    return 0;
  }
  return record.tips;
}

}  // namespace

uint32_t LookupRecord(const char* database, int32_t n, const char* objective) {
  int handle = -1;
  if (dos::open(database, dos::kAccessRead | dos::kDenyNone, &handle) != dos::kOk) {
    std::printf("Error: Unable to open tip database %s\n", database);
    return 0;
  }
  const uint32_t tips = ReadNamedRecord(handle, n, objective);
  dos::close(handle);
  return tips;
}

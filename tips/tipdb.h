// The tip database: a headerless file of 16-byte records, each an objective name and the
// set of its tips (bits of the tip table). Record n lies at byte 16 * n.
#pragma once
#include <cstdint>
#include <string>

constexpr int kTipNameSize = 12;    // the name field: at most 11 characters and a zero
constexpr int kTipMaxName = 11;
constexpr int kTipRecordSize = 16;  // name, then the tips as 32-bit little-endian

struct db_record {
  char name[kTipNameSize] = {};
  uint32_t tips = 0;

  // The name up to its zero, or all 12 bytes when the field holds no zero.
  std::string Name() const;
};

// The file image of a record and back, field by field.
void EncodeTipRecord(const db_record& record, uint8_t out[kTipRecordSize]);
db_record DecodeTipRecord(const uint8_t in[kTipRecordSize]);

// Reads up to 16 bytes from a DOS handle, going on after short reads; the count read, or
// -1 when the read failed.
int ReadTipRecord(int handle, uint8_t out[kTipRecordSize]);

// The tips of record n of `database` (a DOS path) when its name is `objective` exactly
// (case matters); after any error a message on standard output and 0. A number outside
// the file gives the read error, never another record.
uint32_t LookupRecord(const char* database, int32_t n, const char* objective);

// The attempt-log and statistics records: their byte layout, and what a try changes in a
// statistics record owned by the login program.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "games/mastery/logrecords.h"

namespace {

int32_t At32(const uint8_t* b, int off) { return GetLong(b + off); }
// Puts the low byte first and then casts, so the bytes FE FF come back as -2 and not 65534.
int16_t At16(const uint8_t* b, int off) { return static_cast<int16_t>(b[off] | b[off + 1] << 8); }
float AtFloat(const uint8_t* b, int off) {
  const int32_t v = GetLong(b + off);
  float f;
  // Copies the bit pattern into the float; a plain conversion would turn the integer's value into
  // a number instead.
  std::memcpy(&f, &v, 4);
  return f;
}

// Offsets are checked as plain numbers, so a change in the struct's padding or field order cannot
// shift the stored layout unnoticed.
TEST(LogRecords, AttemptRecordFieldsLieAtTheirOffsets) {
  MathLogRecord r;
  CopyField(r.login, kLoginField, "ABCDEFGHIJKLMNOPQRST");  // 20 characters: 16 are kept
  CopyField(r.objective, kObjectiveField, "ADD18TOOLONG");
  r.start = 1767600000;
  r.end = 1767600125;
  r.elapsed = 125;
  r.mastered = 1;
  r.attempt = 3;
  r.accuracy = 87.5f;
  r.ticksPerProblem = 113.75f;
  r.accMast = 80;
  r.timeMast = -2;
  uint8_t b[kMathLogSize];
  // The filler makes a byte that was not written show up: the zeros expected at 26, 42, 50, 52 and
  // 60 must really be stored.
  std::memset(b, 0xEE, sizeof b);
  MathLogToBytes(r, b);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(b)), "ABCDEFGHIJKLMNOP");
  EXPECT_EQ(b[16], 0);
  // The objective field holds 8 characters and a NUL, bytes 17 to 25, so TOOLONG is cut after TOO.
  EXPECT_EQ(std::string(reinterpret_cast<char*>(b + 17)), "ADD18TOO");
  EXPECT_EQ(b[25], 0);
  EXPECT_EQ(At16(b, 26), 0);
  EXPECT_EQ(At32(b, 28), 1767600000);
  EXPECT_EQ(At32(b, 32), 1767600125);
  EXPECT_EQ(At32(b, 36), 125);
  EXPECT_EQ(At16(b, 40), 1);
  EXPECT_EQ(At16(b, 42), 0);
  EXPECT_EQ(At16(b, 44), 3);
  EXPECT_EQ(AtFloat(b, 46), 87.5f);
  EXPECT_EQ(At16(b, 50), 0);
  EXPECT_EQ(At16(b, 52), 0);
  EXPECT_EQ(AtFloat(b, 54), 113.75f);
  EXPECT_EQ(At16(b, 58), 80);
  EXPECT_EQ(At16(b, 60), 0);
  EXPECT_EQ(At16(b, 62), -2);
  EXPECT_EQ(b[63], 0xFF);  // little-endian: the high byte of -2 last

  MathLogRecord back;
  // Reading the bytes back must give the login as it was cut, and the negative standard with its
  // sign.
  MathLogFromBytes(b, &back);
  EXPECT_STREQ(back.login, "ABCDEFGHIJKLMNOP");
  EXPECT_EQ(back.end, r.end);
  EXPECT_EQ(back.accuracy, r.accuracy);
  EXPECT_EQ(back.timeMast, r.timeMast);
}

// Only the low 16 bits of the number count, and the sum wraps as well: "65535" is FFFFh, that is
// -1, and gives 0, while "32767" goes on to -32768. Text without a leading number counts as 0, so
// the first attempt is 1.
TEST(LogRecords, TheAttemptNumberIsAttemptsPlusOneIn16BitArithmetic) {
  struct Case {
    const char* attempts;
    int16_t number;
  } cases[] = {
      {nullptr, 1}, {"", 1}, {"2", 3}, {" 41", 42}, {"+7x", 8}, {"-1", 0}, {"abc", 1},
      {"32766", 32767}, {"32767", -32768}, {"65535", 0}, {"65536", 1},
      // The low 16 bits of the number, however large: FFFFh, then 2^64 + 1.
      {"2147483647", 0}, {"18446744073709551617", 2}, {"-2147483648", 1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(NextAttemptNumber(c.attempts), c.number) << (c.attempts ? c.attempts : "(missing)");
}

TEST(LogRecords, TryChangesOnlyItsFieldsOfTheStatisticsRecord) {
  uint8_t base[kMathStatSize];
  // Neighbouring bytes differ, so a write that lands one byte off is noticed.
  for (int i = 0; i < kMathStatSize; ++i) base[i] = static_cast<uint8_t>(0x40 + i);
  PutLong(base + kStatTotalSeconds, 1000);
  // The time fields change on any try. Mastering then touches one thing more: the sequence number
  // for a normal objective, or the special byte for a special one, but not both.
  struct Case {
    bool mastered;
    int special;
    uint8_t special_byte;
    int32_t sequence;
  } cases[] = {
      {false, 0, base[kStatSpecial], GetLong(base + kStatCurrentSeq)},
      {true, 0, base[kStatSpecial], 12},   // progress: the sequence number
      {true, 2, 0, GetLong(base + kStatCurrentSeq)},  // a special objective: its byte cleared
  };
  for (const Case& c : cases) {
    uint8_t s[kMathStatSize];
    // Each case starts from a fresh copy, so changes do not carry over from the case before.
    std::memcpy(s, base, sizeof s);
    UpdateStatRecord(s, 1767600300, 75, c.mastered, c.special, 12);
    EXPECT_EQ(GetLong(s + kStatLastPlayed), 1767600300);
    EXPECT_EQ(GetLong(s + kStatTotalSeconds), 1075);
    EXPECT_EQ(s[kStatSpecial], c.special_byte);
    EXPECT_EQ(GetLong(s + kStatCurrentSeq), c.sequence);
    for (int i = 0; i < kMathStatSize; ++i) {
      // Last-played time and total seconds are skipped as one run of bytes; the rest must equal
      // the starting record.
      const bool field = i == kStatSpecial || (i >= kStatCurrentSeq && i < kStatCurrentSeq + 4) ||
                         (i >= kStatLastPlayed && i < kStatTotalSeconds + 4);
      if (!field) {
        EXPECT_EQ(s[i], base[i]) << "byte " << i;
      }
    }
  }
}

}  // namespace

/*
 * Converts the drill's log and statistics records to and from fixed byte layouts. The small put
 * and get helpers write each number low byte first, so the layout does not depend on the
 * compiler's padding or the machine's byte order. MathLogToBytes and MathLogFromBytes must keep
 * the same offsets, while UpdateStatRecord changes single fields inside a record's bytes.
 */
#include "games/mastery/logrecords.h"

#include <cstring>

namespace {

void Put16(uint8_t* p, int16_t v) {
  p[0] = static_cast<uint8_t>(v & 0xFF);
  p[1] = static_cast<uint8_t>((static_cast<uint16_t>(v) >> 8) & 0xFF);
}
int16_t Get16(const uint8_t* p) { return static_cast<int16_t>(p[0] | p[1] << 8); }

// The float's bit pattern is copied unchanged, so GetFloat returns exactly the value stored.
void PutFloat(uint8_t* p, float f) {
  uint32_t bits;
  std::memcpy(&bits, &f, 4);
  PutLong(p, static_cast<int32_t>(bits));
}
float GetFloat(const uint8_t* p) {
  const uint32_t bits = static_cast<uint32_t>(GetLong(p));
  float f;
  std::memcpy(&f, &bits, 4);
  return f;
}

}  // namespace

int32_t GetLong(const uint8_t* p) {
  // Each byte is widened to unsigned before shifting, so a top byte of 0x80 or more cannot
  // overflow a signed int.
  return static_cast<int32_t>(static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
                              static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24);
}

void PutLong(uint8_t* p, int32_t v) {
  const uint32_t u = static_cast<uint32_t>(v);
  for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(u >> (8 * i));
}

// Reads leading digits and adds one: "41" gives 42, while null or text without a number gives 1.
// The 16-bit sum wraps, so "32767" gives -32768.
int16_t NextAttemptNumber(const char* s) {
  uint16_t v = 0;
  if (s) {
    while (*s == ' ' || *s == '\t') ++s;
    bool negative = false;
    if (*s == '+' || *s == '-') negative = *s++ == '-';
    while (*s >= '0' && *s <= '9') v = static_cast<uint16_t>(v * 10u + static_cast<unsigned>(*s++ - '0'));
    if (negative) v = static_cast<uint16_t>(0u - v);
  }
  return static_cast<int16_t>(static_cast<uint16_t>(v + 1u));
}

void CopyField(char* field, int size, const char* text) {
  std::memset(field, 0, static_cast<size_t>(size));
  // At most size - 1 characters are copied, so the last zero from memset stays as terminator; size
  // must be at least 1.
  if (text) std::strncpy(field, text, static_cast<size_t>(size - 1));
}

void MathLogToBytes(const MathLogRecord& r, uint8_t* b) {
  // Clearing first gives the bytes between fields, such as 42 and 43, a fixed value of zero.
  std::memset(b, 0, kMathLogSize);
  std::memcpy(b, r.login, kLoginField);
  // A login that fills its whole field loses its last character to the terminator.
  b[kLoginField - 1] = 0;
  std::memcpy(b + 17, r.objective, kObjectiveField);
  b[17 + kObjectiveField - 1] = 0;
  PutLong(b + 28, r.start);
  PutLong(b + 32, r.end);
  PutLong(b + 36, r.elapsed);
  Put16(b + 40, r.mastered);
  Put16(b + 44, r.attempt);
  PutFloat(b + 46, r.accuracy);
  PutFloat(b + 54, r.ticksPerProblem);
  Put16(b + 58, r.accMast);
  Put16(b + 62, r.timeMast);
}

void MathLogFromBytes(const uint8_t* b, MathLogRecord* r) {
  std::memcpy(r->login, b, kLoginField);
  // Terminated again on reading, as the bytes may come without a closing zero.
  r->login[kLoginField - 1] = 0;
  std::memcpy(r->objective, b + 17, kObjectiveField);
  r->objective[kObjectiveField - 1] = 0;
  r->start = GetLong(b + 28);
  r->end = GetLong(b + 32);
  r->elapsed = GetLong(b + 36);
  r->mastered = Get16(b + 40);
  r->attempt = Get16(b + 44);
  r->accuracy = GetFloat(b + 46);
  r->ticksPerProblem = GetFloat(b + 54);
  r->accMast = Get16(b + 58);
  r->timeMast = Get16(b + 62);
}

// The time played is recorded for every session, but the progress fields change only on mastery.
// Then a nonzero special clears its one byte and leaves the current sequence alone; otherwise
// current_seq is stored.
void UpdateStatRecord(uint8_t* stat, int32_t now, int32_t seconds, bool mastered, int special,
                      int32_t current_seq) {
  PutLong(stat + kStatLastPlayed, now);
  // Added as unsigned 32-bit numbers, so a huge total wraps as it did instead of overflowing.
  const uint32_t total = static_cast<uint32_t>(GetLong(stat + kStatTotalSeconds)) + static_cast<uint32_t>(seconds);
  PutLong(stat + kStatTotalSeconds, static_cast<int32_t>(total));
  if (!mastered) return;
  if (special != 0)
    stat[kStatSpecial] = 0;
  else
    PutLong(stat + kStatCurrentSeq, current_seq);
}

// The two records the drill shares with the login program through the record manager:
// the 64-byte attempt log record and the 55-byte statistics record, little-endian.
#pragma once
#include <cstdint>

constexpr int kMathLogSize = 64;
constexpr int kMathStatSize = 55;
constexpr int kLoginField = 17;   // login, NUL-terminated, at most 16 characters
constexpr int kObjectiveField = 9;  // objective id, NUL-terminated, at most 8 characters

// One finished try as the attempt log keeps it.
struct MathLogRecord {
  char login[kLoginField] = {};
  char objective[kObjectiveField] = {};
  int32_t start = 0;        // seconds since 1970
  int32_t end = 0;
  int32_t elapsed = 0;      // end - start
  int16_t mastered = 0;
  int16_t attempt = 0;      // ATTEMPTS + 1
  float accuracy = 0;       // percent
  float ticksPerProblem = 0;
  int16_t accMast = 0;
  int16_t timeMast = 0;
};

// The attempt number of a try: the value of ATTEMPTS + 1 in 16-bit arithmetic. The value
// is read as a 16-bit atoi reads it (blanks, a sign, decimal digits, keeping the low 16
// bits of the number); a missing or empty value counts as 0.
int16_t NextAttemptNumber(const char* attempts);

// Copies a text into a field of `size` bytes: at most size - 1 characters and a NUL.
void CopyField(char* field, int size, const char* text);

void MathLogToBytes(const MathLogRecord& r, uint8_t* bytes);
void MathLogFromBytes(const uint8_t* bytes, MathLogRecord* r);

// Offsets of the statistics fields the drill changes; the other bytes are the login
// program's and are written back as they were read.
constexpr int kStatSpecial = 29;       // 1 byte: special-objective byte
constexpr int kStatCurrentSeq = 42;    // 32-bit: current sequence number
constexpr int kStatLastPlayed = 47;    // 32-bit: seconds since 1970
constexpr int kStatTotalSeconds = 51;  // 32-bit: seconds played

int32_t GetLong(const uint8_t* p);
void PutLong(uint8_t* p, int32_t v);

// The changes of one try to a statistics record: last played, seconds added, and on
// mastery either the special byte cleared (special not 0) or the sequence number set.
void UpdateStatRecord(uint8_t* stat, int32_t now, int32_t seconds, bool mastered, int special,
                      int32_t current_seq);

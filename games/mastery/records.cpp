/*
 * Stores the outcome of a finished try in two record-manager files: one function appends an
 * attempt record, the other changes the pupil's statistics record in place. Both take the try from
 * Drill() and the pupil from the record file's LOGIN value, so the end time and the mastery
 * decision must be set before either runs. Each opens its file with its own position block and
 * closes it again. A failed open, write or final close goes to abt, which shows the status and
 * ends the program.
 */
#include "games/mastery/records.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "games/mastery/chart.h"
#include "games/mastery/drillstate.h"
#include "games/mastery/logrecords.h"
#include "kit/alpha.h"
#include "kit/findfile.h"
#include "kit/message.h"
#include "kit/program.h"
#include "platform/dos/crt.h"

namespace {

constexpr const char* kModule = "SUMMITRY";

// A record-file value, empty when the key is missing.
std::string ReadKey(const char* key) {
  char value[kAlphaValueBuffer] = "";
  AlphaRead(key, value);
  return value;
}

}  // namespace

void WriteAttemptLog() {
  MasteryDrill& d = Drill();
  uint8_t pos[kRmPositionBlockSize] = {};
  std::string path = FindData("MATHLOG.BTR");
  if (int16_t s = RecordManagerCall(kRmOpen, pos, nullptr, nullptr, path.c_str(), 1)) abt(s, 913);

  const std::string attempts = ReadKey("ATTEMPTS");
  const std::string objective = ReadKey("COBJ");
  const std::string login = ReadKey("LOGIN");
  // After the third try attempt can already be 3; it then still means the last result, index 2.
  const int t = d.attempt < kTries ? d.attempt : kTries - 1;
  MathLogRecord r;
  CopyField(r.login, kLoginField, login.c_str());
  CopyField(r.objective, kObjectiveField, objective.c_str());
  r.start = d.start;
  r.end = d.end;
  // Whole clock time, help and penalty seconds included, whereas perProblem leaves them out.
  r.elapsed = d.end - d.start;
  r.mastered = d.mastered;
  r.attempt = NextAttemptNumber(attempts.c_str());
  r.accuracy = chart::AccuracyPercent(d.correct[t], d.count);
  // Seconds become BIOS ticks, the unit of TimeMast: 5 seconds per problem are stored as 91.
  r.ticksPerProblem = static_cast<float>(d.perProblem[t] * 18.2);
  r.accMast = d.groups[0].AccMast;
  r.timeMast = d.groups[0].TimeMast;

  char count[16];
  // With ATTEMPTS at 2 this try is logged as 3 and 3 is kept; mastery keeps 0, so the next try
  // logged is 1.
  std::snprintf(count, sizeof count, "%d", d.mastered ? 0 : r.attempt);
  AlphaWrite("ATTEMPTS", count);

  uint8_t bytes[kMathLogSize];
  MathLogToBytes(r, bytes);
  uint16_t length = kMathLogSize;
  if (int16_t s = RecordManagerCall(kRmInsert, pos, bytes, &length, nullptr, 0)) abt(s, 944);
  if (int16_t s = RecordManagerCall(kRmClose, pos, nullptr, nullptr, nullptr, 0)) abt(s, 946);
}

void UpdateStatistics() {
  MasteryDrill& d = Drill();
  uint8_t pos[kRmPositionBlockSize] = {};
  std::string path = FindData("SMTHSTAT.BTR");
  if (int16_t s = RecordManagerCall(kRmOpen, pos, nullptr, nullptr, path.c_str(), 1)) abt(s, 959);

  const std::string login = ReadKey("LOGIN");
  uint8_t stat[kMathStatSize] = {};
  uint16_t length = kMathStatSize;
  // Besides filling stat, this read makes the record the current one in pos, which the update
  // below relies on. A failure here is only reported, and the drill goes on without statistics.
  if (int16_t s = RecordManagerCall(kRmGetEqual, pos, stat, &length, login.c_str(), 0)) {
    char text[64];
    std::snprintf(text, sizeof text, "Error: %d Line: %d File: %s", s, 967, kModule);
    message(0, "hlv16.gft", {text, "Missing SMathStat record for ", login.c_str()});
    RecordManagerCall(kRmClose, pos, nullptr, nullptr, nullptr, 0);
    return;
  }
  // A missing or empty SPECIAL gives 0, so mastery then sets the sequence number instead of
  // clearing the special byte.
  const int special = std::atoi(ReadKey("SPECIAL").c_str());
  const int32_t sequence = static_cast<int32_t>(std::atol(ReadKey("CURRENTSEQ").c_str()));
  UpdateStatRecord(stat, dos::time(nullptr), d.end - d.start, d.mastered != 0, special, sequence);
  // The read may have changed length, which is passed both in and out.
  length = kMathStatSize;
  if (int16_t s = RecordManagerCall(kRmUpdate, pos, stat, &length, login.c_str(), 0)) abt(s, 987);
  if (int16_t s = RecordManagerCall(kRmClose, pos, nullptr, nullptr, nullptr, 0)) abt(s, 990);
}

// Writes the sample tree's sequence databases into DATA: QTOBJ.DTA, RDLOBJ.DTA and
// TSRAOBJ.DTA, one record per objective of each drill sequence.
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <iterator>

#include "drill/aparms.h"
#include "kit/program.h"
#include "platform/dos/errors.h"
#include "platform/dos/file.h"
#include "tools/timelimit/seqrecord.h"

void abt(int, int) {}
int instructions() { return 0; }

namespace {

// One row of a drill sequence. max1 and max2 are the upper limits of the first and second operand,
// so subtraction and division rows put the larger range first, as in 18 and 9.
struct Objective {
  const char* id;
  const char* desc;
  int8_t op;
  int32_t max1, max2;
  int16_t time_mast;  // ticks per problem
};

// The file name is bare, so it lands in whatever folder is current when Write runs.
struct Database {
  const char* file;
  const Objective* objectives;
  int count;
};

// The speed standard of the first Quick Tally objective is 53 ticks, 2.9 seconds.
constexpr Objective kQuickTally[] = {
    {"QT01", "Addition facts to 10", kMathAdd, 5, 5, 53},
    {"QT02", "Addition facts to 18", kMathAdd, 9, 9, 55},
    {"QT03", "Subtraction facts to 10", kMathSub, 10, 5, 58},
    {"QT04", "Subtraction facts to 18", kMathSub, 18, 9, 60},
    {"QT05", "Multiplication facts to 25", kMathMul, 5, 5, 64},
    {"QT06", "Multiplication facts to 81", kMathMul, 9, 9, 69},
    {"QT07", "Division facts to 25", kMathDiv, 25, 5, 73},
    {"QT08", "Division facts to 81", kMathDiv, 81, 9, 78},
};
// At the same tick rate, 182 ticks are about ten seconds.
constexpr Objective kRecapDrill[] = {
    {"RD01", "Add two-digit numbers", kMathAdd, 99, 99, 182},
    {"RD02", "Subtract two-digit numbers", kMathSub, 99, 99, 200},
    {"RD03", "Multiply by one digit", kMathMul, 99, 9, 218},
    {"RD04", "Divide by one digit", kMathDiv, 99, 9, 255},
    {"RD05", "Add three-digit numbers", kMathAdd, 999, 999, 273},
};
constexpr Objective kNogginStacks[] = {
    {"TS01", "Sums to 20", kMathAdd, 10, 10, 91},
    {"TS02", "Differences to 20", kMathSub, 20, 10, 100},
    {"TS03", "Products to 50", kMathMul, 10, 5, 109},
    {"TS04", "Quotients to 50", kMathDiv, 50, 5, 118},
};

// The counts come from the arrays themselves, so a new objective row needs no change here.
constexpr Database kDatabases[] = {
    {"QTOBJ.DTA", kQuickTally, static_cast<int>(std::size(kQuickTally))},
    {"RDLOBJ.DTA", kRecapDrill, static_cast<int>(std::size(kRecapDrill))},
    {"TSRAOBJ.DTA", kNogginStacks, static_cast<int>(std::size(kNogginStacks))},
};

// Writes the rows as consecutive records of one fixed size. Returns 0 on success, otherwise the
// error code of the call that failed.
int Write(const Database& db) {
  int h = -1;
  if (int rc = dos::create(db.file, 0, dos::kShareCompat, &h)) return rc;
  for (int i = 0; i < db.count; ++i) {
    const Objective& o = db.objectives[i];
    MathParmsDesc d{};
    d.parms = MathParmsDefaults();
    d.parms.Operator[0] = o.op;
    d.parms.Operator[1] = 0;
    d.parms.MinOperand[0] = d.parms.MinOperand[1] = 0;
    d.parms.MaxOperand[0] = o.max1;
    d.parms.MaxOperand[1] = o.max2;
    d.parms.Problems = 20;
    d.parms.TimeMast = o.time_mast;
    // The limit lies 36 ticks, about two seconds, above the standard: QT01 gets 53 + 36 = 89.
    d.parms.TimeLimit = static_cast<int16_t>(o.time_mast + 36);
    // The record starts zeroed and the copy leaves out the last byte, so a text that is too long
    // is cut but still ends in a zero.
    std::strncpy(d.objid, o.id, sizeof d.objid - 1);
    std::strncpy(d.desc, o.desc, sizeof d.desc - 1);
    uint8_t bytes[kMathParmsDescSize];
    MathParmsDescToBytes(d, bytes);
    uint32_t done = 0;
    // The handle is closed on this path too, and the write's error is the one returned.
    if (int rc = dos::write(h, bytes, sizeof bytes, &done)) {
      dos::close(h);
      return rc;
    }
  }
  // A failure that shows only on closing still counts as a failed file.
  return dos::close(h);
}

}  // namespace

int main(int argc, char** argv) {
  // All later paths are relative, so the change into the tree has to come before DATA is looked up
  // or made.
  if (argc != 2 || ::chdir(argv[1]) != 0) {
    std::fprintf(stderr, "usage: %s <tree folder>\n", argc > 0 ? argv[0] : "sample_seqdb");
    return 1;
  }
  unsigned attr = 0;
  // The folder is made only when its attributes cannot be read, which lets the program run again
  // on an existing tree.
  if (dos::get_attributes("DATA", &attr) != dos::kOk && dos::make_dir("DATA") != dos::kOk) return 1;
  if (::chdir("DATA") != 0) return 1;
  for (const Database& db : kDatabases) {
    // The first failure ends the run; databases finished before it stay on disk.
    if (int rc = Write(db)) {
      std::fprintf(stderr, "Error %d: cannot write %s\n", rc, db.file);
      return 1;
    }
  }
  return 0;
}

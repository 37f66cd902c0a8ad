// The parameter groups of an objective, read from the pupil's record file.
#include <cstdio>
#include <cstdlib>
#include <new>

#include "drill/aparms.h"
#include "kit/alpha.h"

namespace {

// The objective entry and up to 49 groups; further group keys are not read.
constexpr int kMaxRecords = 50;

[[noreturn]] void OutOfMemory(int line) {
  std::printf("OUT OF MEMORY: LINE %d APARMS\n", line);
  std::fflush(stdout);
  std::exit(255);
}

}  // namespace

int ReadMathParms(std::vector<MathParms>* out, int mastered) {
  const char* entryKey = mastered ? "MASTEROBJ" : "CURRENTOBJ";
  const char* groupKey = mastered ? "MGROUP" : "CGROUP";

  std::vector<MathParms> table;
  try {
    table.reserve(kMaxRecords);
  } catch (const std::bad_alloc&) {
    OutOfMemory(96);
  }

  char value[kAlphaValueBuffer];
  value[0] = '\0';
  // Any failure to read (a missing key or file, a DOS error) leaves the defaults.
  table.push_back(MathParmsDefaults());
  if (AlphaRead(entryKey, value) == 0) ApplyMathParmsTokens(value, &table[0], nullptr);

  while (static_cast<int>(table.size()) < kMaxRecords) {
    char key[kAlphaMaxKey + 1];
    std::snprintf(key, sizeof key, "%s%d", groupKey, static_cast<int>(table.size()));
    value[0] = '\0';
    if (AlphaRead(key, value) != 0 || value[0] == '\0') break;
    MathParms rec = MathParmsDefaults();
    ApplyMathParmsTokens(value, &rec, &table[0]);
    table.push_back(rec);
  }

  try {
    if (table.size() == 1)
      out->assign(table.begin(), table.end());
    else
      out->assign(table.begin() + 1, table.end());
  } catch (const std::bad_alloc&) {
    OutOfMemory(115);
  }
  return static_cast<int>(out->size());
}

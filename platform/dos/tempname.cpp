/*
 * Replaces the run of X characters in the last path component with base-36 digits until create_new
 * accepts a name. The create itself tells whether the name is free, so there is no separate
 * existence test. Both outputs are written only on success, when the open handle passes to the
 * caller.
 */
#include "platform/dos/tempname.h"

#include <unistd.h>

#include <cstring>
#include <string>

#include "platform/core/clock.h"
#include "platform/dos/errors.h"
#include "platform/dos/file.h"
#include "platform/dos/path.h"

namespace dos {

int create_unique(const char* pattern, char* name, int size, int* handle) {
  if (!pattern || !name || size <= 0 || !handle) return kErrInvalidFunction;
  std::string p = pattern;
  if (p.size() > static_cast<size_t>(kMaxPath)) return kErrPathNotFound;
  size_t start = p.find_last_of("\\/:");
  start = start == std::string::npos ? 0 : start + 1;
  size_t dot = p.find('.', start);
  size_t end = dot == std::string::npos ? p.size() : dot;
  // The X's must end right at the first dot or the end of the name: "TMP\msgXXXXX.A01" gives start
  // 4, end 12 and run_start 7, a run of 5.
  size_t run_end = end, run_start = end;
  while (run_start > start && p[run_start - 1] == 'X') --run_start;
  size_t run = run_end - run_start;
  if (run == 0 || static_cast<int>(p.size()) >= size) return kErrInvalidFunction;
  static const char kDigits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
  uint64_t seq = static_cast<uint64_t>(::getpid()) * 7919u +
                 static_cast<uint64_t>(core::clock().monotonic_us());
  for (int attempt = 0; attempt < 1000; ++attempt, seq = seq * 6364136223846793005ull + 1442695040888963407ull) {
    std::string candidate = p;
    uint64_t v = seq >> 20;
    for (size_t i = 0; i < run; ++i) {
      candidate[run_start + i] = kDigits[v % 36];
      v /= 36;
    }
    int h = -1;
    int rc = create_new(candidate.c_str(), 0, kDenyNone, &h);
    // Only a taken name leads to another try; the loop header still advances seq.
    if (rc == kErrFileExists) continue;
    if (rc != kOk) return rc;
    std::memcpy(name, candidate.c_str(), candidate.size() + 1);
    *handle = h;
    return kOk;
  }
  return kErrFileExists;
}

}  // namespace dos

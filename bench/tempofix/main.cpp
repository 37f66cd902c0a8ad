// Tempofix on a sequence database of 10,000 records: the wall time of one run of the
// program, from start to exit, its output going to /dev/null.
#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

#include "kit/program.h"
#include "tools/timelimit/seqrecord.h"

void abt(int, int) {}
int instructions() { return 0; }

namespace {

constexpr int kRecords = 10000;

// Writes the records back to back with no header, so the file is kRecords * kMathParmsDescSize
// bytes long.
void WriteDatabase(const char* name) {
  std::ofstream out(name, std::ios::binary);
  uint8_t bytes[kMathParmsDescSize];
  for (int i = 0; i < kRecords; ++i) {
    // Zeroed, so that nothing left over from the stack can get into a record.
    MathParmsDesc d{};
    d.parms = MathParmsDefaults();
    // Cycles through 50..249: record 0 gets 50 with a limit of 86, record 199 gets 249 with 285,
    // and record 200 starts again at 50.
    d.parms.TimeMast = static_cast<int16_t>(50 + i % 200);
    d.parms.TimeLimit = static_cast<int16_t>(d.parms.TimeMast + 36);
    std::snprintf(d.objid, sizeof d.objid, "Q%05d", i);
    std::snprintf(d.desc, sizeof d.desc, "Objective %d", i);
    MathParmsDescToBytes(d, bytes);
    out.write(reinterpret_cast<const char*>(bytes), sizeof bytes);
  }
}

// Returns milliseconds, or -1 when the program cannot be started, is ended by a signal or exits
// with a code other than 0.
double RunOnce(const char* percent) {
  const char* args[] = {TEMPOFIX_EXE, "QTOBJ.DTA", percent, nullptr};
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  // Only standard output is redirected; error messages still reach the terminal.
  posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
  // Started after the file actions are ready, so the time covers just the spawn, the run and the
  // wait.
  auto t0 = std::chrono::steady_clock::now();
  pid_t pid;
  if (posix_spawn(&pid, TEMPOFIX_EXE, &fa, nullptr, const_cast<char**>(args), environ) != 0) return -1;
  int st = 0;
  waitpid(pid, &st, 0);
  double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
  posix_spawn_file_actions_destroy(&fa);
  return WIFEXITED(st) && WEXITSTATUS(st) == 0 ? ms : -1;
}

}  // namespace

int main() {
  char dir[] = "/tmp/tfbenchXXXXXX";
  if (!mkdtemp(dir) || ::chdir(dir) != 0) return 1;
  // The name is relative: the child inherits the folder entered above and finds the database
  // there.
  WriteDatabase("QTOBJ.DTA");
  std::vector<double> times;
  // An odd number of runs has a true middle one, so times[5] after sorting is the median.
  for (int i = 0; i < 11; ++i) {
    double ms = RunOnce(i % 2 ? "50" : "200");  // alternate so that the times stay in range
    if (ms < 0) {
      std::fprintf(stderr, "tempofix failed\n");
      return 1;
    }
    times.push_back(ms);
  }
  std::sort(times.begin(), times.end());
  std::printf("tempofix on %d records: median %.1f ms, best %.1f ms, worst %.1f ms\n", kRecords,
              times[times.size() / 2], times.front(), times.back());
  ::chdir("/");
  std::filesystem::remove_all(dir);
  return 0;
}

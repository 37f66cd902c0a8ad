// The programs of the load test as processes: started as stations (tests/support/
// stations.h), waited for within a bound of real time, with how they ended and the
// processor time they used.
#pragma once
#include <sys/resource.h>

#include <string>

#include "tests/support/program_run.h"
#include "tests/support/stations.h"

namespace bench {

// What the load test needs to know of a program run after it ended.
struct Ended {
  std::string kind;  // "twinlock", "summitry", ...
  int station = 0, round = 0;
  int code = -1;           // exit code; -1 when it did not exit
  int signal = 0;          // the signal that ended it, if one did
  bool over_bound = false;  // still running at its bound of real time (then killed)
  double cpu_s = 0;        // user and system time
  double real_s = 0;
  std::string out, log;    // what it printed; what the menu and login stand-ins recorded
};

class Process {
 public:
  Process(const std::string& kind, int station, int round) : kind_(kind), station_(station), round_(round) {}
  // Starts the program of `run` on the script as `name` (names its files in the folder).
  void Start(const suitetest::ProgramRun& run, const std::string& name, const std::string& script);
  // Waits until it ends, at most `limit_s` seconds of real time from its start; kills it
  // then.
  Ended Finish(double limit_s);
  // Kills it at once (a failed start of its group) and collects it.
  Ended Kill();
  bool running() const { return station_run_.pid > 0; }
  pid_t pid() const { return station_run_.pid; }
  // What it printed so far.
  std::string Output() const;

 private:
  Ended Collect(int status, const rusage& usage, bool over);

  std::string kind_;
  int station_, round_;
  suitetest::Station station_run_;
  int64_t started_us_ = 0;
};

// Real time in microseconds, from the host's monotonic clock.
int64_t RealNowUs();
// The processor time (user and system) a running process has used so far, from /proc;
// -1 when it cannot be read.
double CpuSecondsOf(pid_t pid);

}  // namespace bench

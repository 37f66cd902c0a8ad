/*
 * Runs a station program as a child process and turns its end into an Ended record. Start notes
 * the time and launches the station; Finish or Kill reaps it with wait4 and hands the status and
 * that child's own usage to Collect, which clears the pid. Start has to come first, since the time
 * bound and the real time count from it. CpuSecondsOf instead samples a process that is still
 * running.
 */
#include "bench/stations/processes.h"

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/core/clock.h"

namespace bench {

namespace {

double Seconds(const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6; }

}  // namespace

int64_t RealNowUs() { return core::host_clock().monotonic_us(); }

double CpuSecondsOf(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string stat;
  if (!std::getline(in, stat)) return -1;
  // The fields after the command name, which ends with the last ')': state is field 3,
  // utime and stime fields 14 and 15.
  const size_t close = stat.rfind(')');
  if (close == std::string::npos) return -1;
  // Skipping ") " makes state the first word read, so n starts at 3; spaces inside the command
  // name cannot shift the count.
  std::istringstream fields(stat.substr(close + 2));
  std::string field;
  long long utime = 0, stime = 0;
  for (int n = 3; n <= 15 && fields >> field; ++n) {
    if (n == 14) utime = std::stoll(field);
    if (n == 15) stime = std::stoll(field);
  }
  // Both fields count clock ticks: at 100 a second, utime 150 and stime 50 give 2.0 s.
  return static_cast<double>(utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

std::string Process::Output() const { return suitetest::ReadFile(station_run_.folder + station_run_.name + ".out"); }

void Process::Start(const suitetest::ProgramRun& run, const std::string& name, const std::string& script) {
  started_us_ = RealNowUs();
  station_run_ = suitetest::StartStation(run, name, script);
}

Ended Process::Collect(int status, const rusage& usage, bool over) {
  Ended e;
  e.kind = kind_;
  e.station = station_;
  e.round = round_;
  e.over_bound = over;
  if (WIFEXITED(status)) e.code = WEXITSTATUS(status);
  // A kill by the bench itself leaves signal at 0 and shows in over_bound instead.
  if (WIFSIGNALED(status) && !over) e.signal = WTERMSIG(status);
  e.cpu_s = Seconds(usage.ru_utime) + Seconds(usage.ru_stime);
  e.real_s = static_cast<double>(RealNowUs() - started_us_) / 1e6;
  e.out = suitetest::ReadFile(station_run_.folder + station_run_.name + ".out");
  e.log = suitetest::StationLog(station_run_);
  // The pid is reaped and may be reused, so a later Finish must not wait for it or signal it.
  station_run_.pid = -1;
  return e;
}

Ended Process::Finish(double limit_s) {
  const pid_t pid = station_run_.pid;
  if (pid <= 0) {
    Ended e;
    e.kind = kind_;
    e.station = station_;
    e.round = round_;
    return e;
  }
  const int64_t until = started_us_ + static_cast<int64_t>(limit_s * 1e6);
  int status = 0;
  rusage usage{};
  for (;;) {
    const pid_t done = wait4(pid, &status, WNOHANG, &usage);
    if (done == pid) return Collect(status, usage, false);
    // Status -1 decodes as neither an exit nor a signal, so code stays -1 and signal 0.
    if (done < 0) return Collect(-1, usage, false);
    if (RealNowUs() > until) {
      kill(pid, SIGKILL);
      // This wait blocks until the killed child is reaped, which also fills in its usage.
      wait4(pid, &status, 0, &usage);
      return Collect(status, usage, true);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

Ended Process::Kill() {
  const pid_t pid = station_run_.pid;
  int status = 0;
  rusage usage{};
  if (pid > 0) {
    kill(pid, SIGKILL);
    wait4(pid, &status, 0, &usage);
  }
  Ended e = Collect(status, usage, true);
  return e;
}

}  // namespace bench

/*
 * Forks a shell that replaces itself with the station's program, then polls or kills that process
 * and reads back its output file. Paths are built from the station's folder and name, while a
 * positive pid marks a child still to be collected. Waiting or killing sets the pid to -1, so a
 * second call does nothing. RunUntil steps a shared clock in the caller's thread, RealTimePace in
 * its own.
 */
#include "tests/support/stations.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <thread>

#include "tests/support/temp_tree.h"

namespace suitetest {

Station StartStation(const ProgramRun& run, const std::string& name, const std::string& script) {
  Station s;
  s.folder = run.folder;
  s.name = name;
  const std::string base = run.folder + name;
  // The temporary stream closes at the end of this statement, so the whole script is written
  // before the child starts.
  std::ofstream(base + ".txt") << script;
  // exec all the way down, so that the child's pid ends up being the program's.
  std::string cmd = "cd " + run.folder + " && exec env";
  for (const std::string& n : run.unset) cmd += " -u " + n;
  for (const std::string& setting : run.env)
    if (!setting.empty()) cmd += " " + setting;
  // These follow the run's own settings, so they win when run.env names the same variable.
  cmd += " SUITE_SCRIPT=" + base + ".txt SUITE_STUB_LOG=" + base + ".log PATH=" +
         (run.stubs ? BuildDir() + "/stubbin:" : std::string()) + "/usr/bin:/bin " + run.program;
  if (!run.args.empty()) cmd += " " + run.args;
  cmd += " > " + base + ".out 2>&1";
  const pid_t pid = fork();
  if (pid == 0) {
    execl("/bin/sh", "sh", "-c", cmd.c_str(), static_cast<char*>(nullptr));
    // Reached only when exec fails; _exit skips the exit routines inherited from the test process.
    _exit(127);
  }
  s.pid = pid;
  return s;
}

Outcome WaitStation(Station& station, int limit_s) {
  Outcome r;
  if (station.pid <= 0) return r;
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(limit_s);
  int status = 0;
  for (;;) {
    const pid_t done = waitpid(station.pid, &status, WNOHANG);
    if (done == station.pid) break;
    if (done < 0) {
      status = -1;
      break;
    }
    if (std::chrono::steady_clock::now() > until) {
      kill(station.pid, SIGKILL);
      waitpid(station.pid, &status, 0);
      status = -1;
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  station.pid = -1;
  r.code = status != -1 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  r.out = ReadFile(station.folder + station.name + ".out");
  return r;
}

void KillStation(Station& station) {
  if (station.pid <= 0) return;
  kill(station.pid, SIGKILL);
  int status = 0;
  waitpid(station.pid, &status, 0);
  station.pid = -1;
}

std::string StationLog(const Station& station) {
  return ReadFile(station.folder + station.name + ".log");
}

std::string ClockLine(const std::string& clock_file, int stations, int station) {
  return "clock " + clock_file + " " + std::to_string(stations) + " " + std::to_string(station) + "\n";
}

bool RunUntil(pc::SharedClock& clock, const std::function<bool()>& ready, int64_t limit_us,
              int64_t step_us) {
  for (;;) {
    if (ready()) return true;
    const int64_t now = clock.monotonic_us();
    if (now >= limit_us) return false;
    // The last step is cut to the limit: from 95000 with step 10000 and limit 100000 the clock
    // goes to 100000, where ready() is asked once more.
    clock.advance_to(std::min(limit_us, now + step_us));
  }
}

RealTimePace::RealTimePace(std::unique_ptr<pc::SharedClock> clock, std::chrono::steady_clock::time_point start)
    : clock_(std::move(clock)) {
  thread_ = std::thread([this, start] {
    while (!stop_) {
      const auto since = std::chrono::steady_clock::now() - start;
      clock_->advance_to(std::chrono::duration_cast<std::chrono::microseconds>(since).count());
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    clock_->leave();
  });
}

RealTimePace::~RealTimePace() {
  stop_ = true;
  // The thread uses stop_ and clock_ until it has left the clock, so it must end before the
  // members are destroyed.
  thread_.join();
}

}  // namespace suitetest

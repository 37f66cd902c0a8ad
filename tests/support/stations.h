// Several programs of the suite running at once in one folder, each on its own script,
// as the stations of a two-station game: started in the background, waited for with a
// limit of real time, or killed. The scripts usually join one shared clock (the `clock`
// line of platform/pc/SCRIPT.md), and the test joins it too, as the last station, to act
// between the stations' steps at a time of its choosing.
#pragma once
#include <sys/types.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "platform/pc/shared_clock.h"
#include "tests/support/program_run.h"

namespace suitetest {

struct Station {
  pid_t pid = -1;
  // Its files in the run's folder: <name>.txt the script, <name>.out what it printed,
  // <name>.log what the stand-ins recorded.
  std::string folder, name;
};

// Starts the program of `run` on the script (the run's `folder` is its current folder);
// the pid is the program's own, so that a signal reaches it.
Station StartStation(const ProgramRun& run, const std::string& name, const std::string& script);
// Waits until the station ends, at most `limit_s` seconds of real time (it is killed then
// and the code is -1); its exit code (-1 after a signal too) and output.
Outcome WaitStation(Station& station, int limit_s = 60);
// Ends the station at once with SIGKILL and collects it.
void KillStation(Station& station);
// What the stand-ins recorded for this station.
std::string StationLog(const Station& station);

// The clock line of a station's script.
std::string ClockLine(const std::string& clock_file, int stations, int station);

// The test's own steps on the shared clock: lets the stations run for `step_us` of
// clock time at a time until `ready()` holds (true) or the clock reads `limit_us`
// (false). The test holds the turn when it returns, so the stations stand still.
bool RunUntil(pc::SharedClock& clock, const std::function<bool()>& ready, int64_t limit_us,
              int64_t step_us = 10000);

// The test's place on a group's clock, moved on to the real time since `start` again and
// again in a thread of its own: the group's stations then run at the pace of real time,
// as on PCs of their own, and stations of different groups run side by side as they
// come. The thread stops and the place is left when the object goes.
class RealTimePace {
 public:
  RealTimePace(std::unique_ptr<pc::SharedClock> clock, std::chrono::steady_clock::time_point start);
  ~RealTimePace();
  RealTimePace(const RealTimePace&) = delete;
  RealTimePace& operator=(const RealTimePace&) = delete;

 private:
  std::unique_ptr<pc::SharedClock> clock_;
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

}  // namespace suitetest

// Stations of the load test that do nothing but wait, to see what waiting costs: the
// processor time a station uses while it waits for a partner, or for a file that another
// station holds. They run beside the load, on pupils of their own, with a share log of
// their own, so that their long waits are told apart from the load's.
#pragma once
#include <string>
#include <vector>

#include "bench/stations/load.h"

namespace bench {

struct WaitProbe {
  std::string what;
  double waited_s = 0;  // real time the station spent waiting
  double cpu_s = 0;     // processor time it used meanwhile
  bool ok = false;      // it ended by itself with code 0 after the wait
  std::string detail;   // what went wrong, if anything
};

// Runs the waiting stations one after another, on the load's tree (`load` gives the
// programs) and on a second tree of their own for the record-manager file. Pupil ids
// from `first_pupil` on are theirs.
std::vector<WaitProbe> RunWaitProbes(const Load& load, const LoadConfig& config, int first_pupil,
                                     const std::string& share_log);

}  // namespace bench

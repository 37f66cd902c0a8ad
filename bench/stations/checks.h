// The checks of the load test after its last round: what each program left in the
// shared files, and how each program ended. Each check gives its row of the table: what
// it looked at, how many items, and the items that failed.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "bench/stations/load.h"

namespace bench {

struct CheckRow {
  std::string what;
  long items = 0;
  std::vector<std::string> faults;  // empty when the check holds
  std::string figure;               // what it measured, for the table
};

// Every kept game file decoded: the whole file is a card table and whole records, the
// cards are the deck the pupils' groups give, and the records are the ones the game's
// steps append, in order; the game folder is empty again.
CheckRow CheckGameFiles(const Load& load, const std::string& class_folder);
// The attempt log holds each finished try once, whole; each pupil's statistics record
// is there once and counts the seconds of exactly those tries.
CheckRow CheckAttemptLog(const Load& load);
CheckRow CheckStatistics(const Load& load);
// Every pupil's record file is whole records, each key once, and every key holds what was
// written last: the drill's keys, the record stations' own keys and the key they share.
CheckRow CheckRecordFiles(const Load& load, const std::string& tree, int pupils);
// Every meeting of a pair happened: the ones where the joiner chose after the host, or
// (`together`) the ones where both stations chose at the same moment.
CheckRow CheckMeetings(const Load& load, bool together);
// Every program ended by itself, in its bound, with code 0 and the menu or login program
// it should start.
CheckRow CheckProcesses(const Load& load);

// The waits of a share log, by the kind of file waited for: how many and the longest
// (real time, and the time it took on the waiting program's clock).
struct Waits {
  long count = 0;
  double longest_s = 0, longest_clock_s = 0;
  std::string longest_path;
};
std::map<std::string, Waits> ReadShareLog(const std::string& path);

}  // namespace bench

// The load: stations in pairs on one shared tree, each pair running round after round
// until the time is up: a run of Twinlock games against each other (the real program,
// on scripts and a clock the two share with the bench), a Summitry drill at each station,
// a record station at each, and Hintshow started and left at each.
//
// Stations of different pairs run at the same time and share the tree's record files,
// record-manager files, tip database and Twinlock's game folder. Only the meeting of a
// pair (its host's search, waiting, and its partner joining) is taken one pair at a time:
// a joiner says yes to the first waiting game it finds, as a pupil says yes only to the
// friend named on the screen. In every second round the two stations of a pair choose to
// play with others at the same moment.
#pragma once
#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "bench/stations/processes.h"

namespace bench {

struct LoadConfig {
  std::string build, tree;
  double seconds = 120;      // rounds start until this much real time has passed
  int pairs = 15;
  int games = 4;             // Twinlock games in one run of a pair
  double record_seconds = 2; // how long a record station runs
  std::string share_log;     // SUITE_SHARE_LOG of every program
};

// A game file kept (hard-linked) when its game began, with what must be in it.
struct KeptGame {
  std::string path;
  int pair = 0, round = 0, game = 0, games = 0;
  std::string host, joiner;  // as the file names them
};

// One meeting of a pair: whether its two stations chose at the same moment and met.
struct Meeting {
  int pair = 0, round = 0, game = 0;
  bool together = false, met = false;
};

// What a record station reported: the last value of every key it wrote and its counts.
struct RecordReport {
  int station = 0, round = 0;
  std::map<std::pair<std::string, std::string>, std::string> last;  // (pupil id, key)
  long writes = 0, reads = 0, erases = 0, wrong = 0, errors = 0;
  bool complete = false;
};

class Load {
 public:
  explicit Load(const LoadConfig& config) : config_(config) {}
  // Runs every pair's rounds until the time is up and the last rounds have ended.
  void Run();

  std::vector<Ended> ended;
  std::vector<KeptGame> kept;
  std::vector<Meeting> meetings;
  std::vector<std::string> failures;   // what went wrong while the load ran
  std::map<std::string, int> drills;   // drill runs per pupil id
  std::vector<RecordReport> records;

  // The current folder of every station: its TWINGAME folder is the class's game folder,
  // and the stations' scripts, output and logs are kept there.
  std::string ClassFolder() const { return config_.tree + "class/"; }
  // The ids of the pupils a record station of `station` writes: its own first.
  std::vector<std::string> RecordPupils(int station) const;
  // The program of a kind, and the run of a station of pupil `id` in `folder`.
  suitetest::ProgramRun ProgramFor(const std::string& program, const std::string& id, const std::string& args,
                                   const std::string& folder) const;

 private:
  void PairLane(int pair, int64_t deadline_us);
  void TwinlockRun(int pair, int round);
  void DrillsAndViews(int pair, int round);
  void Keep(Ended e);
  void Fail(const std::string& what);

  LoadConfig config_;
  std::mutex mutex_;  // guards the results
  std::mutex gate_;   // one meeting at a time
};

// Parses a record station's output.
RecordReport ParseRecordReport(const std::string& out, int station, int round);

}  // namespace bench

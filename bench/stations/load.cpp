/*
 * Drives the stations with one thread per pair. Each thread repeats a round of two parts, a game
 * run on a shared clock and then the single-station programs, and tests the deadline between
 * rounds. Programs are described by ProgramFor, started and finished through Process, and their
 * ends stored with Keep. The threads meet at two locks: mutex_ is held briefly around each change
 * of the result lists, gate_ for the length of a meeting. The results are complete once Run has
 * joined the threads.
 */
#include "bench/stations/load.h"

#include <cstdio>
#include <filesystem>
#include <sstream>
#include <system_error>
#include <thread>

#include "bench/stations/pair_game.h"
#include "bench/stations/pupils.h"
#include "platform/pc/shared_clock.h"

namespace bench {

using suitetest::DecodeGameRecord;
using suitetest::GameRecord;
using suitetest::kFirstGameRecordAt;
using suitetest::kGameRecordBytes;

namespace {

// In microseconds, the unit of the clock times below.
constexpr int64_t kSecond = 1000000;
// Bounds of real time per program run; a run still going then counts as one that hangs.
constexpr double kTwinlockBound = 90, kDrillBound = 40, kHintshowBound = 30, kRecordSlack = 30;

// A drill: a try left to run out of time, its chart, a try answered right, its chart.
constexpr const char* kDrillScript =
    "wait 25s\nkey Enter\n"
    "type 8\nkey Enter\ntype 8\nkey Enter\nkey Enter\n";
// Hintshow: the tips are shown, then Esc leaves for the menu.
constexpr const char* kHintshowScript = "wait 1s\nkey Esc\n";

// Station 1 in round 0 gives "twinlock-s01-r000", so the names of different stations and rounds do
// not collide.
std::string Name(const char* kind, int station, int round) {
  char s[48];
  std::snprintf(s, sizeof s, "%s-s%02d-r%03d", kind, station, round);
  return s;
}

// The game file in which the pupils named `a` and `b` have met, either hosting: its first
// record says joined, with both names, and the joiner's own record follows. *host gets the
// name of the one that hosted.
bool FindJoined(const std::string& folder, const std::string& a, const std::string& b, std::string* path,
                std::string* host) {
  // A folder that cannot be opened gives no entries and so the answer false, which lets the caller
  // simply ask again.
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder + "TWINGAME", error)) {
    const std::string f = suitetest::ReadFile(entry.path().string());
    // Also keeps the decoder from reading beyond a file that is still being written.
    if (f.size() < kFirstGameRecordAt + 2 * kGameRecordBytes) continue;
    const GameRecord r = DecodeGameRecord(f, kFirstGameRecordAt);
    if (r.connection == 2 && ((r.names[0] == a && r.names[1] == b) || (r.names[0] == b && r.names[1] == a))) {
      *path = entry.path().string();
      *host = r.names[0];
      return true;
    }
  }
  return false;
}

}  // namespace

// Reads lines of the form "last id key value" and "counts" with five numbers, and ignores others.
// A key reported twice keeps its later value.
RecordReport ParseRecordReport(const std::string& out, int station, int round) {
  RecordReport r;
  r.station = station;
  r.round = round;
  std::istringstream in(out);
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    std::string what;
    words >> what;
    if (what == "last") {
      std::string id, key, value;
      words >> id >> key >> value;
      r.last[{id, key}] = value;
    } else if (what == "counts") {
      words >> r.writes >> r.reads >> r.erases >> r.wrong >> r.errors;
      // Stays false when the counts line is missing or cut short, which is how a station that
      // stopped early is told from one that counted zeros.
      r.complete = !words.fail();
    }
  }
  return r;
}

// Stations count from 1 and wrap at the end: with 15 pairs n is 30, and station 30 gets pupils 30,
// 1 and 2. Neighbouring stations thus write the same files. Three different pupils need at least
// two pairs; with one pair the third is the first again.
std::vector<std::string> Load::RecordPupils(int station) const {
  const int n = 2 * config_.pairs;
  return {PupilId(station), PupilId(station % n + 1), PupilId((station + 1) % n + 1)};
}

suitetest::ProgramRun Load::ProgramFor(const std::string& program, const std::string& id, const std::string& args,
                                       const std::string& folder) const {
  suitetest::ProgramRun run;
  run.program = config_.build + "/" + program;
  run.folder = folder;
  run.args = args;
  run.unset = {"NID", "QUILLMOOR", "SUITE_RECORD_MANAGER", "SUITE_SHARE_LOG"};
  run.env = {"SUITE_SOUND_OUTPUT=null", "DOSDRIVE_Q=" + config_.tree, "NID=" + id,
             config_.share_log.empty() ? std::string() : "SUITE_SHARE_LOG=" + config_.share_log};
  return run;
}

// Takes mutex_, as Fail does, so neither may be called with it held: the mutex is not recursive
// and the thread would block itself.
void Load::Keep(Ended e) {
  std::lock_guard<std::mutex> hold(mutex_);
  ended.push_back(std::move(e));
}

void Load::Fail(const std::string& what) {
  std::lock_guard<std::mutex> hold(mutex_);
  failures.push_back(what);
}

// Starts both stations, follows their games on the shared clock and keeps a link to each game file
// as soon as the pair has met. Pair 0 has stations 1 and 2, pair 14 has 29 and 30.
void Load::TwinlockRun(int pair, int round) {
  const int host = 2 * pair + 1, joiner = 2 * pair + 2;
  const std::string host_id = PupilId(host), joiner_id = PupilId(joiner);
  // Must reach PairRun, which writes the scripts, and the Meeting entries, which sort the results,
  // with the same value.
  const bool together = round % 2 == 1;
  PairRun games(config_.games, FirstName(host_id), FirstName(joiner_id), together);
  char clock_name[48];
  std::snprintf(clock_name, sizeof clock_name, "clocks/pair%02d-r%03d", pair, round);
  const std::string clock_file = config_.tree + clock_name;

  Process stations[2] = {Process("twinlock", host, round), Process("twinlock", joiner, round)};
  const std::string ids[2] = {host_id, joiner_id};
  const int numbers[2] = {host, joiner};
  for (int p = 0; p < 2; ++p)
    stations[p].Start(ProgramFor("games/cards/twinlock", ids[p], "'PQ:\\'", ClassFolder()),
                      Name("twinlock", numbers[p], round),
                      suitetest::ClockLine(clock_file, 3, p + 1) + games.Script(p));
  std::string why;
  // The clock has three members: the stations are 1 and 2, the bench is 3. Without the bench's
  // place the run cannot be followed, so both programs are killed and their ends still recorded.
  std::unique_ptr<pc::SharedClock> clock = pc::SharedClock::Join(clock_file, 3, 3, &why);
  if (!clock) {
    Fail("pair " + std::to_string(pair) + " round " + std::to_string(round) + ": shared clock: " + why);
    for (Process& s : stations) Keep(s.Kill());
    return;
  }
  // A condition that is never met makes RunUntil go on to the time given, here the start of the
  // meeting.
  const auto never = [] { return false; };
  for (int g = 0; g < games.games(); ++g) {
    suitetest::RunUntil(*clock, never, games.MeetingStart(g), kSecond);
    // Held to the end of this pass of the loop, so it covers the search for the file and the
    // linking too; a continue releases it as well.
    std::lock_guard<std::mutex> one_meeting(gate_);
    std::string path, hosted;
    const bool met = suitetest::RunUntil(
        *clock, [&] { return FindJoined(ClassFolder(), FirstName(host_id), FirstName(joiner_id), &path, &hosted); },
        games.MeetingDone(g) + 10 * kSecond, 20000);
    {
      std::lock_guard<std::mutex> hold(mutex_);
      // Recorded before the test of met, so that failed meetings reach the table.
      meetings.push_back(Meeting{pair, round, g, together, met});
    }
    if (!met) continue;  // the meetings' rows of the table tell
    // Kept under a second name: the watching station deletes the file when the game ends.
    KeptGame k;
    k.pair = pair;
    k.round = round;
    k.game = g;
    k.games = games.games();
    k.host = hosted;
    // Either station may have become the host, so the joiner is whichever name is left.
    k.joiner = hosted == FirstName(host_id) ? FirstName(joiner_id) : FirstName(host_id);
    char kept_name[64];
    std::snprintf(kept_name, sizeof kept_name, "kept/pair%02d-r%03d-g%d.baf", pair, round, g);
    k.path = config_.tree + kept_name;
    std::error_code error;
    // A link and not a copy: the game has just begun, and the records appended later must show up
    // under the kept name. Both names lie below the same tree, as a hard link cannot cross file
    // systems.
    std::filesystem::create_hard_link(path, k.path, error);
    if (error) {
      Fail("cannot keep " + path + ": " + error.message());
      continue;
    }
    std::lock_guard<std::mutex> hold(mutex_);
    kept.push_back(k);
  }
  clock.reset();  // the stations go on alone to the ends of their scripts
  for (Process& s : stations) Keep(s.Finish(kTwinlockBound));
}

// Runs three kinds of program one after another. Within a kind both stations run at the same time,
// and both have ended before the next kind starts.
void Load::DrillsAndViews(int pair, int round) {
  const int numbers[2] = {2 * pair + 1, 2 * pair + 2};
  Process drills[2] = {Process("summitry", numbers[0], round), Process("summitry", numbers[1], round)};
  for (int p = 0; p < 2; ++p) {
    const std::string id = PupilId(numbers[p]);
    drills[p].Start(ProgramFor("games/mastery/summitry", id, "'PQ:\\'", ClassFolder()),
                    Name("summitry", numbers[p], round), kDrillScript);
    std::lock_guard<std::mutex> hold(mutex_);
    // Counted at the start, whatever becomes of the run, so a drill that breaks off shows up later
    // as missing tries. The this-> is needed because the local array hides the member.
    ++this->drills[id];
  }
  for (Process& d : drills) Keep(d.Finish(kDrillBound));

  Process records_run[2] = {Process("record station", numbers[0], round),
                            Process("record station", numbers[1], round)};
  for (int p = 0; p < 2; ++p) {
    char args[64];
    std::snprintf(args, sizeof args, "'PQ:\\' %d %d %.1f", numbers[p], round, config_.record_seconds);
    std::string line = args;
    for (const std::string& id : RecordPupils(numbers[p])) line += " " + id;
    records_run[p].Start(ProgramFor("bench/stations/record_station", PupilId(numbers[p]), line, ClassFolder()),
                         Name("record", numbers[p], round), "");
  }
  for (int p = 0; p < 2; ++p) {
    // The bound follows the configured running time: 2 s of work allows 32 s.
    Ended e = records_run[p].Finish(config_.record_seconds + kRecordSlack);
    // Has to come before the Keep below, which moves e and its output away.
    RecordReport report = ParseRecordReport(e.out, numbers[p], round);
    {
      std::lock_guard<std::mutex> hold(mutex_);
      records.push_back(std::move(report));
    }
    Keep(std::move(e));
  }

  Process views[2] = {Process("hintshow", numbers[0], round), Process("hintshow", numbers[1], round)};
  for (int p = 0; p < 2; ++p)
    views[p].Start(ProgramFor("tips/hintshow", PupilId(numbers[p]), "'PQ:\\' 'Q:\\DATA\\TIPS.DB' 0 18_07",
                              ClassFolder()),
                   Name("hintshow", numbers[p], round), kHintshowScript);
  for (Process& v : views) Keep(v.Finish(kHintshowBound));
}

// A round that has begun runs to its end, so the load lasts somewhat longer than the configured
// time.
void Load::PairLane(int pair, int64_t deadline_us) {
  for (int round = 0; RealNowUs() < deadline_us; ++round) {
    TwinlockRun(pair, round);
    DrillsAndViews(pair, round);
  }
}

void Load::Run() {
  // The folders must exist before the threads start, which put clock files and links there. The
  // names are joined without a separator, so config_.tree has to end in a slash.
  std::filesystem::create_directories(ClassFolder());
  std::filesystem::create_directories(config_.tree + "clocks");
  std::filesystem::create_directories(config_.tree + "kept");
  const int64_t deadline = RealNowUs() + static_cast<int64_t>(config_.seconds * 1e6);
  std::vector<std::thread> lanes;
  // p is captured by value because the loop changes it while the threads are already running.
  for (int p = 0; p < config_.pairs; ++p) lanes.emplace_back([this, p, deadline] { PairLane(p, deadline); });
  for (std::thread& t : lanes) t.join();
}

}  // namespace bench

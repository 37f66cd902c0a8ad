/*
 * Compares what a finished load run left on the shared tree with what the scripted steps lead to,
 * and turns each comparison into a CheckRow. The checks read the Load's public result lists
 * without a lock, so they belong after Load::Run has returned and its threads are joined. Binary
 * records are decoded by byte offset; the two record-manager files come through AllRecords, and
 * OurLog supplies the tries to both the log check and the statistics check. Failures go through
 * Add, while row.items counts what was looked at. ReadShareLog stands apart and sums up a text log
 * of waits.
 */
#include "bench/stations/checks.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <system_error>

#include "bench/stations/pair_game.h"
#include "bench/stations/pupils.h"
#include "bench/stations/tree.h"
#include "platform/records/recordmanager.h"
#include "tests/support/program_run.h"

namespace bench {

using suitetest::DecodeGameRecord;
using suitetest::GameRecord;
using suitetest::kFirstGameRecordAt;
using suitetest::kGameRecordBytes;
using suitetest::ShowGameRecord;

namespace {

// The card table starts at byte 0 of a game file, so card i begins at 82 * i.
constexpr size_t kCardBytes = 82;
// A record is a key field of 30 bytes followed by a value field of 160 - 30 = 130 bytes.
constexpr size_t kAlphaRecord = 160, kAlphaValueAt = 30;
constexpr int kLogSize = 64, kStatSize = 55;

// Low byte first. The bytes are widened to unsigned before the shift, so a top byte of 0x80 or
// more does not shift into the sign of an int.
int32_t Le32(const uint8_t* p) {
  return static_cast<int32_t>(static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
                              static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24);
}
// The cast to 16 bits keeps the sign: bytes FF FF give -1, not 65535.
int Le16(const uint8_t* p) { return static_cast<int16_t>(p[0] | p[1] << 8); }
// The bits are copied with memcpy because reading an integer through a float pointer is undefined
// in C++.
float LeFloat(const uint8_t* p) {
  const uint32_t bits = static_cast<uint32_t>(Le32(p));
  float f;
  std::memcpy(&f, &bits, 4);
  return f;
}

// A NUL-terminated text field; false when the field holds no NUL.
bool Text(const uint8_t* p, size_t size, std::string* out) {
  // The search is bounded by the field, so an unterminated text never runs on into the next field;
  // *out is then left as it was.
  const void* nul = std::memchr(p, 0, size);
  if (nul == nullptr) return false;
  out->assign(reinterpret_cast<const char*>(p), static_cast<const uint8_t*>(nul) - p);
  return true;
}

// Holds at most 21 entries: twenty faults and one "...", after which further faults are dropped.
// The length of the list is therefore not the number of failures.
void Add(CheckRow& row, const std::string& fault) {
  if (row.faults.size() < 20) row.faults.push_back(fault);
  else if (row.faults.size() == 20) row.faults.push_back("...");
}

// One record of the attempt log, field by field.
struct LogRecord {
  std::string login, objective;
  int32_t start = 0, end = 0, elapsed = 0;
  int mastered = 0, attempt = 0, acc_mast = 0, time_mast = 0;
  float accuracy = 0;
  bool zeros = true;  // the fields that are always 0
  bool texts = true;  // login and objective end within their fields
};

// Needs at least 64 readable bytes at b. The two texts fill bytes 0 to 16 and 17 to 25, and the
// numbers lie at fixed offsets from 28 on.
LogRecord DecodeLog(const uint8_t* b) {
  LogRecord r;
  // When the login does not end, the && stops there and the objective is not decoded either, so
  // both strings stay empty.
  r.texts = Text(b, 17, &r.login) && Text(b + 17, 9, &r.objective);
  r.start = Le32(b + 28);
  r.end = Le32(b + 32);
  r.elapsed = Le32(b + 36);
  r.mastered = Le16(b + 40);
  r.attempt = Le16(b + 44);
  r.accuracy = LeFloat(b + 46);
  r.acc_mast = Le16(b + 58);
  r.time_mast = Le16(b + 62);
  for (int at : {26, 42, 50, 52, 60}) r.zeros = r.zeros && Le16(b + at) == 0;
  return r;
}

// Every record of a record-manager file in the order of key 0.
std::vector<std::vector<uint8_t>> AllRecords(const char* dos_path, int size, std::string* error) {
  // On a failure the text goes to *error and the records read so far are still returned, so
  // callers have to look at both. *error is untouched when all goes well, and a later failure
  // replaces an earlier text.
  std::vector<std::vector<uint8_t>> all;
  rm::PositionBlock pos;
  const int16_t opened = rm::open(pos, dos_path);
  if (opened != rm::kOk) {
    *error = std::string(dos_path) + ": status " + std::to_string(opened);
    return all;
  }
  std::vector<uint8_t> b(static_cast<size_t>(size));
  uint16_t len = static_cast<uint16_t>(size);
  int16_t s = rm::get_first(pos, b.data(), &len, 0);
  // The length is passed by pointer and may come back changed, so it is set to the full record
  // size again before each further read.
  for (; s == rm::kOk; len = static_cast<uint16_t>(size), s = rm::get_next(pos, b.data(), &len)) {
    if (len != size) *error = std::string(dos_path) + ": a record of " + std::to_string(len) + " bytes";
    all.push_back(b);
  }
  // The loop also ends on a real read error; the end-of-file status is the one normal way out.
  if (s != rm::kEndOfFile) *error = std::string(dos_path) + ": reading stopped with status " + std::to_string(s);
  rm::close(pos);
  return all;
}

// Leaves out the tries of other logins, but keeps a record whose texts do not end, whatever its
// login.
std::vector<LogRecord> OurLog(std::string* error) {
  std::vector<LogRecord> ours;
  for (const std::vector<uint8_t>& b : AllRecords("Q:\\DATA\\MATHLOG.BTR", kLogSize, error)) {
    LogRecord r = DecodeLog(b.data());
    if (r.login.rfind("pupil", 0) == 0 || !r.texts) ours.push_back(r);
  }
  return ours;
}

// Drops the five letters of "pupil", which gives the id used as key in Load::drills.
std::string IdOfLogin(const std::string& login) { return login.substr(5); }

}  // namespace

// The file itself tells who moved first; PairRun then works out the records that such a game must
// hold, and the two lists are compared in order. Files that cannot be decoded are reported and
// skipped, but still count as items.
CheckRow CheckGameFiles(const Load& load, const std::string& class_folder) {
  CheckRow row;
  row.what = "game files (card table, 52-byte records, steps in order)";
  long whole = 0, records = 0;
  for (const KeptGame& k : load.kept) {
    ++row.items;
    const std::string f = suitetest::ReadFile(k.path);
    const std::string name = std::filesystem::path(k.path).filename().string();
    // The size test comes first because the subtraction after it is unsigned and would wrap round
    // for a shorter file.
    if (f.size() < kFirstGameRecordAt + 2 * kGameRecordBytes ||
        (f.size() - kFirstGameRecordAt) % kGameRecordBytes != 0) {
      Add(row, name + ": " + std::to_string(f.size()) + " bytes, not a card table and whole records");
      continue;
    }
    bool deck = true;
    for (size_t i = 0; i < 20; ++i) {
      const auto* c = reinterpret_cast<const uint8_t*>(f.data() + kCardBytes * i);
      const int blank = c[44];
      // blank < 4 is tested before it is used as an index: the highest slot, 3, reads bytes 38 to
      // 41 and stays inside the card.
      deck = deck && blank < 4 && Le32(c + 26 + 4 * blank) == kCardAnswer && Le32(c + 26) == kCardAnswer &&
             Le32(c + 30) == 5 && Le32(c + 34) == 3 && c[42] == 1 && c[43] == 0;
    }
    if (!deck) Add(row, name + ": the card table is not twenty cards of 5 + 3");
    const GameRecord first = DecodeGameRecord(f, kFirstGameRecordAt);
    // The value is passed to Expected as the starting player, so anything but 0 or 1 ends the
    // check of this file here.
    if (first.turn != 0 && first.turn != 1) {
      Add(row, name + ": the first record names player " + std::to_string(first.turn));
      continue;
    }
    // The names are those found in the file when the game was kept, so it does not matter which of
    // the two stations became the host.
    PairRun model(k.games, k.host, k.joiner);
    const std::vector<GameRecord> want = model.Expected(k.game, first.turn);
    const size_t got = (f.size() - kFirstGameRecordAt) / kGameRecordBytes;
    records += static_cast<long>(got);
    // With unequal counts this starts false and the loop below does not run; the file then gets
    // the line about its number of records and no line about a single record. With equal counts
    // the loop stops at the first difference.
    bool same = got == want.size();
    for (size_t i = 0; i < got && i < want.size() && same; ++i) {
      const GameRecord r = DecodeGameRecord(f, kFirstGameRecordAt + kGameRecordBytes * i);
      if (!(r == want[i])) {
        Add(row, name + ": record " + std::to_string(i) + ": " + ShowGameRecord(r) + "; expected " +
                     ShowGameRecord(want[i]));
        same = false;
      }
    }
    if (got != want.size()) Add(row, name + ": " + std::to_string(got) + " records, expected " + std::to_string(want.size()));
    if (same && deck) ++whole;
  }
  std::error_code error;
  // With the error code given, a folder that cannot be opened yields no entries instead of
  // throwing.
  for (const auto& entry : std::filesystem::directory_iterator(class_folder + "TWINGAME", error))
    Add(row, "left in the game folder: " + entry.path().filename().string());
  row.figure = std::to_string(whole) + " games played whole, " + std::to_string(records) + " game records";
  return row;
}

// A drill leaves two records: a first try that ran out of time with accuracy 0, and a second one
// mastered at 100. The log is sorted into these two kinds per login, and both counts must equal
// the number of drill runs: 3 runs need 3 + 3.
CheckRow CheckAttemptLog(const Load& load) {
  CheckRow row;
  row.what = "attempt log (64-byte records, each finished try once)";
  std::string error;
  const std::vector<LogRecord> log = OurLog(&error);
  if (!error.empty()) Add(row, error);
  std::map<std::string, int> late, mastered;
  long of_load = 0;
  for (const LogRecord& r : log) {
    ++row.items;
    // Feeds the figure of the row and decides nothing about faults.
    if (load.drills.count(IdOfLogin(r.login)) != 0) ++of_load;
    // A record refused here is not counted as a try, so its pupil also comes up short in the
    // comparison below.
    if (!r.texts || !r.zeros || r.objective != "ADD8" || r.elapsed != r.end - r.start || r.acc_mast != 75 ||
        r.time_mast != 150) {
      Add(row, "a torn record of " + r.login);
      continue;
    }
    // Exact comparison works here because 0 and 100 have exact float values.
    if (r.attempt == 1 && r.mastered == 0 && r.accuracy == 0.0f) {
      ++late[r.login];
    } else if (r.attempt == 2 && r.mastered == 1 && r.accuracy == 100.0f) {
      ++mastered[r.login];
    } else {
      Add(row, r.login + ": a try " + std::to_string(r.attempt) + " that no drill finished");
    }
  }
  for (const auto& [id, runs] : load.drills) {
    // Looking up a login that logged nothing creates a zero, so a pupil with no records is
    // reported as 0 + 0.
    const std::string login = Login(id);
    if (late[login] != runs || mastered[login] != runs)
      Add(row, login + ": " + std::to_string(late[login]) + " + " + std::to_string(mastered[login]) +
                   " tries logged for " + std::to_string(runs) + " drills of two tries");
  }
  row.figure = std::to_string(of_load) + " attempt records of the load's drills";
  return row;
}

// Adds up the seconds of the logged tries per login and holds each pupil's statistics record
// against that sum, so the log serves as the reference for the totals.
CheckRow CheckStatistics(const Load& load) {
  CheckRow row;
  row.what = "statistics (55-byte records, one a pupil, its seconds)";
  std::string error;
  // The same error string serves both files; it is reported after the second one has been read.
  const std::vector<LogRecord> log = OurLog(&error);
  std::map<std::string, long> seconds;
  std::map<std::string, int32_t> last_end;
  for (const LogRecord& r : log) {
    seconds[r.login] += r.elapsed;
    last_end[r.login] = std::max(last_end[r.login], r.end);
  }
  std::map<std::string, int> count;
  long pupils = 0, updates = 0;
  // Two tries per drill make two updates, so 3 runs add 6. The number comes from the load's own
  // count, not from the file.
  for (const auto& [id, runs] : load.drills) updates += 2L * runs;
  for (const std::vector<uint8_t>& b : AllRecords("Q:\\DATA\\SMTHSTAT.BTR", kStatSize, &error)) {
    std::string login;
    if (!Text(b.data(), 17, &login)) {
      Add(row, "a record whose login does not end");
      continue;
    }
    if (login.rfind("pupil", 0) != 0) continue;
    ++row.items;
    const bool drilled = load.drills.count(IdOfLogin(login)) != 0;
    if (drilled) ++pupils;
    ++count[login];
    bool filler = true;
    // Bytes 17 to 41 and byte 46 must keep their filler. The gaps in the test are the numbers: 42
    // to 45 the sequence, 47 to 50 the time last played, 51 to 54 the total.
    for (int i = 17; i < kStatSize; ++i)
      if ((i < 42 || i == 46) && b[static_cast<size_t>(i)] != StatFiller(i)) filler = false;
    if (!filler) Add(row, login + ": bytes of the login program changed");
    const int32_t total = Le32(b.data() + 51), played = Le32(b.data() + 47), seq = Le32(b.data() + 42);
    // A pupil without logged tries gets a sum of 0 here, so its total must be 0 as well.
    if (total != seconds[login])
      Add(row, login + ": " + std::to_string(total) + " seconds counted, the tries took " +
                   std::to_string(seconds[login]));
    if (drilled && (played < last_end[login] || seq != kStartSequence))
      Add(row, login + ": last played " + std::to_string(played) + ", sequence " + std::to_string(seq));
  }
  if (!error.empty()) Add(row, error);
  // Catches a missing record (0) as well as a duplicate (2 or more).
  for (const auto& [id, runs] : load.drills)
    if (count[Login(id)] != 1) Add(row, Login(id) + ": " + std::to_string(count[Login(id)]) + " records");
  row.figure = std::to_string(pupils) + " pupils' records, " + std::to_string(updates) + " updates";
  return row;
}

// First reduces the reports of the record stations to the last value per key, then reads each
// pupil's file into a map and compares the two. Keys that nothing here expects are not reported.
CheckRow CheckRecordFiles(const Load& load, const std::string& tree, int pupils) {
  CheckRow row;
  row.what = "record files (160-byte records, each key as last written)";
  // The last value of every key of the record stations: from the latest run of its writer.
  std::map<std::pair<std::string, std::string>, std::pair<int, std::string>> own;  // -> (round, value)
  std::map<std::pair<int, std::string>, std::pair<int, std::string>> shared;      // (station, id)
  long writes = 0;
  for (const RecordReport& r : load.records) {
    writes += r.writes;
    for (const auto& [where, value] : r.last) {
      // The shared key is kept per writing station, since several stations write it; other keys
      // are kept per pupil and key.
      auto& slot = where.second == kSharedKey ? shared[{r.station, where.first}] : own[where];
      // An empty value marks a new slot, which lets round 0 in. After that the higher round wins
      // in whatever order the reports were stored: rounds 0, 2, 1 leave the value of round 2.
      if (slot.second.empty() || r.round > slot.first) slot = {r.round, value};
    }
  }
  for (int k = 1; k <= pupils; ++k) {
    const std::string id = PupilId(k);
    const std::string f = suitetest::ReadFile(PupilFile(tree, id));
    if (f.size() % kAlphaRecord != 0) Add(row, "pupil " + id + ": " + std::to_string(f.size()) + " bytes, a torn record");
    std::map<std::string, std::string> keys;
    // A partial record at the end is left out, while the whole ones before it are still checked.
    for (size_t at = 0; at + kAlphaRecord <= f.size(); at += kAlphaRecord) {
      const auto* rec = reinterpret_cast<const uint8_t*>(f.data() + at);
      if (std::string(f, at, kAlphaRecord) == std::string(kAlphaRecord, ' ')) continue;  // erased
      std::string key, value;
      bool whole = Text(rec, kAlphaValueAt, &key) && Text(rec + kAlphaValueAt, kAlphaRecord - kAlphaValueAt, &value);
      // After the NUL the field must be padded with spaces: for the key EXE the NUL is byte 3, and
      // bytes 4 to 29 are spaces.
      for (size_t i = key.size() + 1; whole && i < kAlphaValueAt; ++i) whole = rec[i] == ' ';
      for (size_t i = kAlphaValueAt + value.size() + 1; whole && i < kAlphaRecord; ++i) whole = rec[i] == ' ';
      if (!whole || key.empty()) {
        Add(row, "pupil " + id + ": a torn record at byte " + std::to_string(at));
        continue;
      }
      if (keys.count(key) != 0) Add(row, "pupil " + id + ": the key " + key + " twice");
      keys[key] = value;
    }
    auto expect = [&](const std::string& key, const std::string& want) {
      ++row.items;
      const auto it = keys.find(key);
      const std::string got = it == keys.end() ? "<none>" : it->second;
      if (got != want) Add(row, "pupil " + id + ": " + key + " is \"" + got + "\", last written \"" + want + "\"");
    };
    const bool drilled = load.drills.count(id) != 0;
    for (const PupilKey& start : StartKeys(id)) {
      std::string want = start.value;
      // The drill replaces the starting value of this key with its own objective.
      if (drilled && start.key == "MOBJ") want = "ADD8";
      expect(start.key, want);
    }
    if (drilled) expect("EXE", "VESTRY");
    for (const auto& [where, last] : own)
      if (where.first == id) expect(where.second, last.second);
    // The shared key holds the last value of one of its writers.
    const auto it = keys.find(kSharedKey);
    const std::string stored = it == keys.end() ? "<none>" : it->second;
    bool any_writer = false, matched = false;
    // The reports do not tell which station wrote last, so the final value of any writer is
    // accepted: if two stations ended on A and B, a stored A or B passes.
    for (const auto& [writer, last] : shared) {
      if (writer.second != id) continue;
      any_writer = true;
      matched = matched || stored == last.second;
    }
    if (any_writer) {
      ++row.items;
      if (!matched)
        Add(row, "pupil " + id + ": " + kSharedKey + " is \"" + stored + "\", the last value of none of its writers");
    }
  }
  row.figure = std::to_string(writes) + " record-station writes";
  return row;
}

// Looks at one kind of meeting per call; calls with true and with false together cover them all.
CheckRow CheckMeetings(const Load& load, bool together) {
  CheckRow row;
  row.what = together ? "meetings, both stations choosing at the same moment" : "meetings, the joiner choosing 3 s after the host";
  long met = 0;
  for (const Meeting& m : load.meetings) {
    if (m.together != together) continue;
    ++row.items;
    if (m.met) {
      ++met;
    } else {
      Add(row, "pair " + std::to_string(m.pair) + " round " + std::to_string(m.round) + " game " + std::to_string(m.game) +
                   ": the two stations did not meet");
    }
  }
  row.figure = std::to_string(met) + " of " + std::to_string(row.items) + " met";
  return row;
}

CheckRow CheckProcesses(const Load& load) {
  CheckRow row;
  row.what = "programs (ended by themselves, in bound, code 0, next program)";
  for (const Ended& e : load.ended) {
    ++row.items;
    const std::string who = e.kind + " at station " + std::to_string(e.station) + ", round " + std::to_string(e.round);
    // Tested before the signal so that a killed run is reported once, as one that hung. Neither
    // case goes on to the exit code or the log.
    if (e.over_bound) {
      Add(row, who + ": still running after " + std::to_string(static_cast<int>(e.real_s)) + " s (killed)");
      continue;
    }
    if (e.signal != 0) {
      Add(row, who + ": ended by signal " + std::to_string(e.signal));
      continue;
    }
    if (e.code != 0) Add(row, who + ": exit code " + std::to_string(e.code) + ": " + e.out.substr(0, 200));
    // Only the beginning is compared, since the text after the r is not fixed here; the other two
    // programs must match to the final newline.
    if (e.kind == "twinlock" && e.log.rfind("vestry gTWINLOCK.EXE r", 0) != 0)
      Add(row, who + ": started \"" + e.log + "\"");
    if (e.kind == "summitry" && e.log != "vestry gSUMMITRY.EXE\n") Add(row, who + ": started \"" + e.log + "\"");
    if (e.kind == "hintshow" && e.log != "vestry\n") Add(row, who + ": started \"" + e.log + "\"");
    if (e.kind == "record station") {
      // Parsed again from the output, because the Ended entry holds the raw text.
      const RecordReport r = ParseRecordReport(e.out, e.station, e.round);
      if (!r.complete || r.wrong != 0 || r.errors != 0)
        Add(row, who + ": " + std::to_string(r.wrong) + " wrong reads, " + std::to_string(r.errors) + " errors" +
                     (r.complete ? "" : ", no report") + ": " + e.out.substr(0, 300));
    }
  }
  // Failures of the bench itself appear in this row without adding to its items.
  for (const std::string& f : load.failures) Add(row, f);
  row.figure = std::to_string(row.items) + " program runs";
  return row;
}

// A log that cannot be opened gives an empty map, and a line without its five fields is skipped.
std::map<std::string, Waits> ReadShareLog(const std::string& path) {
  std::map<std::string, Waits> kinds;
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    long pid = 0, refused = 0;
    long long real_us = 0, clock_us = 0;
    std::string file;
    if (!(words >> pid >> file >> refused >> real_us >> clock_us)) continue;
    // The first match wins, so a .BTR file below /ALPHA/ counts as a pupil record file.
    const char* kind = file.find("/ALPHA/") != std::string::npos      ? "pupil record files"
                       : file.find(".BTR") != std::string::npos        ? "record-manager files"
                       : file.find("/TWINGAME/") != std::string::npos ? "game files"
                                                                        : "other files";
    // Each wait is counted twice, under its kind and under the total. The first pointer stays
    // valid when the second lookup inserts, as std::map does not move its elements.
    for (Waits* w : {&kinds[kind], &kinds["all files"]}) {
      ++w->count;
      // The clock time and path belong to the wait that was longest in real time, so
      // longest_clock_s need not be the largest clock time. Of equal waits the first stays.
      if (real_us / 1e6 > w->longest_s) {
        w->longest_s = real_us / 1e6;
        w->longest_clock_s = clock_us / 1e6;
        w->longest_path = file;
      }
    }
  }
  return kinds;
}

}  // namespace bench

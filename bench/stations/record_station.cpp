// A station of the load test that uses pupil record files the way the menu and login
// programs do: through the kit's record-file functions, on the host's own clock, for a
// number of seconds of real time. It writes and reads keys of its own pupil's file and of
// the files of other pupils (shared files, as a pupil logged in at two stations has), and
// one key that every station using a file writes.
//
//   record_station P<root> <station> <round> <seconds> <pupil id>...
//
// The first pupil id is the station's own; it must be NID too. For every key it wrote
// last, it prints "last <pupil id> <key> <value>"; then one line of counts:
// "counts <writes> <reads> <erases> <wrong reads> <errors>". A wrong read is a key that
// did not hold what this station wrote last (its own keys), a pupil name that changed, or
// an erased key that was still found.
//
// It also stands in for a station that holds a file for a while, as a stalled station or
// a slow file server would, so that the bench can watch another station wait for it:
//
//   record_station P<root> hold <seconds> <pupil id>     the pupil's record file, opened
//                                                        as a writer opens it
//   record_station P<root> hold-rm <seconds> <DOS path>  a record-manager file, locked
//                                                        as a writer locks it
//
// It prints "held" once it holds the file and ends when the time is up.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <sqlite3.h>

#include "bench/stations/pupils.h"
#include "kit/alpha.h"
#include "kit/findfile.h"
#include "platform/core/clock.h"
#include "platform/dos/file.h"
#include "platform/dos/path.h"
#include "platform/dos/process.h"

void abt(int code, int) { dos::exit(code); }
int instructions() { return 0; }

namespace {

struct Counts {
  long writes = 0, reads = 0, erases = 0, wrong = 0, errors = 0;
};

// The DOS path of a pupil's record file.
std::string FileOf(const std::string& id) {
  char name[16];
  TextIdToFilename(id.c_str(), name);
  return std::string(FindAlpha((std::string(name) + ".alf").c_str()));
}

class Station {
 public:
  Station(int station, int round) : station_(station), round_(round) {}

  // One step on one pupil's file: a key of this station's own written and read back, the
  // pupil's name read, and the key that every station of the file writes.
  void Step(const std::string& id, int slot) {
    const std::string file = FileOf(id);
    const std::string key = bench::OwnKey(station_, slot);
    const std::string value = bench::OwnValue(station_, round_, ++serial_);
    if (Write(id, file, key, value.c_str())) Expect(file, key, value);
    Expect(file, "FNAME", bench::FirstNameLine(id));
    Write(id, file, bench::kSharedKey, value.c_str());
  }

  // Erases a key of this station's own and writes it again: the erased key must be gone.
  void EraseAndWrite(const std::string& id, int slot) {
    const std::string file = FileOf(id);
    const std::string key = bench::OwnKey(station_, slot);
    ++counts_.erases;
    if (AlphaWriteFile(file.c_str(), key.c_str(), nullptr) != 0) ++counts_.errors;
    last_.erase({id, key});
    char value[kAlphaValueBuffer] = {};
    ++counts_.reads;
    const int rc = AlphaReadFile(file.c_str(), key.c_str(), value);
    if (rc == 0) ++counts_.wrong;
    if (rc != 0 && rc != -1) ++counts_.errors;
    const std::string again = bench::OwnValue(station_, round_, ++serial_);
    if (Write(id, file, key, again.c_str())) Expect(file, key, again);
  }

  void Report() const {
    for (const auto& [where, value] : last_)
      std::printf("last %s %s %s\n", where.first.c_str(), where.second.c_str(), value.c_str());
    std::printf("counts %ld %ld %ld %ld %ld\n", counts_.writes, counts_.reads, counts_.erases,
                counts_.wrong, counts_.errors);
  }

 private:
  bool Write(const std::string& id, const std::string& file, const std::string& key, const char* value) {
    ++counts_.writes;
    if (AlphaWriteFile(file.c_str(), key.c_str(), value) != 0) {
      ++counts_.errors;
      return false;
    }
    last_[{id, key}] = value;
    return true;
  }
  void Expect(const std::string& file, const std::string& key, const std::string& want) {
    char value[kAlphaValueBuffer] = {};
    ++counts_.reads;
    const int rc = AlphaReadFile(file.c_str(), key.c_str(), value);
    if (rc != 0 && rc != -1) {
      ++counts_.errors;
    } else if (rc != 0 || want != value) {
      ++counts_.wrong;
      std::printf("wrong %s %s: \"%s\", wrote \"%s\"\n", file.c_str(), key.c_str(), rc == 0 ? value : "<none>",
                  want.c_str());
    }
  }

  int station_, round_;
  long serial_ = 0;
  Counts counts_;
  std::map<std::pair<std::string, std::string>, std::string> last_;
};

void Held(double seconds) {
  std::printf("held\n");
  std::fflush(stdout);
  core::host_clock().sleep_us(static_cast<int64_t>(seconds * 1e6));
}

int HoldRecordFile(double seconds, const std::string& id) {
  int h = -1;
  if (dos::open(FileOf(id).c_str(), dos::kAccessReadWrite | dos::kDenyAll, &h) != 0) return 1;
  Held(seconds);
  dos::close(h);
  return 0;
}

int HoldRecordManagerFile(double seconds, const char* dos_path) {
  std::string host;
  if (dos::resolve_existing(dos_path, host) != 0) return 1;
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(host.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK ||
      sqlite3_exec(db, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr) != SQLITE_OK) {
    sqlite3_close(db);
    return 1;
  }
  Held(seconds);
  sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(db);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  dos::startup(argc, argv);
  if (argc == 5 && std::strcmp(argv[2], "hold") == 0) return HoldRecordFile(std::atof(argv[3]), argv[4]);
  if (argc == 5 && std::strcmp(argv[2], "hold-rm") == 0) return HoldRecordManagerFile(std::atof(argv[3]), argv[4]);
  if (argc < 6) {
    std::printf("usage: record_station P<root> <station> <round> <seconds> <pupil id>...\n");
    return 2;
  }
  const int station = std::atoi(argv[2]), round = std::atoi(argv[3]);
  const double seconds = std::atof(argv[4]);
  std::vector<std::string> ids(argv + 5, argv + argc);
  Station s(station, round);
  core::Clock& clock = core::host_clock();
  const int64_t until = clock.monotonic_us() + static_cast<int64_t>(seconds * 1e6);
  long step = 0;
  for (; clock.monotonic_us() < until; ++step) {
    const std::string& id = ids[static_cast<size_t>(step) % ids.size()];
    const int slot = static_cast<int>(step / static_cast<long>(ids.size())) % bench::kOwnKeys;
    s.Step(id, slot);
  }
  // Once a run, on every file: an erased key must read as absent, and comes back.
  for (const std::string& id : ids) s.EraseAndWrite(id, bench::kOwnKeys - 1);
  s.Report();
  return 0;
}

// The drill's record-manager call as a DOS program makes it: the parameter block the
// manager receives at DS:DX, the presence test on its vector, the multi-user interface
// with its yield and process id, and the wait on the clock while a file is locked.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <cstring>
#include <string>
#include <vector>

#include "games/mastery/logrecords.h"
#include "games/mastery/recordcall.h"
#include "games/mastery/recordfiles.h"
#include "platform/core/clock.h"
#include "platform/pc/software_interrupts.h"
#include "platform/records/callblock.h"
#include "platform/records/recordmanager.h"

namespace {

constexpr const char* kLog = "Q:\\MATHLOG.BTR";

// What the manager was handed, call by call: the block's bytes and where its pointers led.
struct Seen {
  std::vector<uint8_t> block;
  const uint8_t* position = nullptr;  // host bytes of the position block pointer
  uint32_t position_linear = 0, fcb_linear = 0;
  std::string key;                    // the key buffer up to its NUL
};
std::vector<Seen> g_seen;

// Stands in front of the record manager's entry, noting each block before it is served.
void SpyEntry(pc::Registers& r) {
  const uint8_t* block = pc::far_bytes(pc::FarPtr{r.dx, r.ds}, rm::kCallBlockSize);
  ASSERT_NE(block, nullptr);
  Seen s;
  s.block.assign(block, block + rm::kCallBlockSize);
  s.position = pc::far_bytes(pc::get_far(block + 10), kRmPositionBlockSize);
  s.position_linear = pc::linear(pc::get_far(block + 10));
  s.fcb_linear = pc::linear(pc::get_far(block + 6));
  size_t left = 0;
  if (const uint8_t* key = pc::far_span(pc::get_far(block + 16), &left))
    s.key.assign(reinterpret_cast<const char*>(key), strnlen(reinterpret_cast<const char*>(key), left));
  g_seen.push_back(s);
  rm::interrupt_entry(r);
}

uint16_t Word(const std::vector<uint8_t>& b, int at) { return static_cast<uint16_t>(b[at] | b[at + 1] << 8); }

class RecordCall : public testing::Test {
 protected:
  void SetUp() override {
    char folder[] = "/tmp/rmcallXXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    dir_ = folder;
    setenv("DOSDRIVE_Q", folder, 1);
    rm::set_loaded(true);
    rm::startup();
    rm::set_lock_wait_ms(0);
    pc::reset_software_vectors();
    g_seen.clear();
    ASSERT_EQ(rm::create(kLog, MathLogFileSpec()), rm::kOk);
  }
  void TearDown() override {
    rm::set_loaded(true);
    pc::reset_software_vectors();
    std::system(("rm -rf " + dir_).c_str());
  }
  static void Spy(uint16_t offset = 0x33) {
    pc::set_software_vector(rm::kInterrupt, pc::SoftwareVector{pc::FarPtr{offset, 0x1C20}, SpyEntry});
  }

  std::string dir_;
};

TEST_F(RecordCall, TheManagerGetsThePublishedBlockAndTheCallerItsLength) {
  Spy();
  RecordManagerLink link;
  uint8_t pos[kRmPositionBlockSize] = {};
  ASSERT_EQ(link.Call(kRmOpen, pos, nullptr, nullptr, kLog, 1), 0);
  uint8_t record[kMathLogSize] = {'a', 'n', 'n'};
  uint16_t length = kMathLogSize;
  ASSERT_EQ(link.Call(kRmInsert, pos, record, &length, nullptr, 0), 0);
  uint8_t back[kMathLogSize + 10] = {};
  length = sizeof back;
  ASSERT_EQ(link.Call(kRmGetEqual, pos, back, &length, "ann", 0), 0);
  EXPECT_EQ(length, kMathLogSize) << "the data length comes back from the block";
  EXPECT_EQ(back[0], 'a');
  length = sizeof back;
  EXPECT_EQ(link.Call(kRmGetEqual, pos, back, &length, "bob", 0), rm::kKeyNotFound);
  EXPECT_EQ(link.Call(kRmClose, pos, nullptr, nullptr, nullptr, 0), 0);

  ASSERT_EQ(g_seen.size(), 5u);
  const struct { uint16_t operation; int8_t key_number; uint16_t length; const char* key; } want[] = {
      {0, 1, 0, kLog}, {2, 0, kMathLogSize, ""}, {5, 0, kMathLogSize + 10, "ann"}, {5, 0, kMathLogSize + 10, "bob"},
      {1, 0, 0, ""},
  };
  for (size_t i = 0; i < g_seen.size(); ++i) {
    SCOPED_TRACE(i);
    const Seen& s = g_seen[i];
    EXPECT_EQ(Word(s.block, 26), 0x6176);  // interface id
    EXPECT_EQ(s.block[20], 255);           // key length
    EXPECT_EQ(static_cast<int8_t>(s.block[21]), want[i].key_number);
    EXPECT_EQ(Word(s.block, 14), want[i].operation);
    EXPECT_EQ(Word(s.block, 4), want[i].length);
    EXPECT_EQ(s.position, pos) << "the caller's own position block";
    EXPECT_EQ(s.fcb_linear, s.position_linear + 38);
    EXPECT_EQ(s.key, want[i].key);
  }
}

TEST_F(RecordCall, AManagerWhoseVectorDoesNotLeadToItsEntryIsNotLoaded) {
  struct Case {
    const char* what;
    void (*arrange)();
  } cases[] = {
      {"the setting unloaded leaves the vector empty", [] { rm::set_loaded(false); }},
      {"an empty vector", [] { pc::set_software_vector(rm::kInterrupt, pc::SoftwareVector{}); }},
      {"a handler at another offset", [] { Spy(0x34); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    pc::reset_software_vectors();
    rm::set_loaded(true);
    g_seen.clear();
    c.arrange();
    RecordManagerLink link;
    uint8_t pos[kRmPositionBlockSize] = {};
    EXPECT_EQ(link.Call(kRmOpen, pos, nullptr, nullptr, kLog, 1), RM_NOT_LOADED);
    EXPECT_TRUE(g_seen.empty());
  }
}

// A multi-user interface in front of the manager: it is busy for its first two calls,
// then serves each block through the manager's entry; its first call hands out id 42h.
struct MultiUser {
  int asked = 0;   // AB00h
  int busy = 2;
  int yields = 0;  // INT 7Fh with AX = 0200h
  std::vector<std::pair<uint8_t, uint16_t>> calls;  // AL (1 or 2) and BX of each served call
  uint8_t dos_major = 5;
};
MultiUser g_multi;
pc::SoftwareHandler g_dos = nullptr;

void MultiplexEntry(pc::Registers& r) {
  if (r.ax == 0xAB00) {
    ++g_multi.asked;
    r.set_al('M');
    return;
  }
  if (r.ax != 0xAB01 && r.ax != 0xAB02) return;
  if (g_multi.busy > 0) {
    --g_multi.busy;
    r.set_al(1);
    return;
  }
  g_multi.calls.emplace_back(r.al(), r.bx);
  rm::interrupt_entry(r);
  if (r.al() == 1) r.bx = 0x42;
  r.set_al(0);
}
void YieldEntry(pc::Registers& r) {
  if (r.ax == 0x0200) ++g_multi.yields;
}
void DosEntry(pc::Registers& r) {
  if (r.ah() == 0x30) {
    r.ax = g_multi.dos_major;
    return;
  }
  g_dos(r);
}

TEST_F(RecordCall, TheMultiUserInterfaceTakesTheCallsWithTheKeptProcessId) {
  for (uint8_t dos_major : {5, 2}) {
    SCOPED_TRACE(dos_major);
    pc::reset_software_vectors();
    g_multi = MultiUser{};
    g_multi.dos_major = dos_major;
    g_seen.clear();
    g_dos = pc::software_vector(pc::kIntDos).handler;
    pc::set_software_vector(pc::kIntDos, pc::SoftwareVector{pc::FarPtr{0x40EB, 0x0116}, DosEntry});
    pc::set_software_vector(pc::kIntMultiplex, pc::SoftwareVector{pc::FarPtr{0x0100, 0x0900}, MultiplexEntry});
    pc::set_software_vector(0x7F, pc::SoftwareVector{pc::FarPtr{0x0200, 0x0900}, YieldEntry});
    Spy();

    RecordManagerLink link;
    uint8_t pos[kRmPositionBlockSize] = {};
    ASSERT_EQ(link.Call(kRmOpen, pos, nullptr, nullptr, kLog, 1), 0);
    uint8_t record[kMathLogSize] = {'c', 'y'};
    uint16_t length = kMathLogSize;
    ASSERT_EQ(link.Call(kRmInsert, pos, record, &length, nullptr, 0), 0);
    ASSERT_EQ(link.Call(kRmClose, pos, nullptr, nullptr, nullptr, 0), 0);

    if (dos_major < 3) {
      // Before DOS 3 the interface is not asked for: the calls go to interrupt 7Bh.
      EXPECT_EQ(g_multi.asked, 0);
      EXPECT_TRUE(g_multi.calls.empty());
      EXPECT_EQ(g_seen.size(), 3u);
      continue;
    }
    EXPECT_EQ(g_multi.asked, 1) << "asked once, at the first call";
    EXPECT_EQ(g_multi.yields, 2) << "one yield for each busy answer";
    const std::vector<std::pair<uint8_t, uint16_t>> want = {{1, 0}, {2, 0x42}, {2, 0x42}};
    EXPECT_EQ(g_multi.calls, want);
    EXPECT_TRUE(g_seen.empty()) << "interrupt 7Bh is not used";
  }
}

// A clock that only moves when slept on, and lets the other station go after five sleeps.
class ReleasingClock : public core::Clock {
 public:
  explicit ReleasingClock(sqlite3* other) : other_(other) {}
  int64_t wall_us() override { return 1767600000LL * 1000000LL + now_; }
  int64_t monotonic_us() override { return now_; }
  void sleep_us(int64_t us) override {
    now_ += us;
    shortest = sleeps == 0 ? us : std::min(shortest, us);
    if (++sleeps == 5) Release();
  }
  void Release() {
    if (other_) sqlite3_exec(other_, "COMMIT", nullptr, nullptr, nullptr);
    other_ = nullptr;
  }
  int sleeps = 0;
  int64_t shortest = 0;

 private:
  sqlite3* other_;
  int64_t now_ = 0;
};
ReleasingClock* g_clock = nullptr;
int g_tries = 0;

// Counts the tries; after a thousand without a sleep it lets the file go all the same.
void CountingEntry(pc::Registers& r) {
  if (++g_tries == 1000) g_clock->Release();
  rm::interrupt_entry(r);
}

TEST_F(RecordCall, ALockedFileIsWaitedForOnTheClockAndThenUsed) {
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open((dir_ + "/MATHLOG.BTR").c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
  ReleasingClock clock(other);
  g_clock = &clock;
  g_tries = 0;
  core::set_clock(&clock);
  pc::set_software_vector(rm::kInterrupt, pc::SoftwareVector{rm::kEntry, CountingEntry});

  RecordManagerLink link;
  uint8_t pos[kRmPositionBlockSize] = {};
  const int16_t status = link.Call(kRmOpen, pos, nullptr, nullptr, kLog, 1);
  core::set_clock(nullptr);
  EXPECT_EQ(status, 0);
  // Each try after a locked answer waits a BIOS tick on the clock: no spinning, at most
  // about 18 tries a second of waiting.
  EXPECT_EQ(g_tries, 6);
  EXPECT_EQ(clock.sleeps, 5);
  EXPECT_GE(clock.shortest, 54000);
  uint8_t record[kMathLogSize] = {'d', 'o', 'e'};
  uint16_t length = kMathLogSize;
  EXPECT_EQ(link.Call(kRmInsert, pos, record, &length, nullptr, 0), 0);
  EXPECT_EQ(link.Call(kRmClose, pos, nullptr, nullptr, nullptr, 0), 0);
  sqlite3_close(other);
}

}  // namespace

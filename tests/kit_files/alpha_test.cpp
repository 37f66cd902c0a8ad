/*
 * Drives the alpha record files through the real file layer on a temporary T: drive and compares
 * the bytes on disk with records built by hand. A write finds the key's record and replaces it in
 * place, or appends one; a read copies the value out; a null value erases. Most cases go through a
 * fixture that names the file directly, while the last one lets the library pick the file from the
 * command tail and NID. Clock, command tail and environment are process-wide, so the tests that
 * change them set them back at their end.
 */
#include "kit/alpha.h"

#include <sys/stat.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "kit/findfile.h"
#include "platform/core/clock.h"
#include "platform/dos/errors.h"
#include "platform/dos/file.h"
#include "platform/dos/process_setup.h"
#include "temp_drive.h"

namespace {

constexpr const char* kFile = "T:\\ALPHA\\0.alf";

// A record as the programs store it.
std::string record(const std::string& key, const std::string& value) {
  // Both fields are padded with spaces and each text ends in a NUL, so comparing whole records
  // also catches stale bytes left behind a shorter text.
  std::string r(kAlphaRecordSize, ' ');
  r.replace(0, key.size(), key);
  r[key.size()] = '\0';
  r.replace(kAlphaValueOffset, value.size(), value);
  r[kAlphaValueOffset + value.size()] = '\0';
  return r;
}

// Each test gets its own empty alpha folder; the record file itself is not there until the first
// write.
class AlphaFile : public ::testing::Test {
 protected:
  void SetUp() override { t.mkdir("alpha"); }
  size_t size() const { return t.read("alpha/0.alf").size(); }
  std::string read(const char* key) const {
    // The filler shows whether a failed read touched the caller's buffer: a missing key must give
    // "rc -1 unchanged".
    char v[kAlphaValueBuffer] = "unchanged";
    int rc = AlphaReadFile(kFile, key, v);
    return rc == 0 ? std::string(v) : "rc " + std::to_string(rc) + " " + v;
  }
  TempDrive t;
};

TEST_F(AlphaFile, WritesAppendReplaceInPlaceAndErase) {
  EXPECT_EQ(read("FNAME"), "rc -1 unchanged");  // no file yet
  ASSERT_EQ(AlphaWriteFile(kFile, "FNAME", "Sam"), 0);
  ASSERT_EQ(AlphaWriteFile(kFile, "LNAME", "Rivers"), 0);
  EXPECT_EQ(t.read("alpha/0.alf"), record("FNAME", "Sam") + record("LNAME", "Rivers"));
  // The longer value must land in the same record, so the size stays at two records.
  ASSERT_EQ(AlphaWriteFile(kFile, "FNAME", "Alexandra"), 0);
  EXPECT_EQ(size(), 2u * kAlphaRecordSize);
  EXPECT_EQ(read("FNAME"), "Alexandra");

  ASSERT_EQ(AlphaWriteFile(kFile, "FNAME", nullptr), 0);
  // Erasing blanks the record but keeps its place, so LNAME behind it does not move and the file
  // does not shrink.
  EXPECT_EQ(t.read("alpha/0.alf").substr(0, kAlphaRecordSize), std::string(kAlphaRecordSize, ' '));
  EXPECT_EQ(read("FNAME"), "rc -1 unchanged");
  std::string before = t.read("alpha/0.alf");
  // Erasing a key that is not there fails and must leave the bytes as they were.
  EXPECT_EQ(AlphaWriteFile(kFile, "MOBJ", nullptr), -1);
  EXPECT_EQ(t.read("alpha/0.alf"), before);
  EXPECT_EQ(read("LNAME"), "Rivers");
}

// Reading accepts a longer key that begins with the one asked for, but writing and erasing need
// the whole key to match. Otherwise writing CGROUP1 would overwrite CGROUP10.
TEST_F(AlphaFile, KeysThatArePrefixesOfOthersStayApart) {
  ASSERT_EQ(AlphaWriteFile(kFile, "CGROUP10", "ten"), 0);
  EXPECT_EQ(read("CGROUP1"), "ten");  // no CGROUP1 yet: the first key beginning with it
  ASSERT_EQ(AlphaWriteFile(kFile, "CGROUP1", "one"), 0);
  EXPECT_EQ(size(), 2u * kAlphaRecordSize);  // a record of its own, CGROUP10 kept
  // CGROUP10 still lies first in the file, so a read that stopped at the first prefix match would
  // give "ten" here.
  EXPECT_EQ(read("CGROUP1"), "one");
  EXPECT_EQ(read("CGROUP10"), "ten");
  ASSERT_EQ(AlphaWriteFile(kFile, "CGROUP1", nullptr), 0);
  EXPECT_EQ(read("CGROUP10"), "ten");
  EXPECT_EQ(AlphaWriteFile(kFile, "CGROUP", nullptr), -1);  // erases only an exact key
}

TEST_F(AlphaFile, OverlongKeysAndValuesAreCutAndNeverOverrun) {
  std::string key(40, 'K'), value(200, 'v');
  ASSERT_EQ(AlphaWriteFile(kFile, key.c_str(), value.c_str()), 0);
  std::string rec = t.read("alpha/0.alf");
  ASSERT_EQ(rec.size(), size_t{kAlphaRecordSize});
  // Of the 40 key characters 29 are kept, and of the 200 value characters 129, which leaves room
  // for a NUL behind each.
  EXPECT_EQ(rec, record(key.substr(0, 29), value.substr(0, 129)));
  // The read is given all 40 characters and still has to find the record stored under the first
  // 29.
  EXPECT_EQ(read(key.c_str()), value.substr(0, 129));
  char small[12];
  std::memset(small, '#', sizeof small);
  // A size of 8 means seven characters and a NUL at index 7; index 8 must keep its filler.
  ASSERT_EQ(AlphaReadFile(kFile, key.c_str(), small, 8), 0);  // a caller's smaller buffer
  EXPECT_STREQ(small, "vvvvvvv");
  EXPECT_EQ(small[8], '#');

  // A value field that lost its NUL is read up to the end of the field only.
  std::string broken = record("SOUND_STATUS", "");
  // The 130 z's fill the field to its last byte. Without a limit the read would run on into the
  // NEXT record; with it, 129 characters come back and the NUL takes the last place in the buffer.
  broken.replace(kAlphaValueOffset, kAlphaRecordSize - kAlphaValueOffset, 130, 'z');
  t.write("alpha/0.alf", broken + record("NEXT", "x"));
  char buf[kAlphaValueBuffer + 8];
  std::memset(buf, '#', sizeof buf);
  ASSERT_EQ(AlphaReadFile(kFile, "SOUND_STATUS", buf), 0);
  EXPECT_EQ(std::string(buf), std::string(129, 'z'));
  EXPECT_EQ(buf[kAlphaValueBuffer], '#');
}

TEST_F(AlphaFile, TornRecordAtTheEndNeverShiftsTheRecords) {
  // The third record breaks off after 50 bytes, as if a write had been interrupted.
  t.write("alpha/0.alf", record("A", "1") + record("B", "2") + record("C", "3").substr(0, 50));
  EXPECT_EQ(read("C"), "rc -1 unchanged");
  ASSERT_EQ(AlphaWriteFile(kFile, "D", "4"), 0);
  // D goes where the torn record began and covers it. Appending at the raw end of the file would
  // put D and all later records 50 bytes off their places.
  EXPECT_EQ(t.read("alpha/0.alf"), record("A", "1") + record("B", "2") + record("D", "4"));
  ASSERT_EQ(AlphaWriteFile(kFile, "E", "5"), 0);
  EXPECT_EQ(size(), 4u * kAlphaRecordSize);
  EXPECT_EQ(read("D"), "4");
}

// A clock whose sleeps release the holder of the file after a few tries.
class ReleasingClock : public core::Clock {
 public:
  // Keeps a pointer, not the handle's value, because the test opens the file a second time and the
  // clock must then close the new handle.
  explicit ReleasingClock(int* handle) : handle_(handle) {}
  int64_t wall_us() override { return time_.wall_us(); }
  int64_t monotonic_us() override { return time_.monotonic_us(); }
  void sleep_us(int64_t us) override {
    time_.sleep_us(us);
    // Equality, not "at least", closes the handle once; setting sleeps back to 0 arms the release
    // again.
    if (++sleeps == 3) dos::close(*handle_);
  }
  int sleeps = 0;

 private:
  core::VirtualClock time_;
  int* handle_;
};

TEST_F(AlphaFile, RetriesWithPausesOnlyWhileTheFileIsHeld) {
  ASSERT_EQ(AlphaWriteFile(kFile, "FNAME", "Sam"), 0);
  int holder = -1;
  ASSERT_EQ(dos::open(kFile, dos::kAccessReadWrite | dos::kDenyAll, &holder), dos::kOk);
  // The clock lives on this test's stack, so it has to be taken out again before the test returns.
  ReleasingClock clock(&holder);
  core::set_clock(&clock);
  EXPECT_EQ(AlphaWriteFile(kFile, "LNAME", "Rivers"), 0);
  // The tries before each of the three sleeps fail, and the one after the third finds the file
  // free.
  EXPECT_EQ(clock.sleeps, 3);
  EXPECT_GT(clock.monotonic_us(), 0);

  ASSERT_EQ(dos::open(kFile, dos::kAccessReadWrite | dos::kDenyAll, &holder), dos::kOk);
  clock.sleeps = 0;
  EXPECT_EQ(read("LNAME"), "Rivers");
  EXPECT_EQ(clock.sleeps, 3);

  // Failures that waiting cannot mend come back at once.
  clock.sleeps = 0;
  // A folder bearing the file's name cannot be opened as a file, however long one waits.
  t.mkdir("alpha/dir.alf");
  EXPECT_EQ(AlphaWriteFile("T:\\ALPHA\\DIR.ALF", "K", "v"), dos::kErrAccessDenied);
  EXPECT_EQ(AlphaWriteFile("T:\\NONE\\0.ALF", "K", "v"), dos::kErrPathNotFound);
  // An empty key is a prefix of any key, yet it must not match the first record.
  EXPECT_EQ(read(""), "rc -1 unchanged");
  char v[kAlphaValueBuffer];
  // A read reports a missing folder as plain -1, where the write above passes on the DOS error.
  EXPECT_EQ(AlphaReadFile("T:\\NONE\\0.ALF", "K", v), -1);
  EXPECT_EQ(clock.sleeps, 0);
  core::set_clock(nullptr);
}

struct IdCase {
  const char* id;
  const char* name;
};

// The id is read as hexadecimal, cut to its low 32 bits and written in base 36 with lower-case
// letters. For "0x1f" that is 31, the digit v; for "12345zz" it is 12345h = 74565 = 1*46656 +
// 21*1296 + 19*36 + 9, thus "1lj9".
TEST(AlphaNames, IdsBecomeBase36NamesOfTheirLastEightHexDigits) {
  const IdCase cases[] = {
      {"0", "0"},
      {"12345678ABCDEF", "xhclpr"},  // 78ABCDEF
      {"78abcdef", "xhclpr"},
      {"FFFFFFFF", "1z141z3"},
      {"  0x1f", "v"},
      {"12345zz", "1lj9"},  // reading stops at the first non-hex character
      {"", "0"},
  };
  for (const auto& c : cases) {
    char name[16];
    TextIdToFilename(c.id, name);
    EXPECT_STREQ(name, c.name) << c.id;
  }
}

TEST(AlphaCurrentPupil, UsesTheFileOfNidInTheRootsAlphaFolder) {
  TempDrive t;
  t.mkdir("alpha");
  dos::set_program_path("C:\\GAMES\\X.EXE");
  dos::set_command_tail("PT:\\");
  // The root is fixed by the first lookup, so the new tail counts only after this reset.
  ResetBasePath();
  ::unsetenv("NID");
  ASSERT_EQ(AlphaWrite("FNAME", "Sam"), 0);
  EXPECT_EQ(t.read("alpha/0.alf"), record("FNAME", "Sam"));
  ::setenv("NID", "12345678ABCDEF", 1);
  // No reset comes before this write: a changed NID alone moves it to another file.
  ASSERT_EQ(AlphaWrite("FNAME", "Ann"), 0);
  char v[kAlphaValueBuffer];
  ASSERT_EQ(AlphaRead("FNAME", v), 0);
  EXPECT_STREQ(v, "Ann");
  EXPECT_EQ(t.read("alpha/xhclpr.alf"), record("FNAME", "Ann"));
  ::unsetenv("NID");
  // Later tests in the same process would otherwise inherit T: as their root.
  dos::set_command_tail("");
  ResetBasePath();
}

}  // namespace

// The record manager: records kept by key across opens, the statuses of its failures,
// the unloaded manager, and files shared with other connections and processes.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

#include "platform/records/recordmanager.h"

namespace {

constexpr uint16_t kLen = 24;

// A record: a name key (0..11, unique) and a group key (12..15, duplicates), then a count.
struct Rec {
  uint8_t b[kLen] = {};
  Rec(const char* name, const char* group, uint8_t count) {
    std::strncpy(reinterpret_cast<char*>(b), name, 12);
    std::strncpy(reinterpret_cast<char*>(b + 12), group, 4);
    b[20] = count;
  }
  Rec() = default;
  std::string name() const { return std::string(reinterpret_cast<const char*>(b), strnlen(reinterpret_cast<const char*>(b), 12)); }
};

class Records : public testing::Test {
 protected:
  void SetUp() override {
    char folder[] = "/tmp/recordsXXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    dir_ = folder;
    setenv("DOSDRIVE_Q", dir_.c_str(), 1);
    rm::set_loaded(true);
    rm::set_lock_wait_ms(0);
    spec_.record_length = kLen;
    spec_.keys = {{0, 12, false}, {12, 4, true}};
    ASSERT_EQ(rm::create("Q:\\pupils.btr", spec_), rm::kOk);
  }
  void TearDown() override {
    rm::set_loaded(true);
    std::system(("rm -rf " + dir_).c_str());
  }
  static const uint8_t* Key(const char* s) { return reinterpret_cast<const uint8_t*>(s); }

  std::string dir_;
  rm::FileSpec spec_;
};

TEST_F(Records, KeepsRecordsByKeyAcrossOpensAndUpdatesTheOneRead) {
  rm::PositionBlock pos;
  // The name is looked up without regard to case, as DOS names are.
  ASSERT_EQ(rm::open(pos, "Q:\\PUPILS.BTR"), rm::kOk);
  for (auto r : {Rec("ann", "g1", 1), Rec("bob", "g2", 2), Rec("cy", "g1", 3)})
    ASSERT_EQ(rm::insert(pos, r.b, kLen, 0), rm::kOk);
  ASSERT_EQ(rm::close(pos), rm::kOk);

  ASSERT_EQ(rm::open(pos, "Q:\\pupils.btr"), rm::kOk);
  Rec got;
  uint16_t len = kLen;
  // The key buffer is read up to its NUL: trailing bytes do not take part.
  const uint8_t key[16] = {'b', 'o', 'b', 0, 'x', 'x'};
  ASSERT_EQ(rm::get_equal(pos, got.b, &len, key, 255, 0), rm::kOk);
  EXPECT_EQ(len, kLen);
  EXPECT_EQ(got.b[20], 2);
  got.b[20] = 42;
  ASSERT_EQ(rm::update(pos, got.b, kLen, 0), rm::kOk);
  ASSERT_EQ(rm::close(pos), rm::kOk);

  ASSERT_EQ(rm::open(pos, "Q:\\pupils.btr"), rm::kOk);
  len = kLen;
  ASSERT_EQ(rm::get_equal(pos, got.b, &len, Key("bob"), 255, 0), rm::kOk);
  EXPECT_EQ(got.b[20], 42);
  // The duplicate key: both records of g1 in the order they were added, then the end.
  len = kLen;
  ASSERT_EQ(rm::get_equal(pos, got.b, &len, Key("g1"), 4, 1), rm::kOk);
  EXPECT_EQ(got.name(), "ann");
  ASSERT_EQ(rm::get_next(pos, got.b, &len), rm::kOk);
  EXPECT_EQ(got.name(), "cy");
  ASSERT_EQ(rm::get_next(pos, got.b, &len), rm::kOk);
  EXPECT_EQ(got.name(), "bob");  // g2 follows g1
  EXPECT_EQ(rm::get_next(pos, got.b, &len), rm::kEndOfFile);
  ASSERT_EQ(rm::get_first(pos, got.b, &len, 0), rm::kOk);
  EXPECT_EQ(got.name(), "ann");
  EXPECT_EQ(rm::close(pos), rm::kOk);
}

TEST_F(Records, FailuresGiveTheirStatusAndChangeNothing) {
  std::ofstream(dir_ + "/text.btr") << "not a record file at all\n";
  rm::PositionBlock none, text, pos;
  EXPECT_EQ(rm::open(none, "Q:\\missing.btr"), rm::kFileNotFound);
  EXPECT_EQ(rm::open(none, "Q:\\nofolder\\pupils.btr"), rm::kFileNotFound);
  EXPECT_EQ(rm::open(text, "Q:\\text.btr"), rm::kNotRecordFile);
  EXPECT_EQ(rm::create("Q:\\pupils.btr", spec_), rm::kCreateError);
  EXPECT_EQ(rm::create("Q:\\bad.btr", rm::FileSpec{10, {{8, 4, false}}}), rm::kCreateError);
  Rec r("ann", "g1", 1);
  uint16_t len = kLen;
  EXPECT_EQ(rm::insert(none, r.b, kLen, 0), rm::kFileNotOpen);
  EXPECT_EQ(rm::close(none), rm::kFileNotOpen);

  ASSERT_EQ(rm::open(pos, "Q:\\pupils.btr"), rm::kOk);
  EXPECT_EQ(rm::update(pos, r.b, kLen, 0), rm::kInvalidPositioning);  // nothing read yet
  EXPECT_EQ(rm::get_next(pos, r.b, &len), rm::kInvalidPositioning);
  EXPECT_EQ(rm::insert(pos, r.b, kLen - 1, 0), rm::kDataBufferLength);
  EXPECT_EQ(rm::get_first(pos, r.b, &len, 0), rm::kEndOfFile);
  ASSERT_EQ(rm::insert(pos, r.b, kLen, 0), rm::kOk);
  Rec same("ann", "g9", 9);
  EXPECT_EQ(rm::insert(pos, same.b, kLen, 0), rm::kDuplicateKey);
  EXPECT_EQ(rm::get_equal(pos, r.b, &len, Key("zed"), 255, 0), rm::kKeyNotFound);
  EXPECT_EQ(rm::get_equal(pos, r.b, &len, Key("ann"), 255, 5), rm::kInvalidKeyNumber);
  // A buffer too small for the record gets what fits.
  uint8_t small[8] = {};
  len = sizeof small;
  EXPECT_EQ(rm::get_equal(pos, small, &len, Key("ann"), 255, 0), rm::kDataBufferLength);
  EXPECT_EQ(len, sizeof small);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(small), 3), "ann");
  ASSERT_EQ(rm::close(pos), rm::kOk);

  // Only the one record is there, unchanged.
  ASSERT_EQ(rm::open(pos, "Q:\\pupils.btr"), rm::kOk);
  Rec got;
  len = kLen;
  ASSERT_EQ(rm::get_first(pos, got.b, &len, 0), rm::kOk);
  EXPECT_EQ(got.b[20], 1);
  EXPECT_EQ(got.b[12], 'g');
  EXPECT_EQ(got.b[13], '1');
  EXPECT_EQ(rm::get_next(pos, got.b, &len), rm::kEndOfFile);
  rm::close(pos);
}

TEST_F(Records, UnloadedManagerAnswersEveryCallWithStatus20) {
  rm::PositionBlock pos;
  ASSERT_EQ(rm::open(pos, "Q:\\pupils.btr"), rm::kOk);
  rm::set_loaded(false);
  Rec r("ann", "g1", 1);
  uint16_t len = kLen;
  rm::PositionBlock other;
  EXPECT_EQ(rm::open(other, "Q:\\pupils.btr"), rm::kNotLoaded);
  EXPECT_EQ(rm::insert(pos, r.b, kLen, 0), rm::kNotLoaded);
  EXPECT_EQ(rm::get_equal(pos, r.b, &len, Key("ann"), 255, 0), rm::kNotLoaded);
  EXPECT_EQ(rm::close(pos), rm::kNotLoaded);
  EXPECT_EQ(rm::create("Q:\\new.btr", spec_), rm::kNotLoaded);
  rm::set_loaded(true);
  EXPECT_EQ(rm::close(pos), rm::kOk);
}

TEST_F(Records, FileHeldByAnotherStationIsReportedLockedUntilReleased) {
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open((dir_ + "/pupils.btr").c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
  rm::PositionBlock pos;
  EXPECT_EQ(rm::open(pos, "Q:\\pupils.btr"), rm::kFileLocked);
  sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
  ASSERT_EQ(rm::open(pos, "Q:\\pupils.btr"), rm::kOk);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
  Rec r("ann", "g1", 1);
  EXPECT_EQ(rm::insert(pos, r.b, kLen, 0), rm::kFileLocked);
  sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
  EXPECT_EQ(rm::insert(pos, r.b, kLen, 0), rm::kOk);
  rm::close(pos);
  sqlite3_close(other);
}

TEST_F(Records, StationsAddingAtOnceLoseNoRecord) {
  // Two processes each add 40 records, repeating a call while the file is locked.
  constexpr int kEach = 40;
  pid_t kids[2];
  for (int k = 0; k < 2; ++k) {
    kids[k] = fork();
    ASSERT_GE(kids[k], 0);
    if (kids[k] == 0) {
      rm::PositionBlock pos;
      int16_t s;
      while ((s = rm::open(pos, "Q:\\pupils.btr")) == rm::kFileLocked) {}
      if (s) _exit(1);
      for (int i = 0; i < kEach; ++i) {
        char name[12];
        std::snprintf(name, sizeof name, "p%d_%d", k, i);
        Rec r(name, "g", static_cast<uint8_t>(i));
        while ((s = rm::insert(pos, r.b, kLen, 0)) == rm::kFileLocked) {}
        if (s) _exit(2);
      }
      while (rm::close(pos) == rm::kFileLocked) {}
      _exit(0);
    }
  }
  for (pid_t kid : kids) {
    int status = 0;
    ASSERT_EQ(waitpid(kid, &status, 0), kid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  rm::PositionBlock pos;
  ASSERT_EQ(rm::open(pos, "Q:\\pupils.btr"), rm::kOk);
  Rec got;
  uint16_t len = kLen;
  int n = 0;
  for (int16_t s = rm::get_first(pos, got.b, &len, 0); s == rm::kOk; s = rm::get_next(pos, got.b, &len)) ++n;
  EXPECT_EQ(n, 2 * kEach);
  rm::close(pos);
}

}  // namespace

// The record manager: records kept by key across opens, the statuses of its failures,
// the unloaded manager, files shared with other connections and processes, files made
// elsewhere, and the call block it answers at interrupt 7Bh.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

#include "platform/pc/far_memory.h"
#include "platform/pc/software_interrupts.h"
#include "platform/records/callblock.h"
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
    rm::startup();
    rm::set_lock_wait_ms(0);
    spec_.record_length = kLen;
    spec_.keys = {{0, 12, false}, {12, 4, true}};
    ASSERT_EQ(rm::create("Q:\\pupils.btr", spec_), rm::kOk);
  }
  void TearDown() override {
    if (other_ != nullptr) sqlite3_close(other_);
    rm::set_loaded(true);
    std::system(("rm -rf " + dir_).c_str());
  }
  static const uint8_t* Key(const char* s) { return reinterpret_cast<const uint8_t*>(s); }

  // Another connection to the file, as another station has, takes the file for itself
  // until ReleaseElsewhere.
  void HoldElsewhere() {
    if (other_ == nullptr) {
      ASSERT_EQ(sqlite3_open((dir_ + "/pupils.btr").c_str(), &other_), SQLITE_OK);
    }
    ASSERT_EQ(sqlite3_exec(other_, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
  }
  void ReleaseElsewhere() { sqlite3_exec(other_, "COMMIT", nullptr, nullptr, nullptr); }
  // The file is held elsewhere, an open of it is refused as locked, and the hold ends.
  void ExpectOpenRefusedWhileHeld(rm::PositionBlock& pos) {
    ASSERT_NO_FATAL_FAILURE(HoldElsewhere());
    EXPECT_EQ(rm::open(pos, "Q:\\pupils.btr"), rm::kFileLocked);
    ReleaseElsewhere();
  }

  std::string dir_;
  rm::FileSpec spec_;
  sqlite3* other_ = nullptr;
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
  rm::PositionBlock pos;
  ASSERT_NO_FATAL_FAILURE(ExpectOpenRefusedWhileHeld(pos));
  ASSERT_EQ(rm::open(pos, "Q:\\pupils.btr"), rm::kOk);
  ASSERT_NO_FATAL_FAILURE(HoldElsewhere());
  Rec r("ann", "g1", 1);
  EXPECT_EQ(rm::insert(pos, r.b, kLen, 0), rm::kFileLocked);
  ReleaseElsewhere();
  EXPECT_EQ(rm::insert(pos, r.b, kLen, 0), rm::kOk);
  rm::close(pos);
}

// With SUITE_SHARE_LOG set, a wait for a file another station holds is one line of the
// log once the file is reached: this process, the file, one refused try and its time.
TEST_F(Records, AWaitForAHeldFileIsLoggedWhenAsked) {
  const std::string log = dir_ + "/share.log";
  setenv("SUITE_SHARE_LOG", log.c_str(), 1);
  rm::set_lock_wait_ms(50);
  rm::PositionBlock pos;
  ASSERT_NO_FATAL_FAILURE(ExpectOpenRefusedWhileHeld(pos));
  EXPECT_EQ(rm::open(pos, "Q:\\pupils.btr"), rm::kOk);
  rm::close(pos);
  unsetenv("SUITE_SHARE_LOG");

  std::ifstream in(log);
  long pid = 0, refused = 0, real_us = 0, clock_us = 0;
  std::string path, more;
  ASSERT_TRUE(in >> pid >> path >> refused >> real_us >> clock_us);
  EXPECT_EQ(pid, getpid());
  EXPECT_EQ(path, dir_ + "/pupils.btr");
  EXPECT_EQ(refused, 1);
  EXPECT_GE(real_us, 50000);
  EXPECT_FALSE(in >> more) << "one line";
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

// Changes a file with SQLite directly, as a program from elsewhere could.
void Tamper(const std::string& path, const char* sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  char* error = nullptr;
  EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
  sqlite3_free(error);
  sqlite3_close(db);
}

// The number of rows a query of the file gives.
int Count(const std::string& path, const char* sql) {
  sqlite3* db = nullptr;
  sqlite3_stmt* st = nullptr;
  int n = -1;
  if (sqlite3_open(path.c_str(), &db) == SQLITE_OK && sqlite3_prepare_v2(db, sql, -1, &st, nullptr) == SQLITE_OK &&
      sqlite3_step(st) == SQLITE_ROW)
    n = sqlite3_column_int(st, 0);
  sqlite3_finalize(st);
  sqlite3_close(db);
  return n;
}

TEST_F(Records, FilesWhoseSchemaIsNotTheManagersAreRefusedWithoutRunningIt) {
  const std::string path = dir_ + "/pupils.btr";
  {
    rm::PositionBlock pos;
    ASSERT_EQ(rm::open(pos, "Q:\\pupils.btr"), rm::kOk);
    Rec r("ann", "g1", 1);
    ASSERT_EQ(rm::insert(pos, r.b, kLen, 0), rm::kOk);
    rm::close(pos);
  }
  std::system(("cp " + path + " " + dir_ + "/good.btr").c_str());
  struct Case {
    const char* what;
    const char* sql;
  } cases[] = {
      {"the definition a view over an endless recursive query",
       "DROP TABLE rm_file; CREATE VIEW rm_file AS WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c)"
       " SELECT x AS record_length FROM c WHERE x < 1"},
      {"a trigger on insert", "CREATE TABLE seen(x); CREATE TRIGGER t AFTER INSERT ON rm_records"
                              " BEGIN INSERT INTO seen VALUES(1); END"},
      {"a trigger on update", "CREATE TABLE seen(x); CREATE TRIGGER t BEFORE UPDATE ON rm_records"
                              " BEGIN INSERT INTO seen VALUES(1); END"},
      {"an extra table", "CREATE TABLE other(x)"},
      {"an extra view", "CREATE VIEW other AS SELECT 1"},
      {"an index on an expression", "CREATE INDEX other ON rm_records(length(data))"},
      {"a records table of another definition",
       "DROP TABLE rm_records; CREATE TABLE rm_records(id INTEGER PRIMARY KEY AUTOINCREMENT,"
       " data BLOB NOT NULL CHECK(length(data) > 0), k0 BLOB NOT NULL, k1 BLOB NOT NULL);"
       " CREATE UNIQUE INDEX rm_k0 ON rm_records(k0); CREATE INDEX rm_k1 ON rm_records(k1, id)"},
      {"a key index unlike its definition", "DROP INDEX rm_k1; CREATE UNIQUE INDEX rm_k1 ON rm_records(k1)"},
      {"a key definition missing", "DELETE FROM rm_keys WHERE number = 1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::system(("cp " + dir_ + "/good.btr " + path).c_str());
    Tamper(path, c.sql);
    const int records = Count(path, "SELECT count(*) FROM rm_records");
    // In a process of its own, so that a hang shows as a failure and not as a stuck run.
    EXPECT_EXIT(
        {
          alarm(20);
          rm::PositionBlock pos;
          int16_t s = rm::open(pos, "Q:\\pupils.btr");
          if (s == rm::kOk) {
            Rec r("bob", "g2", 2);
            rm::insert(pos, r.b, kLen, 0);
          }
          _exit(s);
        },
        testing::ExitedWithCode(rm::kNotRecordFile), "");
    EXPECT_EQ(Count(path, "SELECT count(*) FROM rm_records"), records) << "nothing was added";
    if (std::strstr(c.sql, "seen")) {
      EXPECT_EQ(Count(path, "SELECT count(*) FROM seen"), 0);
    }
  }
  // The file as the manager made it still opens.
  std::system(("cp " + dir_ + "/good.btr " + path).c_str());
  rm::PositionBlock pos;
  EXPECT_EQ(rm::open(pos, "Q:\\pupils.btr"), rm::kOk);
  rm::close(pos);
}

TEST_F(Records, AStatementPastItsBudgetOfStepsEndsWithAnError) {
  // Three hundred foreign tables make the schema check itself a long statement.
  std::string sql;
  sql = "BEGIN;";
  for (int i = 0; i < 300; ++i) sql += "CREATE TABLE t" + std::to_string(i) + "(x);";
  Tamper(dir_ + "/pupils.btr", (sql + "COMMIT;").c_str());
  rm::PositionBlock pos;
  rm::set_statement_budget(2000);
  EXPECT_EQ(rm::open(pos, "Q:\\pupils.btr"), rm::kIoError);
  rm::set_statement_budget(50000000);
  EXPECT_EQ(rm::open(pos, "Q:\\pupils.btr"), rm::kNotRecordFile);
}

TEST_F(Records, TheCallBlockAtInterrupt7BhIsReadOnlyWithinTheCallersBuffers) {
  // Resident while loaded: the vector leads to the entry at offset 33h.
  pc::reset_software_vectors();
  EXPECT_EQ(pc::software_vector(rm::kInterrupt).address.offset, 0x33);
  rm::set_loaded(false);
  EXPECT_TRUE(pc::software_vector(rm::kInterrupt).address.null());
  EXPECT_EQ(pc::software_vector(rm::kInterrupt).handler, nullptr);
  rm::set_loaded(true);

  uint8_t pos[rm::kPositionBlockSize] = {};
  uint8_t status[2] = {0xEE, 0xEE};
  uint8_t block[rm::kCallBlockSize] = {};
  const pc::FarBuffer block_at(block, sizeof block), pos_at(pos, sizeof pos), status_at(status, sizeof status);
  // Fills the block and calls the manager; returns the status it wrote.
  const auto call = [&](uint16_t operation, const pc::FarBuffer* data, uint16_t length, const pc::FarBuffer* key,
                        uint16_t interface_id = rm::kInterfaceId) {
    std::memset(block, 0, sizeof block);
    if (data) pc::put_far(block, data->address());
    block[4] = static_cast<uint8_t>(length);
    block[5] = static_cast<uint8_t>(length >> 8);
    pc::put_far(block + 6, pos_at.address(38));
    pc::put_far(block + 10, pos_at.address());
    block[14] = static_cast<uint8_t>(operation);
    if (key) pc::put_far(block + 16, key->address());
    block[20] = 255;
    pc::put_far(block + 22, status_at.address());
    block[26] = static_cast<uint8_t>(interface_id);
    block[27] = static_cast<uint8_t>(interface_id >> 8);
    status[0] = status[1] = 0xEE;
    pc::Registers r;
    r.ds = block_at.address().segment;
    r.dx = block_at.address().offset;
    pc::int86x(rm::kInterrupt, r);
    return status[0] | status[1] << 8;
  };

  char path[] = "Q:\\pupils.btr";
  const pc::FarBuffer path_at(path, sizeof path);
  EXPECT_EQ(call(rm::kOpOpen, nullptr, 0, &path_at, 0x1234), 0xEEEE) << "another interface is not answered";
  ASSERT_EQ(call(rm::kOpOpen, nullptr, 0, &path_at), rm::kOk);
  Rec r("ann", "g1", 7);
  const pc::FarBuffer record_at(r.b, kLen);
  EXPECT_EQ(call(rm::kOpInsert, &record_at, kLen, nullptr), rm::kOk);
  // A key buffer of three bytes without a NUL: the key is those three bytes, not more.
  char key[3] = {'a', 'n', 'n'};
  const pc::FarBuffer key_at(key, sizeof key);
  Rec got;
  const pc::FarBuffer got_at(got.b, kLen);
  EXPECT_EQ(call(rm::kOpGetEqual, &got_at, kLen, &key_at), rm::kOk);
  EXPECT_EQ(got.b[20], 7);
  EXPECT_EQ(block[4] | block[5] << 8, kLen) << "the data length read";
  // A data length past the caller's buffer is refused, not read or written beyond it.
  EXPECT_EQ(call(rm::kOpGetEqual, &got_at, kLen + 1, &key_at), rm::kDataBufferLength);
  EXPECT_EQ(call(rm::kOpGetEqual, nullptr, kLen, &key_at), rm::kDataBufferLength);
  EXPECT_EQ(call(99, nullptr, 0, nullptr), rm::kInvalidOperation);
  EXPECT_EQ(call(rm::kOpClose, nullptr, 0, nullptr), rm::kOk);
}

}  // namespace

// The drill's record-manager call: a locked file is waited for until it is free.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <chrono>
#include <string>
#include <thread>

#include "games/mastery/logrecords.h"
#include "games/mastery/recordfiles.h"
#include "games/mastery/records.h"

namespace {

TEST(RecordCall, WaitsForALockedFileAndThenSucceeds) {
  char folder[] = "/tmp/rmcallXXXXXX";
  ASSERT_NE(mkdtemp(folder), nullptr);
  const std::string dir = folder;
  setenv("DOSDRIVE_Q", folder, 1);
  rm::set_lock_wait_ms(5);
  ASSERT_EQ(rm::create("Q:\\MATHLOG.BTR", MathLogFileSpec()), rm::kOk);

  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open((dir + "/MATHLOG.BTR").c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
  std::thread release([other] {
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
  });
  rm::PositionBlock pos;
  EXPECT_EQ(RecordManagerCall(rm::kOpOpen, pos, nullptr, nullptr, "Q:\\MATHLOG.BTR", 1), rm::kOk);
  release.join();

  uint8_t record[kMathLogSize] = {'a', 'n', 'n'};
  uint16_t length = kMathLogSize;
  EXPECT_EQ(RecordManagerCall(rm::kOpInsert, pos, record, &length, nullptr, 0), rm::kOk);
  uint8_t back[kMathLogSize] = {};
  length = kMathLogSize;
  EXPECT_EQ(RecordManagerCall(rm::kOpGetEqual, pos, back, &length, "ann", 0), rm::kOk);
  EXPECT_EQ(length, kMathLogSize);
  EXPECT_EQ(RecordManagerCall(rm::kOpGetEqual, pos, back, &length, "bob", 0), rm::kKeyNotFound);
  EXPECT_EQ(RecordManagerCall(rm::kOpClose, pos, nullptr, nullptr, nullptr, 0), rm::kOk);
  // Statuses other than 85 come back at once, 20 among them.
  rm::set_loaded(false);
  EXPECT_EQ(RecordManagerCall(rm::kOpOpen, pos, nullptr, nullptr, "Q:\\MATHLOG.BTR", 1), rm::kNotLoaded);
  rm::set_loaded(true);
  sqlite3_close(other);
  std::system(("rm -rf " + dir).c_str());
}

}  // namespace

// The clock that several stations share: who runs when, what time each sees, and how
// the group goes on when a member leaves or dies, and what a damaged group file does.
// Members are threads (each with its own open of the group file, as a process has) or a
// forked process.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/pc/shared_clock.h"

namespace {

using pc::SharedClock;

class SharedClockTest : public testing::Test {
 protected:
  void SetUp() override {
    char dir[] = "/tmp/sharedclockXXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    dir_ = dir;
    file_ = dir_ + "/clock";
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  // What the members did, in the order they did it: "<station>@<ms>".
  void Note(const SharedClock& c, int64_t now_us) {
    std::lock_guard<std::mutex> hold(mutex_);
    log_.push_back(std::to_string(c.station()) + "@" + std::to_string(now_us / 1000));
  }
  std::unique_ptr<SharedClock> Join(int stations, int station) {
    std::string error;
    auto c = SharedClock::Join(file_, stations, station, &error, 5);
    EXPECT_NE(c, nullptr) << error;
    return c;
  }

  std::string dir_, file_;
  std::mutex mutex_;
  std::vector<std::string> log_;
};

TEST_F(SharedClockTest, TheEarliestWakeRunsFirstAndTiesGoToTheLowerStation) {
  // Station 1 wakes at 0, 30, 60 ms; station 2 at 0, 20, 40, 60 ms.
  auto member = [this](int station, std::vector<int64_t> wakes) {
    auto c = Join(2, station);
    if (!c) return;
    for (int64_t t : wakes) {
      c->advance_to(t * 1000);
      Note(*c, c->monotonic_us());
    }
  };
  std::thread two(member, 2, std::vector<int64_t>{0, 20, 40, 60});
  std::thread one(member, 1, std::vector<int64_t>{0, 30, 60});
  one.join();
  two.join();
  const std::vector<std::string> want = {"1@0", "2@0", "2@20", "1@30", "2@40", "1@60", "2@60"};
  EXPECT_EQ(log_, want);
}

TEST_F(SharedClockTest, AllStationsSeeOneTimeLineAndWallTime) {
  auto one = std::thread([this] {
    auto c = Join(2, 1);
    if (!c) return;
    c->sleep_us(5 * 1000000);
    Note(*c, c->wall_us() - core::VirtualClock().wall_us());
  });
  auto c = Join(2, 2);
  ASSERT_NE(c, nullptr);
  c->advance_to(7 * 1000000);
  Note(*c, c->wall_us() - core::VirtualClock().wall_us());
  c->advance_to(3 * 1000000);  // a time passed already: the clock never goes back
  EXPECT_EQ(c->monotonic_us(), 7 * 1000000);
  one.join();
  EXPECT_EQ(log_, (std::vector<std::string>{"1@5000", "2@7000"}));
}

TEST_F(SharedClockTest, AMemberThatLeavesOrDiesLetsTheOthersGoOn) {
  // A forked station joins, takes the first turn and is killed while it holds it.
  const pid_t child = fork();
  if (child == 0) {
    std::string error;
    auto c = SharedClock::Join(file_, 3, 1, &error, 5);
    pause();
    _exit(0);
  }
  std::thread two([this] {
    auto c = Join(3, 2);
    if (!c) return;
    c->advance_to(10000);
    Note(*c, c->monotonic_us());
    c->leave();  // the third goes on alone
  });
  // Station 1 holds the turn (it never waits) until it is killed.
  std::thread killer([child] {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    kill(child, SIGKILL);
  });
  auto c = Join(3, 3);
  ASSERT_NE(c, nullptr);
  c->advance_to(50000);
  Note(*c, c->monotonic_us());
  two.join();
  killer.join();
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_EQ(log_, (std::vector<std::string>{"2@10", "3@50"}));
}

TEST_F(SharedClockTest, ABadJoinIsRefusedWithItsReason) {
  std::string error;
  EXPECT_EQ(SharedClock::Join(file_, 2, 3, &error, 1), nullptr);
  EXPECT_EQ(error, "the station is not one of the group's");
  EXPECT_EQ(SharedClock::Join(file_, 0, 1, &error, 1), nullptr);
  EXPECT_EQ(error, "a group has 1 to 64 stations");

  std::thread first([this] {
    std::string e;
    auto c = SharedClock::Join(file_, 2, 1, &e, 1);  // nobody else comes
    EXPECT_EQ(c, nullptr);
    EXPECT_EQ(e, "the other stations did not come");
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  EXPECT_EQ(SharedClock::Join(file_, 3, 2, &error, 1), nullptr);
  EXPECT_EQ(error, "the group has 2 stations");
  EXPECT_EQ(SharedClock::Join(file_, 2, 1, &error, 1), nullptr);
  EXPECT_EQ(error, "the station is taken");
  first.join();
  std::ofstream(dir_ + "/other") << "not a clock";
  EXPECT_EQ(SharedClock::Join(dir_ + "/other", 2, 1, &error, 1), nullptr);
  EXPECT_EQ(error, "the file is not a shared clock");
  // With no time to wait, a station that does not complete the group gives up at once.
  EXPECT_EQ(SharedClock::Join(dir_ + "/alone", 2, 1, &error, 0), nullptr);
  EXPECT_EQ(error, "the other stations did not come");
}

// Sets the 32 bits at `offset` of the file to `value`, as another program or a damaged
// run may leave them.
void Patch(const std::string& path, size_t offset, int32_t value) {
  std::fstream f(path, std::ios::binary | std::ios::in | std::ios::out);
  f.seekp(static_cast<std::streamoff>(offset));
  for (int b = 0; b < 4; ++b) f.put(static_cast<char>(value >> (8 * b)));
}

TEST_F(SharedClockTest, AGroupFileWithCountsOrTimesNoGroupHasIsRefused) {
  // Offsets in the group file: joined 8, turn 12, the group time 16, the lock 32, the
  // members from 72, 48 bytes each.
  const struct {
    const char* what;
    size_t offset;
    int32_t value;
  } cases[] = {
      {"a turn far past the group", 12, 100000},
      {"a turn before the first member", 12, -2},
      {"more joined than stations", 8, 4},
      {"fewer than none joined", 8, -1},
      {"a member in no state", 72 + 48, 7},
      {"a lock of another kind", 32 + 16, 0x7700},
      {"a group time before its start", 16 + 4, -1},
      {"a group time at the end of time", 16 + 4, 0x7FFFFFFF},
  };
  for (const auto& c : cases) {
    // A group of three that station 1 gave up waiting for, then damaged; station 2 comes.
    std::filesystem::remove(file_);
    std::string error;
    EXPECT_EQ(SharedClock::Join(file_, 3, 1, &error, 0), nullptr);
    Patch(file_, c.offset, c.value);
    EXPECT_EQ(SharedClock::Join(file_, 3, 2, &error, 1), nullptr) << c.what;
    EXPECT_EQ(error, "the file is not a shared clock") << c.what;
  }
}

TEST_F(SharedClockTest, ATurnRewrittenPastTheGroupIsTakenForAMemberThatLeft) {
  // Station 2 joins and waits for the turn, which station 1 gets as the lower number.
  std::unique_ptr<SharedClock> second;
  std::atomic<bool> got_turn{false};
  std::thread two([&] {
    second = Join(2, 2);
    got_turn = second != nullptr;
  });
  auto one = Join(2, 1);
  ASSERT_NE(one, nullptr);
  // Something else writes the turn: station 2 must neither crash nor wait for ever.
  Patch(file_, 12, 0x7FFFFFFF);
  for (int i = 0; i < 500 && !got_turn; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  const bool went_on = got_turn;
  if (!went_on) {
    // Hands the turn to station 2 the ordinary way, so that the test ends.
    Patch(file_, 12, 0);
    one->leave();
  }
  two.join();
  EXPECT_TRUE(went_on);
}

TEST_F(SharedClockTest, AStationRefusedForATakenPlaceLeavesTheGroupAsItWas) {
  // Station 1 joins in a process of its own, which ends with 0 once it gets the turn;
  // a second station 1 is refused; station 2 then starts the group.
  const pid_t child = fork();
  if (child == 0) {
    alarm(10);  // when station 1 never gets the turn
    std::string error;
    auto c = SharedClock::Join(file_, 2, 1, &error, 5);
    _exit(c ? 0 : 1);
  }
  auto joined = [&] {
    std::ifstream in(file_, std::ios::binary);
    char b[12] = {};
    in.read(b, sizeof b);
    return in && b[8] == 1;
  };
  for (int i = 0; i < 500 && !joined(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  ASSERT_TRUE(joined());
  std::string error;
  EXPECT_EQ(SharedClock::Join(file_, 2, 1, &error, 1), nullptr);
  EXPECT_EQ(error, "the station is taken");
  auto c = Join(2, 2);
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "station 1 never got the turn";
}

}  // namespace

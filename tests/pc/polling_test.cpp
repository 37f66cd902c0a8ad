// The machine's polling rules: empty polls wait, input reaches the program in order, and
// a waiting program's time runs on the virtual clock.
#include "pc_fixture.h"
#include "platform/pc/keyboard.h"
#include "platform/pc/ticks.h"

namespace {

class PollingTest : public PcTest {};

TEST_F(PollingTest, ThreeEmptyPollsMakeOneWaitToTheNextTick) {
  const uint32_t t0 = pc::bios_ticks();
  for (int i = 0; i < 30; ++i) EXPECT_FALSE(pc::bios_key_check());
  EXPECT_EQ(display_->waits(), 10);
  EXPECT_EQ(pc::bios_ticks(), t0 + 10);
}

TEST_F(PollingTest, TypedTextArrivesKeyByKeyWithoutOverflowing) {
  script("type the quick brown fox jumps");
  std::string got;
  while (got.size() < 25) got += static_cast<char>(pc::bios_key_read() & 0xFF);
  EXPECT_EQ(got, "the quick brown fox jumps");
}

TEST_F(PollingTest, KeysTypedAheadOfABusyProgramWaitUntilItReadsThem) {
  // The program watches the clock for 30 ticks (a title that flashes) while the script
  // types 20 keys and Enter, and only then reads the keyboard.
  script("type abcdefghijklmnopqrst\nkey Enter");
  const uint32_t start = pc::bios_ticks();
  while (pc::bios_ticks() - start < 30) {
  }
  std::string got;
  for (int polls = 0; polls < 300 && got.size() < 21; ++polls)
    if (pc::bios_key_check()) got += static_cast<char>(pc::bios_key_read() & 0xFF);
  EXPECT_EQ(got, "abcdefghijklmnopqrst\r");
}

TEST_F(PollingTest, ALongWaitPassesInNoRealTime) {
  script("wait 300s\nkey Enter");
  EXPECT_EQ(pc::bios_key_read(), 0x1C0D);
  EXPECT_GE(now_us(), 300000000);
  EXPECT_LT(now_us(), 300000000 + 54926);
}

TEST_F(PollingTest, ANewKeyOrTickStartsTheCountAgain) {
  // Two empty polls, then a found key: no wait yet.
  EXPECT_FALSE(pc::bios_key_check());
  EXPECT_FALSE(pc::bios_key_check());
  pc::bios_key_store(0x1E61);
  EXPECT_TRUE(pc::bios_key_check());
  pc::bios_key_read();
  EXPECT_FALSE(pc::bios_key_check());
  EXPECT_FALSE(pc::bios_key_check());
  EXPECT_EQ(display_->waits(), 0);
  EXPECT_FALSE(pc::bios_key_check());
  EXPECT_EQ(display_->waits(), 1);
}

}  // namespace

// The VGA's ports on the virtual PC: the input status register's retrace bit on the 70 Hz
// frame clock, waits for it that cost a few reads and move the virtual time, the DAC
// ports, and the picture shown at the retrace.
#include <memory>
#include <vector>

#include "pc_fixture.h"
#include "platform/core/clock.h"
#include "platform/pc/machine.h"
#include "platform/pc/ports.h"
#include "platform/pc/retrace.h"
#include "platform/pc/video.h"

namespace {

class RetraceTest : public PcTest {
 protected:
  // Reads the input status until the retrace bit is `set`; the reads it took.
  static int WaitFor(bool set) {
    int reads = 0;
    while (((pc::port_in(pc::kPortInputStatus) & pc::kStatusRetrace) != 0) != set) {
      if (++reads > 100) return reads;
    }
    return reads + 1;
  }
  int64_t FrameOffset() { return now_us() - pc::frame_start_us(pc::frame_number(now_us())); }
};

TEST_F(RetraceTest, TheFrameClockRuns70FramesASecond) {
  struct Case {
    int64_t frame, start_us;
  };
  // 1/70 s is 14,285.714... us: each frame begins at the first whole microsecond in it.
  const Case cases[] = {{0, 0}, {1, 14286}, {2, 28572}, {69, 985715}, {70, 1000000},
                        {7 * 24 * 3600 * 70LL, 7 * 24 * 3600 * 1000000LL}};
  for (const Case& c : cases) {
    EXPECT_EQ(pc::frame_start_us(c.frame), c.start_us) << c.frame;
    EXPECT_EQ(pc::frame_number(c.start_us), c.frame) << c.frame;
    EXPECT_EQ(pc::frame_number(c.start_us - 1), c.frame - 1) << c.frame;
  }
}

TEST_F(RetraceTest, WaitingForTheRetraceTakesAFewReadsAndMovesTheTimeToIt) {
  display_->virtual_clock().advance(5000);  // a third into frame 0
  EXPECT_LE(WaitFor(true), 3);
  EXPECT_EQ(now_us(), pc::frame_start_us(1)) << "the retrace that begins frame 1";
  EXPECT_EQ(pc::port_in(pc::kPortInputStatus) & pc::kStatusDisplayOff, 0)
      << "read again, the retrace already reported ends";
  EXPECT_GE(FrameOffset(), pc::kRetraceUs);

  // The loop of a player that waits for each retrace: 70 of them take a second.
  const int64_t start = now_us();
  for (int i = 0; i < 70; ++i) ASSERT_LE(WaitFor(true), 3);
  EXPECT_EQ(pc::frame_number(now_us()) - pc::frame_number(start), 70);
  EXPECT_EQ(FrameOffset(), 0);

  // Waiting for the retrace to end, then for the next one to begin.
  EXPECT_LE(WaitFor(false), 3);
  EXPECT_GE(FrameOffset(), pc::kRetraceUs);
  const int64_t frame = pc::frame_number(now_us());
  EXPECT_LE(WaitFor(true), 3);
  EXPECT_EQ(pc::frame_number(now_us()), frame + 1);
}

TEST_F(RetraceTest, InTheRetraceTheBitIsSetAtTheFirstRead) {
  display_->virtual_clock().advance(pc::frame_start_us(3) + 10);
  const uint8_t status = pc::port_in(pc::kPortInputStatus);
  EXPECT_EQ(status & (pc::kStatusRetrace | pc::kStatusDisplayOff), pc::kStatusRetrace | pc::kStatusDisplayOff);
  EXPECT_EQ(now_us(), pc::frame_start_us(3) + 10) << "a read in the retrace does not wait";
}

TEST_F(RetraceTest, TheDacPortsSetAndReadEntriesInTurn) {
  pc::port_out(pc::kPortDacWriteIndex, 254);
  for (uint8_t v : {1, 2, 3, 70, 5, 6, 7, 8, 9}) pc::port_out(pc::kPortDacData, v);
  uint8_t rgb[9];
  pc::dac_read(254, 2, rgb);
  const uint8_t want[6] = {1, 2, 3, 70 & 63, 5, 6};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(rgb[i], want[i]) << i;
  pc::dac_read(0, 1, rgb);
  EXPECT_EQ(rgb[0] * 10000 + rgb[1] * 100 + rgb[2], 70809) << "the index wrapped to entry 0";

  pc::port_out(pc::kPortDacReadIndex, 255);
  const uint8_t back[6] = {70 & 63, 5, 6, 7, 8, 9};
  for (uint8_t b : back) EXPECT_EQ(pc::port_in(pc::kPortDacData), b);
  EXPECT_EQ(pc::port_in(0x2F8), 0xFF) << "no device there";
}

// A display that shows frames and notes when, on the virtual clock.
class FrameRecorder final : public pc::Backend {
 public:
  core::Clock& clock() override { return clock_; }
  bool poll_event(pc::HostEvent*) override { return false; }
  bool shows_frames() const override { return true; }
  void present(const uint8_t*, int, int) override {
    times.push_back(clock_.monotonic_us());
    pixel.push_back(pc::video_memory()[0]);
  }
  void wait_until(int64_t deadline_us) override { clock_.advance(deadline_us - clock_.monotonic_us()); }

  core::VirtualClock clock_;
  std::vector<int64_t> times;
  std::vector<int> pixel;
};

TEST(RetracePresent, ThePictureIsShownAtTheRetrace) {
  auto d = std::make_unique<FrameRecorder>();
  FrameRecorder& r = *d;
  pc::power_on(std::move(d));
  pc::bios_set_video_mode(0x13);
  r.clock_.advance(pc::frame_start_us(5) + 3000);
  pc::pump();
  const size_t before = r.times.size();
  // Three pictures drawn one after another, each after a wait for the retrace, as an
  // animation player draws them: each is shown at the next retrace.
  for (int k = 1; k <= 3; ++k) {
    pc::video_memory()[0] = static_cast<uint8_t>(k);
    while (!(pc::port_in(pc::kPortInputStatus) & pc::kStatusRetrace)) {
    }
  }
  const std::vector<int64_t> times = r.times;
  const std::vector<int> pixel = r.pixel;
  pc::shutdown();
  ASSERT_EQ(times.size(), before + 3);
  for (int k = 1; k <= 3; ++k) {
    EXPECT_EQ(pixel[before + k - 1], k);
    EXPECT_EQ(times[before + k - 1], pc::frame_start_us(5 + k)) << k;
  }
}

}  // namespace

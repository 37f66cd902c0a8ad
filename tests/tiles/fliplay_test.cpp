/*
 * Plays small generated FLI files through FliAnim and checks the frames shown, the time taken, the
 * reaction to keys and the error codes. Animation builds a file in which the first row of pixels
 * tells the frame number, Write stores it in a temporary folder, Play runs it and measures the
 * BIOS ticks, and FrameShown reads the number back from the screen. One test replaces the display
 * with FrameLog, which runs on a virtual clock, to see when each frame appears.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "games/tiles/fliplay.h"
#include "platform/core/clock.h"
#include "platform/dos/path.h"
#include "platform/pc/backend.h"
#include "platform/pc/keyboard.h"
#include "platform/pc/machine.h"
#include "platform/pc/retrace.h"
#include "platform/pc/ticks.h"
#include "platform/pc/video.h"
#include "sample/fli/fli_writer.h"
#include "sample/pictures/pcx_writer.h"
#include "tests/kit_fields/screen_fixture.h"

namespace {

using fieldtest::Pixel;
using sample::Bytes;

// Frame k (from 0) paints row 0 with colour 10 + k from column 0 to k. `count` replaces
// the frame count of the header when it is not negative.
Bytes Animation(uint16_t speed, int frames, int count = -1) {
  sample::FliWriter w(speed);
  w.Frame();
  w.Chunk(kFliColor, sample::fli_color({{0, std::vector<uint8_t>(12, 21)}}));
  w.Chunk(kFliBlack, {});
  // Each delta is made against the frame before it, so `before` must follow `after` at the end of
  // every round. Frame 0 is black, which matches the zeros both start with.
  std::vector<uint8_t> before(64000, 0), after(64000, 0);
  for (int k = 1; k < frames; ++k) {
    for (int x = 0; x <= k; ++x) after[x] = static_cast<uint8_t>(10 + k);
    w.Frame();
    w.Chunk(kFliLc, sample::fli_lc(before.data(), after.data()));
    before = after;
  }
  return w.File(count);
}

class FliPlay : public fieldtest::Screen {
 protected:
  void SetUp() override {
    Screen::SetUp();
    // A writable array, because mkdtemp replaces the X characters in place with the name it chose.
    char folder[] = "/tmp/tilesfliXXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    dir_ = folder;
  }
  void TearDown() override {
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
    Screen::TearDown();
  }
  std::string Write(const Bytes& bytes, const char* name = "anim.fli") {
    const std::string host = dir_ + "/" + name;
    EXPECT_TRUE(sample::write_file(host, bytes));
    // The file is written under its host path, while the player gets the DOS form of the same
    // path.
    return dos::to_dos(host);
  }
  // A speed of -1 keeps the speed from the file's header. The ticks spent in Play are left in
  // ticks_ for the test to check.
  int Play(const std::string& file, int speed, uint8_t key) {
    FliAnim anim(file.c_str(), 0, 0, speed, key);
    const uint32_t start = pc::bios_ticks();
    const int rc = anim.Play();
    ticks_ = pc::bios_ticks() - start;
    return rc;
  }
  // The last frame shown: frame k leaves colour 10 + k on columns 0 to k of row 0.
  static int FrameShown() {
    // Frame 3, for example, leaves 13 on columns 0 to 3 and 0 on column 4. The result is -1 when
    // the row does not fit the number read from its first pixel.
    const int k = Pixel(0, 0) > 10 ? Pixel(0, 0) - 10 : 0;
    return Pixel(k, 0) == Pixel(0, 0) && Pixel(k + 1, 0) == 0 ? k : -1;
  }
  std::string dir_;
  uint32_t ticks_ = 0;
};

TEST_F(FliPlay, PlaysEveryFrameAtTheFilesSpeedOrTheGivenOne) {
  const std::string file = Write(Animation(8, 6));  // 8/70 s: two ticks a frame
  EXPECT_EQ(Play(file, -1, kFliAnyKey), 0);
  EXPECT_EQ(FrameShown(), 5);
  // A tick lasts about 55 ms, so 8/70 s, about 114 ms, holds two. Six frames have five gaps, which
  // makes at least 10 ticks.
  EXPECT_GE(ticks_, 10u);
  EXPECT_LE(ticks_, 12u);
  uint8_t rgb[12];
  pc::dac_read(0, 4, rgb);
  for (uint8_t v : rgb) EXPECT_EQ(v, 21);

  EXPECT_EQ(Play(file, 40, kFliAnyKey), 0);  // ten ticks a frame
  EXPECT_GE(ticks_, 50u);
  EXPECT_LE(ticks_, 52u);
  EXPECT_EQ(Play(file, 3, kFliAnyKey), 0);  // below one tick: no waiting
  EXPECT_LE(ticks_, 5u);  // only the polling rule lets time pass
  EXPECT_EQ(FrameShown(), 5);
}

TEST_F(FliPlay, AFrameCountOfZeroStillShowsTheFirstFrame) {
  // The pattern makes the clearing by the first frame visible.
  fieldtest::PaintPattern();
  EXPECT_EQ(Play(Write(Animation(8, 4, 0)), -1, kFliAnyKey), 0);
  EXPECT_EQ(Pixel(100, 100), 0) << "the first frame's BLACK chunk was applied";
  uint8_t rgb[3];
  pc::dac_read(3, 1, rgb);
  EXPECT_EQ(rgb[0], 21) << "and its palette";
  EXPECT_EQ(FrameShown(), 0) << "no frame after it";
  EXPECT_LE(ticks_, 1u);
}

// A display that shows frames, noting on the virtual clock when and which.
class FrameLog final : public pc::Backend {
 public:
  core::Clock& clock() override { return clock_; }
  bool poll_event(pc::HostEvent*) override { return false; }
  bool shows_frames() const override { return true; }
  // Notes the top left pixel of video memory, which is enough to tell the frames of Animation
  // apart.
  void present(const uint8_t*, int, int) override {
    log->push_back({clock_.monotonic_us(), pc::video_memory()[0]});
  }
  // Waiting moves the virtual clock to the deadline, so no real time passes.
  void wait_until(int64_t deadline_us) override { clock_.advance(deadline_us - clock_.monotonic_us()); }

  struct Shown {
    int64_t at;
    int first_pixel;
  };
  core::VirtualClock clock_;
  // Shared, because the test gives the display away to power_on and still reads the log
  // afterwards.
  std::shared_ptr<std::vector<Shown>> log = std::make_shared<std::vector<Shown>>();
};

TEST_F(FliPlay, EachFrameIsDecodedInARetraceAndShownAtTheNext) {
  const std::string file = Write(Animation(0, 6));  // no waiting between frames
  auto d = std::make_unique<FrameLog>();
  const auto log = d->log;
  pc::power_on(std::move(d));
  pc::bios_set_video_mode(0x13);
  EXPECT_EQ(Play(file, -1, kFliAnyKey), 0);
  // Brings the last decoded frame into the log, as no later retrace of the player would show it.
  pc::present_frame();
  // Frame k leaves colour 10 + k at the top left (frame 0: black).
  std::vector<int> frames;
  for (const auto& s : *log) {
    const int k = s.first_pixel >= 10 ? s.first_pixel - 10 : 0;
    // A frame may be presented several times in a row; it is listed once.
    if (frames.empty() || frames.back() != k) frames.push_back(k);
    // The last entry comes from the present_frame call above and not from a retrace, so its time
    // is not checked.
    if (&s != &log->back()) {
      EXPECT_EQ(s.at, pc::frame_start_us(pc::frame_number(s.at))) << "frame " << k << " shown at a retrace";
    }
  }
  EXPECT_EQ(frames, (std::vector<int>{0, 1, 2, 3, 4, 5})) << "every frame was on the screen";
}

TEST_F(FliPlay, AnyKeyStopsWithItsCodeAChosenKeyStopsWithZero) {
  const std::string file = Write(Animation(20, 10));  // five ticks a frame
  Script("wait 12 ticks\nkey Space");
  // 14624 is 0x3920, the scan code 0x39 of the space bar above its character code 0x20.
  EXPECT_EQ(Play(file, -1, kFliAnyKey), 14624);
  EXPECT_GT(FrameShown(), 0);
  EXPECT_LT(FrameShown(), 9);

  // Other keys are swallowed; Esc stops.
  Script("wait 5 ticks\nkey a\nkey Space\nwait 10 ticks\nkey Esc");
  // Esc comes 15 ticks or more after the start, when at five ticks a frame at least frame 2 is up.
  // A chosen key gives 0, the same result as playing to the end.
  EXPECT_EQ(Play(file, -1, 27), 0);
  EXPECT_GE(FrameShown(), 2);
  EXPECT_LT(FrameShown(), 9);

  Script("key b");
  EXPECT_EQ(Play(file, -1, 27), 0);
  EXPECT_EQ(FrameShown(), 9);
}

TEST_F(FliPlay, AKeyWaitingBeforeTheFirstFrameShowsNothing) {
  const std::string file = Write(Animation(8, 4));
  Pixel(0, 0) = 3;
  // The key is in the buffer before Play starts. Had the first frame been decoded, its BLACK chunk
  // would have wiped the 3.
  pc::bios_key_store(0x2D78);  // x
  EXPECT_EQ(Play(file, -1, kFliAnyKey), 0x2D78);
  EXPECT_EQ(Pixel(0, 0), 3);
}

TEST_F(FliPlay, BrokenFilesGiveTheirErrors) {
  const Bytes good = Animation(0, 3);
  // The low 16 bits of the first frame's size are enough, as that frame is short.
  const size_t second = 128 + (good[128] | (good[129] << 8));  // start of frame 2
  Bytes magic = good, frame_magic = good, cut = good, huge = good;
  magic[5] = 0;
  frame_magic[second + 4] = 0;
  // Keeps the second frame's 16-byte header and four bytes of its data.
  cut.resize(second + 20);
  sample::put32(huge, second, 70000);
  struct Case {
    const char* what;
    Bytes bytes;
    int result;
  };
  const Case cases[] = {
      {"short header", Bytes(good.begin(), good.begin() + 100), kFliBadHeader},
      {"file magic", magic, kFliBadHeader},
      {"frame magic", frame_magic, kFliBadFrame},
      {"frame cut short", cut, kFliShort},
      {"frame above 64K", huge, kFliFrameTooLarge},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Play(Write(c.bytes, "broken.fli"), -1, kFliAnyKey), c.result) << c.what;
  }
}

TEST_F(FliPlay, AMissingFileLeavesTheScreen) {
  fieldtest::PaintPattern();
  // The pattern must survive, so a failed open may not touch the screen.
  EXPECT_EQ(Play(dos::to_dos(dir_) + "\\none.fli", -1, kFliAnyKey), kFliNoFile);
  EXPECT_EQ(Pixel(10, 10), fieldtest::PatternAt(10, 10));
  // A name longer than the player keeps is not cut down to some other file's.
  const std::string longer = dos::to_dos(dir_) + "\\" + std::string(140, 'a');
  EXPECT_EQ(Play(longer, -1, kFliAnyKey), kFliNoFile);
}

}  // namespace

/*
 * Takes the sound driver through presence checks, sample playback and music registration on a
 * simulated machine, with time moved on by hand. A sample record holds the address of a flag in
 * the test: a start sets it to 1, and the end of the sample, a newer start or a stop puts it back
 * to 0. The tests therefore read the flag and the driver's status side by side after each step.
 */
#include <vector>

#include <gtest/gtest.h>

#include "platform/sound/music.h"
#include "platform/sound/vector.h"
#include "services/sounddrv.h"
#include "sound_fixture.h"

namespace {

class Driver : public SoundTest {};

TEST_F(Driver, PresenceFollowsTheMarksOfVector66h) {
  struct Case {
    snd::Drivers drivers;
    int digital, music;
  };
  const Case cases[] = {
      {snd::Drivers::kNone, 0, 0},
      {snd::Drivers::kDigital, 1, 0},
      {snd::Drivers::kMusic, 0, 1},  // "MIDI" whose 0701h answers 0
      {snd::Drivers::kBoth, 1, 1},
  };
  for (const Case& c : cases) {
    machine(c.drivers);
    EXPECT_EQ(SndDriverPresent(), c.digital) << static_cast<int>(c.drivers);
    EXPECT_EQ(SndMusicDriverPresent(), c.music) << static_cast<int>(c.drivers);
  }
  machine(snd::Drivers::kNone);
  EXPECT_EQ(snd::sound_vector().offset, 0);
  // Filled with 'x' first, so the four zeros expected below can only come from the call.
  char marks[4] = {'x', 'x', 'x', 'x'};
  snd::handler_marks({0x0106, 0x1F40}, marks);
  EXPECT_EQ(std::string(marks, 4), std::string(4, '\0'));
}

TEST_F(Driver, ASampleEndsByTheClockAndDropsItsFlag) {
  std::vector<uint8_t> samples(4000, 200);
  uint16_t flag = 0, other_flag = 0;
  // 4000 samples at 8000 a second last 500 ms: at 499 the sample still plays, one more millisecond
  // ends it.
  SoundRecord r{samples.data(), 4000, &flag, 8000};  // half a second
  SndPrepareSample(&r);
  SndPlayPrepared(&r);
  EXPECT_EQ(flag, 1);
  EXPECT_NE(SndSampleStatus(), 0);
  advance_ms(499);
  EXPECT_NE(SndSampleStatus(), 0);
  advance_ms(1);
  EXPECT_EQ(SndSampleStatus(), 0);
  EXPECT_EQ(flag, 0);

  // A new start, or a stop, ends the sample that plays.
  SoundRecord other{samples.data(), 4000, &other_flag, 8000};
  SndPlayPrepared(&r);
  SndPlayPrepared(&other);
  EXPECT_EQ(flag, 0);
  EXPECT_EQ(other_flag, 1);
  SndStopSample();
  EXPECT_EQ(other_flag, 0);
  EXPECT_EQ(SndSampleStatus(), 0);

  // Waiting lets the clock run to the end of the sample.
  const int64_t start = now_ms();
  SndPlayPrepared(&r);
  SndWaitSample();
  EXPECT_GE(now_ms() - start, 500);
  EXPECT_LT(now_ms() - start, 600);
  EXPECT_EQ(flag, 0);
}

TEST_F(Driver, TheNullSinkMixesTheSampleThatPlays) {
  std::vector<uint8_t> samples(100, 255);
  uint16_t flag = 0;
  SoundRecord r{samples.data(), 100, &flag, 22050};
  SndPlayPrepared(&r);
  samples.assign(100, 128);  // the driver plays its own copy
  std::vector<int16_t> out(2 * 150);
  snd::mix(out.data(), 150);
  // Unsigned 8-bit samples rest at 128, so 255 becomes (255 - 128) * 256. Had the driver read the
  // refilled buffer, this would be 0.
  EXPECT_EQ(out[0], 127 * 256);
  // Output is in left and right pairs: index 199 is the right side of the last sample, index 200
  // the first silent frame.
  EXPECT_EQ(out[2 * 99 + 1], 127 * 256);
  EXPECT_EQ(out[2 * 100], 0);
  SndStopSample();  // the clock has not run out the sample: it stops before its flag goes
  EXPECT_EQ(flag, 0);
}

TEST_F(Driver, MusicDriverRegistersOnlyMusicAndKeepsItsVolume) {
  const uint8_t junk[] = {1, 2, 3, 4, 5, 6};
  EXPECT_EQ(SndRegisterSequence(junk, sizeof junk), 0);
  EXPECT_EQ(SndPlaySequence(0), 0);
  SndSetMusicVolume(150, 0);
  EXPECT_EQ(snd::music_volume_percent(), 100);
  SndSetMusicVolume(39, 0);
  EXPECT_EQ(snd::music_volume_percent(), 39);

  machine(snd::Drivers::kDigital);
  const uint8_t midi[] = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0, 96};
  EXPECT_EQ(SndRegisterSequence(midi, sizeof midi), 0);  // no music driver
}

}  // namespace

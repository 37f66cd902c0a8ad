/*
 * Checks how sound objects load, play and free their samples, with the virtual clock deciding when
 * a sample is over. Naming an object loads nothing; the first play does. Play gives 0 even when no
 * driver is there or effects are off, so the tests ask IsPlaying as well; 2 means the file could
 * not be used and 3 that the samples found no memory. Unload gives 0 with nothing loaded, 1 when
 * it freed the samples and 2 while they still play.
 */
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "kit/farheap.h"
#include "services/effect.h"
#include "services/soundobj.h"
#include "sound_fixture.h"

namespace {

class Sounds : public SoundTest {
 protected:
  void SetUp() override {
    SoundTest::SetUp();
    swim = sound_file("swim.abt", flat_abt(800, 8000));   // 100 ms
    crown = sound_file("crown.abt", flat_abt(1600, 8000));  // 200 ms
    init_sound();
  }
  std::string swim, crown;
};

TEST_F(Sounds, WithoutTheDriverNothingIsStoredOrPlayed) {
  // This replaces the machine made in SetUp and clears sound_status, so init_sound has to run
  // again.
  machine(snd::Drivers::kMusic);
  init_sound();
  SoundObject s;
  EXPECT_EQ(s.SetName(swim.c_str(), 1, 8000), 0);
  EXPECT_STREQ(s.GetName(), "");
  const int64_t start = now_ms();
  EXPECT_EQ(s.Play(), 0);
  EXPECT_EQ(s.PlayWait(), 0);
  EXPECT_EQ(now_ms(), start);
  EXPECT_EQ(s.Busy(), 0);
  EXPECT_EQ(s.Unload(), 0);
}

TEST_F(Sounds, PlaysAtTheFilesRateAndFreesOnlyWhenQuiet) {
  SoundObject s;
  // The rate given here differs from the file's on purpose: at 22050 a second the 800 samples
  // would end after about 36 ms, and the check at 99 ms would fail.
  s.SetName(swim.c_str(), 3, 22050);
  EXPECT_EQ(std::string(s.GetName()), "T:\\MATH\\SOUND\\SWIM.ABT");
  const uint32_t free_before = farcoreleft();
  EXPECT_EQ(s.Play(), 0);
  EXPECT_EQ(s.IsPlaying(), 1);
  EXPECT_NE(s.Busy(), 0);
  EXPECT_EQ(s.Unload(), 2);  // the driver still plays it
  advance_ms(99);
  EXPECT_EQ(s.IsPlaying(), 1);
  advance_ms(1);  // 800 samples at the file's 8000 a second
  EXPECT_EQ(s.IsPlaying(), 0);
  EXPECT_EQ(s.Busy(), 0);
  EXPECT_EQ(s.Unload(), 1);
  EXPECT_EQ(farcoreleft(), free_before);
  EXPECT_EQ(s.Unload(), 0);

  const int64_t start = now_ms();
  // The samples were freed above, so this call loads them again before it waits.
  EXPECT_EQ(s.PlayWait(), 0);
  EXPECT_GE(now_ms() - start, 100);
  EXPECT_EQ(s.IsPlaying(), 0);
}

TEST_F(Sounds, RenamingKeepsSamplesOnlyForTheSameName) {
  SoundObject s;
  s.SetName(swim.c_str(), 0, 8000);
  ASSERT_EQ(s.Play(), 0);
  // Longer than the 100 ms sample, so that Unload below can give 1 and not 2.
  advance_ms(200);
  std::string lower = swim;
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  s.SetName(lower.c_str(), 0, 8000);
  EXPECT_EQ(s.Unload(), 1);  // still loaded

  ASSERT_EQ(s.Play(), 0);
  s.SetName(crown.c_str(), 0, 8000);  // another file: stopped and freed
  EXPECT_EQ(s.Busy(), 0);
  EXPECT_EQ(s.Unload(), 0);
  ASSERT_EQ(s.Play(), 0);
  // Between the two lengths, 100 and 200 ms, so only the longer file can still be playing.
  advance_ms(150);
  EXPECT_EQ(s.IsPlaying(), 1);  // the longer file now plays
}

TEST_F(Sounds, LoadFailuresAreReportedAndRetried) {
  SoundObject s;
  s.SetName("T:\\MATH\\SOUND\\LATER.ABT", 0, 8000);
  EXPECT_EQ(s.Play(), 2);
  sound_file("later.abt", {1, 0});  // too short for its header
  EXPECT_EQ(s.Play(), 2);
  sound_file("later.abt", flat_abt(3000, 8000));
  // The file takes 3008 bytes and its samples 3000 more, which together pass the limit of 3500.
  SetFarHeapLimit(3500);  // the file fits, the samples do not
  EXPECT_EQ(s.Play(), 3);
  SetFarHeapLimit(kFarHeapUnlimited);
  EXPECT_EQ(s.Play(), 0);
  EXPECT_EQ(s.IsPlaying(), 1);
}

TEST_F(Sounds, EffectsObeyTheEffectsSwitch) {
  SoundObject music_box;
  music_box.SetName(crown.c_str(), 0, 8000);
  EffectSound e;
  e.SetName(swim.c_str(), 0, 8000);
  clear_sound_effects();
  // A plain SoundObject does not ask the effects switch, so it plays while effects are off.
  ASSERT_EQ(music_box.Play(), 0);
  EXPECT_EQ(e.Play(), 0);
  EXPECT_EQ(e.Stop(), 0);
  EXPECT_EQ(music_box.IsPlaying(), 1);  // neither call touched the sample that plays
  EXPECT_NE(e.Busy(), 0);               // the driver's status all the same
  EXPECT_EQ(e.PlayWait(), 0);
  EXPECT_EQ(e.Unload(), 0);

  set_sound_effects();
  EXPECT_EQ(e.Play(), 0);
  EXPECT_EQ(music_box.IsPlaying(), 0);
  EXPECT_EQ(e.IsPlaying(), 1);
}

}  // namespace

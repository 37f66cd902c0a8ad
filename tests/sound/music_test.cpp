/*
 * Runs BackgroundMusic against a simulated machine and checks its return codes, the driver's
 * playing state and the free far memory together. The tests begin with start, which powers on the
 * chosen drivers and then initialises the sound services. In the results of Play, 1 means playing,
 * 0 that nothing was started, -5 that the file was missing and -6 that the driver refused the
 * data.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "kit/farheap.h"
#include "platform/pc/keyboard.h"
#include "platform/sound/music.h"
#include "services/music.h"
#include "sound_fixture.h"
#include "xmi_writer.h"

namespace {

class Music : public SoundTest {
 protected:
  void SetUp() override {
    SoundTest::SetUp();
    song = sound_file("song.xmi", EncodeXmi({{0, 60, 0, 60, 100}, {60, 60, 0, 64, 100}}, {0}));
    // Plain text that loads as a file, so a failure with it comes from the driver's refusal and
    // not from a missing file.
    junk = sound_file("junk.xmi", {'n', 'o', 't', ' ', 'm', 'u', 's', 'i', 'c'});
  }
  // Starts sound as a game does, with every switch on.
  void start(snd::Drivers drivers, bool driver_copies_music = true) {
    // The machine must come first: it replaces the drivers and zeroes sound_status, which
    // init_sound then fills in.
    machine(drivers, driver_copies_music);
    init_sound();
  }
  std::string song, junk;
};

TEST_F(Music, PlaysRegisteredMusicAndStopsOnlyWhileMusicIsOn) {
  start(snd::Drivers::kBoth);
  const uint32_t free_before = farcoreleft();
  BackgroundMusic m(song.c_str());
  EXPECT_EQ(m.Play(), 1);
  EXPECT_TRUE(snd::music_playing());
  EXPECT_EQ(farcoreleft(), free_before);  // the driver took its own copy
  // With the music switch off, Stop leaves the driver alone, so the song goes on until the switch
  // is back on and Stop is called again.
  clear_music();
  m.Stop();
  EXPECT_TRUE(snd::music_playing());
  set_music();
  m.Stop();
  EXPECT_FALSE(snd::music_playing());
  EXPECT_EQ(m.Play(), 1);  // played again without loading
  EXPECT_EQ(m.Unload(), 1);
  EXPECT_FALSE(snd::music_playing());
}

TEST_F(Music, FailuresAreReportedAndLoadingIsRetried) {
  start(snd::Drivers::kBoth);
  BackgroundMusic none("");
  EXPECT_EQ(none.Play(), 0);
  EXPECT_FALSE(snd::music_playing());

  BackgroundMusic later("T:\\MATH\\SOUND\\LATER.XMI");
  // The object keeps the name after the failed load, so creating the file is enough for the next
  // Play to succeed.
  EXPECT_EQ(later.Play(), -5);
  sound_file("later.xmi", EncodeXmi({{0, 30, 0, 67, 90}}, {0}));
  EXPECT_EQ(later.Play(), 1);

  BackgroundMusic refused(junk.c_str());
  EXPECT_EQ(refused.Play(), -6);
  // The refused data stays with the program; the next play only asks the driver.
  EXPECT_EQ(refused.Play(), 0);
  EXPECT_FALSE(snd::music_playing());
}

TEST_F(Music, ADriverThatUsesTheProgramsDataKeepsItHeld) {
  start(snd::Drivers::kBoth, false);
  const uint32_t free_before = farcoreleft();
  BackgroundMusic m(song.c_str());
  EXPECT_EQ(m.Play(), 1);
  EXPECT_LT(farcoreleft(), free_before);
  m.Unload();
  EXPECT_EQ(farcoreleft(), free_before);
}

TEST_F(Music, WithoutTheMusicDriverMusicIsSwitchedOff) {
  start(snd::Drivers::kDigital);
  ASSERT_NE(music_on(), 0);
  BackgroundMusic m;
  EXPECT_EQ(m.SetName(song.c_str(), 0, 8000), -1);
  EXPECT_EQ(music_on(), 0);
  EXPECT_EQ(sound_status & kSoundMusicFound, 0);
  EXPECT_EQ(m.Play(), 0);
  EXPECT_EQ(m.Unload(), 1);
}

TEST_F(Music, TheOlderVariantRegistersWhenNamed) {
  SetSoundVariant(SoundVariant::kTessra);
  start(snd::Drivers::kBoth);
  const uint32_t free_before = farcoreleft();
  BackgroundMusic m;
  EXPECT_EQ(m.SetName(song.c_str(), 0, 8000), 1);
  EXPECT_EQ(std::string(m.GetName()), song);
  EXPECT_LT(farcoreleft(), free_before);  // kept whatever the answer
  clear_music();
  EXPECT_EQ(m.Play(), 0);
  set_music();
  EXPECT_EQ(m.Play(), 1);

  // A refusal frees the data and waits for a key.
  ASSERT_TRUE(pc::bios_key_store(0x1C0D));
  // The key is stored before the call because SetName would otherwise have nothing to end its
  // wait; the empty key buffer afterwards shows that it was taken.
  EXPECT_EQ(m.SetName(junk.c_str(), 0, 8000), 0);
  EXPECT_FALSE(pc::bios_key_check());
  EXPECT_EQ(farcoreleft(), free_before);
  EXPECT_EQ(m.Play(), 0);
}

TEST_F(Music, TheOlderVariantEndsTheProgramWithoutItsFile) {
  SetSoundVariant(SoundVariant::kTwinlock);
  start(snd::Drivers::kBoth);
  // The constructor ends the process itself, so it runs in a child of the test and only the exit
  // code is checked.
  EXPECT_EXIT(BackgroundMusic m("T:\\MATH\\SOUND\\NONE.XMI"), ::testing::ExitedWithCode(1), "");
}

}  // namespace

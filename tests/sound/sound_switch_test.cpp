/*
 * Checks sound_status, the word that holds the sound settings, and its two stores. The low byte
 * has the switches in bits 0 to 2 and the music volume in bits 4 to 7; the high byte records the
 * drivers found at start-up. Loading replaces the low byte from the pupil's record or from a
 * settings file, as sound_data_set and the variant decide, and saving writes it back.
 */
#include <string>

#include <gtest/gtest.h>

#include "kit/alpha.h"
#include "platform/dos/process_setup.h"
#include "platform/sound/music.h"
#include "services/sounddrv.h"
#include "services/soundswitch.h"
#include "sound_fixture.h"

namespace {

class Switches : public SoundTest {};

TEST_F(Switches, TheRecordKeyRoundTripsTheLowByte) {
  struct Case {
    const char* stored;  // null: no key
    uint16_t low;
  };
  // The text is read as hexadecimal, with or without 0x, up to the first character that is no
  // digit. Only the low byte is kept, so 123 gives 23 and -1 gives FF.
  const Case cases[] = {
      {"f7", 0xF7}, {"0", 0x00}, {" 0x1F", 0x1F}, {"5", 0x05}, {"7z", 0x07}, {"-1", 0xFF},
      {"123", 0x23}, {nullptr, 0xF7},  // a pupil with nothing stored: all on, volume 15
  };
  for (const Case& c : cases) {
    AlphaWrite("SOUND_STATUS", c.stored);
    // The bits of the high byte must come through the load unchanged.
    sound_status = 0x0500;
    load_sound_settings();
    EXPECT_EQ(sound_status, 0x0500 | c.low) << (c.stored ? c.stored : "none");
  }
  sound_status = 0x07F7;
  ASSERT_EQ(save_sound_settings(), 0);
  char value[kAlphaValueBuffer];
  ASSERT_EQ(AlphaRead("SOUND_STATUS", value), 0);
  EXPECT_STREQ(value, "f7");
  sound_status = 0x0305;
  save_sound_settings();
  AlphaRead("SOUND_STATUS", value);
  EXPECT_STREQ(value, "5");
}

TEST_F(Switches, SwitchTestsGiveTheirBits) {
  sound_status = 0;
  set_sound_effects();
  set_audio_instructions();
  set_music();
  // The tests return the switch's own bit, 1, 2 or 4, so callers should compare with zero and not
  // with 1.
  EXPECT_EQ(sound_effects_on(), 1);
  EXPECT_EQ(audio_instructions_on(), 2);
  EXPECT_EQ(music_on(), 4);
  clear_audio_instructions();
  EXPECT_EQ(sound_status, 0x05);
  clear_sound_effects();
  clear_music();
  EXPECT_EQ(sound_status, 0);
}

TEST_F(Switches, StartUpFindsTheDriversAndSendsTheVolume) {
  struct Case {
    snd::Drivers drivers;
    uint16_t high;
  };
  const Case cases[] = {
      {snd::Drivers::kNone, 0x0000},
      {snd::Drivers::kDigital, 0x0300},
      {snd::Drivers::kMusic, 0x0500},
      {snd::Drivers::kBoth, 0x0700},
  };
  // Hexadecimal 95 is volume 9 with effects and music on.
  AlphaWrite("SOUND_STATUS", "95");
  for (const Case& c : cases) {
    machine(c.drivers);
    // Set to full first, so that the 83 checked below can only come from init_sound.
    SndSetMusicVolume(100, 0);
    init_sound();
    EXPECT_EQ(sound_status, c.high | 0x95) << static_cast<int>(c.drivers);
    if (c.high & kSoundMusicFound) {
      EXPECT_EQ(snd::music_volume_percent(), 83);  // volume 9
    }
  }
}

TEST_F(Switches, VolumesFollowTheLoudnessCurve) {
  init_sound();
  // The curve climbs steeply at the bottom: step 1 is already 25 percent and step 8 is 79, while
  // step 0 is silent.
  const int percent[16] = {0, 25, 39, 50, 58, 64, 70, 75, 79, 83, 86, 89, 92, 95, 97, 100};
  for (int v = 0; v < 16; ++v) {
    set_music_volume(v);
    EXPECT_EQ(music_volume(), v);
    EXPECT_EQ(snd::music_volume_percent(), percent[v]) << v;
  }
  set_music_volume(4);
  for (int out_of_range : {16, -1}) {
    // Moves the driver away from 58 percent, so the check below shows that the kept volume was
    // sent again.
    SndSetMusicVolume(100, 0);
    set_music_volume(out_of_range);
    EXPECT_EQ(music_volume(), 4);
    EXPECT_EQ(snd::music_volume_percent(), 58);  // sent all the same
  }
  // The mask leaves out the volume bits; the switches and driver bits must have survived all the
  // volume changes.
  EXPECT_EQ(sound_status & 0xFF0F, (kSoundEffects | kSoundInstructions | kSoundMusic | 0x0700));
}

TEST_F(Switches, TheSettingsFileStoreKeepsTheSwitches) {
  sound_data_set = 1;
  dos::set_command_tail("PT:\\ /D:T:\\ZUMP.INI");
  ResetBasePath();
  load_sound_settings();  // no file: the defaults
  EXPECT_EQ(sound_status & 0xFF, 0xF7);

  sound_status = 0x0035;  // effects and music on, instructions off, volume 3
  // This store reports success with 1, while the pupil's record gives 0.
  EXPECT_EQ(save_sound_settings(), 1);
  EXPECT_EQ(drive.read("ZUMP.INI"),
            "[Sound]\r\nEffects=1\r\nInstructional=0\r\nMusic=1\r\nMusicVolume=3\r\n\r\n");
  sound_status = 0;
  load_sound_settings();
  EXPECT_EQ(sound_status, 0x35);

  // The card game's older store has no volume, and lives in the reading-data folder.
  SetSoundVariant(SoundVariant::kTwinlock);
  drive.mkdir("READING/DOSDATA");
  dos::set_command_tail("/P:T:\\ /D:T:\\ZUMP.INI");
  ResetBasePath();
  sound_status = 0x00F2;
  save_sound_settings();
  EXPECT_EQ(drive.read("READING/DOSDATA/ZUMP.INI"),
            "[Sound]\r\nEffects=0\r\nInstructional=1\r\nMusic=0\r\n\r\n");
  load_sound_settings();
  // The volume of 15 was not saved, and loading clears its bits: F2 comes back as 02.
  EXPECT_EQ(sound_status, 0x02);
}

}  // namespace

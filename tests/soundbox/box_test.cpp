// The sound-settings box driven through the scripted display: what it shows, what each key
// and click does to the switches, the music and the volume, and what it stores.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/sound/music.h"
#include "services/soundbox.h"
#include "services/soundswitch.h"
#include "tests/soundbox/box_fixture.h"

namespace {

using boxtest::Pixel;

constexpr int kFrame = 14, kFace = 34, kLight = 33, kDark = 35;

class SoundBox : public boxtest::BoxScreen {};

TEST_F(SoundBox, WithoutTheDigitisedDriverNothingOpens) {
  sound_status = kSoundMusicFound | kSoundEffects;
  Script("key Space\nkey Esc");
  EXPECT_EQ(sound_settings(), 0);
  EXPECT_TRUE(boxtest::ShowsPattern(0, 0, 320, 200));
  EXPECT_EQ(Stored(), "");
  EXPECT_EQ(sound_status, kSoundMusicFound | kSoundEffects);
}

TEST_F(SoundBox, DrawsTheBoxAndPutsTheScreenBackWhenClosed) {
  bool looked = false;
  boxtest::on_help() = [&] {
    looked = true;
    EXPECT_EQ(Pixel(200, 130), kFace);
    // The switches show their state; the first row is framed.
    EXPECT_EQ(Pixel(110, 74), boxtest::kOnDot);
    EXPECT_EQ(Pixel(110, 88), boxtest::kOnDot);
    EXPECT_EQ(Pixel(105, 69), kFrame);
    EXPECT_EQ(Pixel(116, 80), kFrame);
    EXPECT_NE(Pixel(105, 83), kFrame);
    // The track, the arrows and the marker at volume 5.
    EXPECT_EQ(Pixel(130, 102), kLight);
    EXPECT_EQ(Pixel(177, 102), kLight);
    EXPECT_EQ(Pixel(123, 102), boxtest::kLeftArrow);
    EXPECT_EQ(Pixel(180, 102), boxtest::kRightArrow);
    EXPECT_EQ(Pixel(142, 98), kDark);
    EXPECT_EQ(Pixel(144, 102), kFace);
    EXPECT_EQ(Pixel(147, 106), kLight);
    // Nothing outside the saved area is touched.
    EXPECT_TRUE(boxtest::ShowsPattern(0, 0, 320, 58));
    EXPECT_TRUE(boxtest::ShowsPattern(0, 142, 320, 58));
  };
  Script("key F1\nkey Esc");
  EXPECT_EQ(sound_settings(), 0);  // AlphaWrite's result
  EXPECT_TRUE(looked);
  EXPECT_TRUE(boxtest::ShowsPattern(0, 0, 320, 200));
  EXPECT_EQ(Stored(), "55");
}

// From effects and music on at volume 5 (stored "55").
struct KeyCase {
  const char* script;
  const char* stored;
};

TEST_F(SoundBox, KeysActOnTheSelectedRowAndEveryWayOutStores) {
  const KeyCase cases[] = {
      {"key Space\nkey Enter", "54"},                    // effects off
      {"key Down\nkey Space\nkey Esc", "51"},            // music off
      {"key Down\nkey Down\nkey Space\nkey Esc", "54"},  // two rows: back on effects
      {"key Up\nkey Space\nkey Esc", "51"},              // up from effects: music
      {"key Space\nkey Space\nkey Esc", "55"},           // off and on again
      {"key Left\nkey Left\nkey Esc", "35"},
      {"key Right\nkey Enter", "65"},
      {"key F3\nkey x\nkey Esc", "55"},                  // F3 and other keys do nothing
      {"click 160 130", "55"},                           // the OK button
  };
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(c.script);
    SetUp();
    Script(c.script);
    sound_settings();
    EXPECT_EQ(Stored(), c.stored);
  }
}

TEST_F(SoundBox, HelpAndStatusKeysWorkInsideTheBox) {
  Script("key F1\nkey F5\nkey Esc");
  sound_settings();
  EXPECT_EQ(boxtest::help_calls(), 1);
  EXPECT_EQ(boxtest::status_calls(), 1);
}

TEST_F(SoundBox, AudioInstructionsAreSwitchedOffInTheGames) {
  sound_status |= kSoundInstructions;
  Script("key Esc");
  sound_settings();
  EXPECT_EQ(Stored(), "55");
  EXPECT_EQ(audio_instructions_on(), 0);
}

TEST_F(SoundBox, TwinlockKeepsAudioInstructionsForAPupilWithAnId) {
  struct Case {
    SoundVariant variant;
    const char* nid;  // null: unset
    bool kept;
  } cases[] = {
      {SoundVariant::kCurrent, nullptr, false},
      {SoundVariant::kCurrent, "17", false},
      {SoundVariant::kTessra, "17", false},
      {SoundVariant::kTwinlock, nullptr, false},
      {SoundVariant::kTwinlock, "0", false},
      {SoundVariant::kTwinlock, "17", true},
  };
  for (const Case& c : cases) {
    SetSoundVariant(c.variant);
    if (c.nid != nullptr) setenv("NID", c.nid, 1);
    else unsetenv("NID");
    sound_status |= kSoundInstructions;
    Script("key Esc");
    sound_settings();
    EXPECT_EQ(audio_instructions_on() != 0, c.kept) << static_cast<int>(c.variant) << " " << (c.nid ? c.nid : "unset");
  }
  SetSoundVariant(SoundVariant::kCurrent);
  unsetenv("NID");
}

TEST_F(SoundBox, MusicStopsBeforeItsSwitchIsClearedAndStartsAgain) {
  StartMusic();
  ASSERT_TRUE(snd::music_playing());
  bool looked = false;
  boxtest::on_help() = [&] {
    looked = true;
    EXPECT_FALSE(snd::music_playing());
    EXPECT_EQ(music_on(), 0);
    EXPECT_EQ(Pixel(110, 88), boxtest::kOffDot);
  };
  Script("key Down\nkey Space\nkey F1\nkey Space\nkey Esc");
  sound_settings();
  EXPECT_TRUE(looked);
  EXPECT_TRUE(snd::music_playing());
  EXPECT_NE(music_on(), 0);
}

TEST_F(SoundBox, VolumeStopsAtItsEndsAndIsStillSent) {
  struct Case {
    int volume;
    const char* key;
    int marker_x;
    int percent;
  };
  for (const Case& c : {Case{0, "Left", 127, 0}, Case{15, "Right", 172, 100}}) {
    SCOPED_TRACE(c.key);
    SetUp();
    sound_status = static_cast<uint16_t>((sound_status & ~kSoundVolumeMask) | c.volume << 4);
    snd::music_volume(50, 0);
    bool looked = false;
    boxtest::on_help() = [&] {
      looked = true;
      EXPECT_EQ(Pixel(c.marker_x, 98), kDark);
      EXPECT_EQ(snd::music_volume_percent(), c.percent);
    };
    Script(std::string("key ") + c.key + "\nkey F1\nkey Esc");
    sound_settings();
    EXPECT_TRUE(looked);
    EXPECT_EQ(music_volume(), c.volume);
  }
}

TEST_F(SoundBox, MovingTheMarkerErasesItsOldPlaceAndMendsTheTrack) {
  bool looked = false;
  boxtest::on_help() = [&] {
    looked = true;
    EXPECT_EQ(Pixel(142, 98), kFace);   // the old marker's corner
    EXPECT_EQ(Pixel(142, 102), kLight);  // the track under it again
    EXPECT_EQ(Pixel(145, 98), kDark);    // the new marker at volume 6
  };
  Script("key Right\nkey F1\nkey Esc");
  sound_settings();
  EXPECT_TRUE(looked);
}

TEST_F(SoundBox, ClicksSelectTheRowAndActOnIt) {
  bool looked = false;
  boxtest::on_help() = [&] {
    looked = true;
    EXPECT_EQ(Pixel(105, 83), kFrame);  // the music row is framed now
    EXPECT_EQ(Pixel(105, 69), kFace);   // the effects frame is taken off
    EXPECT_EQ(Pixel(110, 88), boxtest::kOffDot);
  };
  Script("click 110 88\nkey F1\nclick 123 102\nclick 123 102\nclick 180 102\nkey Esc");
  sound_settings();
  EXPECT_TRUE(looked);
  EXPECT_EQ(Stored(), "41");  // music off, volume 5 - 2 + 1
}

}  // namespace

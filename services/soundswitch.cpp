/*
 * Keeps the pupil's switches, the music volume and the driver flags together in sound_status,
 * which the small test, set and clear functions read or change in place. Loading and saving move
 * just the low byte, so a reload keeps the driver flags that init_sound put in the high byte. The
 * value of sound_data_set picks the settings file or the pupil's record, and the variant decides
 * which file that is and whether it holds the volume. Both must therefore be set before init_sound
 * runs.
 */
#include "services/soundswitch.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "kit/alpha.h"
#include "kit/findfile.h"
#include "services/profilewrite.h"
#include "services/sounddrv.h"

uint16_t sound_status = 0;
uint16_t sound_data_set = 2;

namespace {

SoundVariant g_variant = SoundVariant::kCurrent;

constexpr const char* kStatusKey = "SOUND_STATUS";
constexpr const char* kSection = "Sound";
// The switches of a pupil with nothing stored: everything on, volume 15.
constexpr uint16_t kDefaultSwitches = 0xF7;

void set_bits(uint16_t bits) { sound_status = static_cast<uint16_t>(sound_status | bits); }
void clear_bits(uint16_t bits) { sound_status = static_cast<uint16_t>(sound_status & ~bits); }
void set_low_byte(unsigned low) {
  sound_status = static_cast<uint16_t>((sound_status & 0xFF00) | (low & 0xFF));
}

// The settings file of the store; Twinlock's older store looks in the reading-data folder.
const char* ini_file() {
  return g_variant == SoundVariant::kTwinlock ? FindIni("ZUMP.INI") : FindIniFile();
}

void load_from_ini() {
  char path[kFindPathSize];
  std::snprintf(path, sizeof path, "%s", ini_file());
  // A missing key counts as 1, and a missing volume as 15, so an empty section gives 1 + 2 + 4 +
  // 0xF0 = 0xF7, the same as kDefaultSwitches.
  unsigned low = static_cast<unsigned>(GetPrivateProfileInt(kSection, "Effects", 1, path)) |
                 static_cast<unsigned>(GetPrivateProfileInt(kSection, "Instructional", 1, path)) << 1 |
                 static_cast<unsigned>(GetPrivateProfileInt(kSection, "Music", 1, path)) << 2;
  // Twinlock's file carries no volume, so with that variant the volume bits load as 0.
  if (g_variant != SoundVariant::kTwinlock)
    low |= static_cast<unsigned>(GetPrivateProfileInt(kSection, "MusicVolume", 15, path)) << 4;
  set_low_byte(low);
}

int save_to_ini() {
  char path[kFindPathSize];
  std::snprintf(path, sizeof path, "%s", ini_file());
  WritePrivateProfileString(kSection, "Effects", sound_effects_on() ? "1" : "0", path);
  WritePrivateProfileString(kSection, "Instructional", audio_instructions_on() ? "1" : "0", path);
  WritePrivateProfileString(kSection, "Music", music_on() ? "1" : "0", path);
  if (g_variant != SoundVariant::kTwinlock) {
    char volume[8];
    std::snprintf(volume, sizeof volume, "%d", music_volume());
    WritePrivateProfileString(kSection, "MusicVolume", volume, path);
  }
  return 1;
}

}  // namespace

int sound_effects_on() { return sound_status & kSoundEffects; }
void set_sound_effects() { set_bits(kSoundEffects); }
void clear_sound_effects() { clear_bits(kSoundEffects); }
int audio_instructions_on() { return sound_status & kSoundInstructions; }
void set_audio_instructions() { set_bits(kSoundInstructions); }
void clear_audio_instructions() { clear_bits(kSoundInstructions); }
int music_on() { return sound_status & kSoundMusic; }
void set_music() { set_bits(kSoundMusic); }
void clear_music() { clear_bits(kSoundMusic); }
int music_volume() { return (sound_status & kSoundVolumeMask) >> 4; }

void set_music_volume(int v) {
  // The range test keeps the shifted value inside bits 4 to 7: 9 becomes 0x90, while 16 would
  // spill into kSoundDriverFound.
  if (v >= 0 && v <= 15)
    sound_status = static_cast<uint16_t>((sound_status & ~kSoundVolumeMask) | v << 4);
  if (!(sound_status & kSoundMusicFound)) return;
  // Loudness by ear: volume 15 is 100 per cent (83.0483 = 100 / log10(16)).
  const int percent = static_cast<int>(std::log10(music_volume() + 1.0) * 83.0483);
  SndSetMusicVolume(percent, 0);
}

void SetSoundVariant(SoundVariant variant) { g_variant = variant; }
SoundVariant GetSoundVariant() { return g_variant; }

// The settings come first because the stored volume must be in sound_status before it is sent to
// the driver.
void init_sound() {
  load_sound_settings();
  if (SndDriverPresent() == 1) set_bits(kSoundDigitalFound | kSoundDriverFound);
  if (SndMusicDriverPresent() == 1) {
    set_bits(kSoundMusicFound | kSoundDriverFound);
    // -1 is out of range, so the stored volume stays and is just sent. kSoundMusicFound must
    // already be set, or the call would return before reaching the driver.
    set_music_volume(-1);
  }
}

void load_sound_settings() {
  if (sound_data_set == 1) {
    load_from_ini();
    return;
  }
  char value[kAlphaValueBuffer];
  if (AlphaRead(kStatusKey, value) != 0) {
    set_low_byte(kDefaultSwitches);
    return;
  }
  // Hexadecimal: leading blanks, a sign and "0x" are taken; the first other character ends it.
  set_low_byte(static_cast<unsigned>(std::strtol(value, nullptr, 16)));
}

int save_sound_settings() {
  if (sound_data_set == 1) return save_to_ini();
  char value[8];
  // The mask leaves at most two hex digits, so the driver flags are not stored; everything on at
  // volume 15 is written as "f7".
  std::snprintf(value, sizeof value, "%x", sound_status & 0xFF);
  return AlphaWrite(kStatusKey, value);
}

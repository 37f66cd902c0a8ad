// The pupil's sound switches and the drivers found, in one flags word, with the start-up
// of sound and the store of the switches (the record key SOUND_STATUS, or the settings
// file ZUMP.INI when sound_data_set is 1).
#pragma once
#include <cstdint>

// Bits of sound_status. The low byte is the pupil's setting, the high byte is found afresh
// in every run.
enum : uint16_t {
  kSoundEffects = 0x0001,
  kSoundInstructions = 0x0002,
  kSoundMusic = 0x0004,
  kSoundVolumeMask = 0x00F0,
  kSoundDriverFound = 0x0100,
  kSoundDigitalFound = 0x0200,
  kSoundMusicFound = 0x0400,
};

extern uint16_t sound_status;
// The data set of the sound-settings box's pictures: 2 in every game; 1 selects the
// settings-file store of the switches (and the box's Audio Instructions row).
extern uint16_t sound_data_set;

// The switch tests give the bit's value (1, 2 or 4), not 1.
int sound_effects_on();
void set_sound_effects();
void clear_sound_effects();
int audio_instructions_on();
void set_audio_instructions();
void clear_audio_instructions();
int music_on();
void set_music();
void clear_music();
// The music volume, 0 ... 15.
int music_volume();
// Stores v as the music volume when 0 <= v <= 15 (any other value keeps the stored one);
// then, with the music driver, sends the stored volume to it.
void set_music_volume(int v);

// The programs' older variants of the sound code: each program picks its own in main,
// before it makes its sound objects.
enum class SoundVariant {
  kCurrent,   // the board game
  kTessra,    // the older background music
  kTwinlock,  // the older background music and the older settings-file store
};
void SetSoundVariant(SoundVariant variant);
SoundVariant GetSoundVariant();

// Reads the switches from the store, finds the drivers and sends the stored volume to the
// music driver. Each game calls it once at start-up.
void init_sound();
// Fills the low byte of sound_status from the store. A pupil without stored switches
// starts with effects, instructions and music on at volume 15.
void load_sound_settings();
// Writes the low byte to the store: 1 (settings file) or the result of AlphaWrite.
int save_sound_settings();

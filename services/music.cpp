/*
 * Loads a music file whole, registers it with the driver and plays it as sequence 0, with g_music
 * as the one state behind all objects of the class. In the current variant SetName only records
 * the name and Play loads on first need; in the older ones SetName loads and Play merely starts
 * what is there.
 */
#include "services/music.h"

#include <cstdio>
#include <cstring>

#include "kit/farheap.h"
#include "platform/dos/process.h"
#include "platform/pc/keyboard.h"
#include "services/soundswitch.h"

namespace {

// What the driver holds of the registered music.
enum Registration { kDriverCopy = 1, kProgramData = 2 };

// With data null, registration tells Play whether the file is still to be loaded or the driver
// already has its copy.
struct MusicState {
  char file[129] = {};
  uint8_t* data = nullptr;
  int32_t size = 0;
  int registration = kProgramData;
};

MusicState g_music;

bool music_found() { return (sound_status & kSoundMusicFound) != 0; }
bool older() { return GetSoundVariant() != SoundVariant::kCurrent; }

void free_data() {
  farfree(g_music.data);
  g_music.data = nullptr;
  g_music.size = 0;
}

// Cuts the name to 128 characters plus the terminator; null becomes the empty name.
void copy_name(char* to, const char* name) { std::snprintf(to, 129, "%s", name ? name : ""); }

}  // namespace

BackgroundMusic::BackgroundMusic() {
  if (SndMusicDriverPresent() == 1) sound_status |= kSoundMusicFound;
}

BackgroundMusic::BackgroundMusic(const char* name) : BackgroundMusic() { SetName(name, 0, 8000); }

BackgroundMusic::~BackgroundMusic() {
  if (!music_found()) return;
  SndStopSequence();
  free_data();
}

int BackgroundMusic::SetName(const char* name, int, int) {
  const bool named = name && *name;
  if (older()) {
    if (SndMusicDriverPresent() != 1) {
      sound_status &= static_cast<uint16_t>(~(kSoundMusicFound | kSoundMusic));
      return -1;
    }
    sound_status |= kSoundMusicFound | kSoundDriverFound;
    Unload();
    copy_name(name_, name);
    g_music.data = SndLoadFile(name_, &g_music.size);
    if (!g_music.data) {
      std::printf("Unable to load xmi file '%s'.\n", name_);
      std::fflush(stdout);
      dos::exit(1);
    }
    const int answer = SndRegisterSequence(g_music.data, g_music.size);
    // A nonzero answer leaves the data in place, which Play tests for; after 0 it is freed, so
    // Play starts nothing.
    if (answer != 0) return answer;
    SndStopSequence();
    free_data();
    pc::bios_key_read();
    return 0;
  }
  if (named) {
    if (SndMusicDriverPresent() != 1) {
      sound_status &= static_cast<uint16_t>(~(kSoundMusicFound | kSoundMusic));
      return -1;
    }
    sound_status |= kSoundMusicFound | kSoundDriverFound;
  }
  // Unload acts only while the driver bit is set, so it follows the update above. It also resets
  // registration, without which Play would go on with the driver's old copy.
  Unload();
  copy_name(g_music.file, name);
  return 0;
}

int BackgroundMusic::Play() {
  if (older()) {
    if (music_on() && music_found() && g_music.data) return SndPlaySequence(0);
    return 0;
  }
  if (music_on() && music_found() && g_music.registration != kDriverCopy && !g_music.data &&
      g_music.file[0]) {
    g_music.data = SndLoadFile(g_music.file, &g_music.size);
    if (!g_music.data) return -5;
    const int answer = SndRegisterSequence(g_music.data, g_music.size);
    // On 1 the driver has its own copy and the program's data can go; after another nonzero answer
    // the data stays, since Play needs it.
    if (answer == 1) {
      Stop();
      free_data();
      g_music.registration = kDriverCopy;
    } else {
      g_music.registration = kProgramData;
      if (answer == 0) return -6;
    }
  }
  if (music_on() && music_found() && (g_music.data || g_music.registration == kDriverCopy))
    return SndPlaySequence(0);
  return 0;
}

int BackgroundMusic::Stop() {
  if (music_on() && music_found()) SndStopSequence();
  return 0;
}

int BackgroundMusic::Unload() {
  if (music_found()) {
    SndStopSequence();
    free_data();
    g_music.registration = kProgramData;
  }
  return 1;
}

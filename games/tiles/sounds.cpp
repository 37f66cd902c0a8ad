/*
 * Holds the game's two sounds, the looked-up music and the thud, from initial_sound to
 * stop_sounds. The sound layer is started before either object is made, and play_thud does nothing
 * while there is no thud.
 */
#include "games/tiles/sounds.h"

#include <cstdio>
#include <new>
#include <string>

#include "kit/findfile.h"
#include "platform/dos/process.h"
#include "services/effect.h"
#include "services/music.h"
#include "services/soundbox.h"
#include "services/soundswitch.h"

namespace {

BackgroundMusic* g_music = nullptr;
EffectSound* g_thud = nullptr;

[[noreturn]] void fail(const char* text) {
  std::fputs(text, stdout);
  std::fflush(stdout);
  dos::exit(1);
}

}  // namespace

void initial_sound() {
  init_sound();
  const std::string music = FindSound("tsraback.xmi");
  // The nothrow form returns null on failure, which the test below turns into a message.
  g_music = new (std::nothrow) BackgroundMusic(music.c_str());
  if (g_music == nullptr) fail("Error: Unable to allocate midi sound object in initial_sound\n");
  g_music->Play();
  g_thud = new (std::nothrow) EffectSound;
  if (g_thud == nullptr) fail("Error: Unable to allocate digital sound in initial_sound\n");
  g_thud->SetName(FindSound("tsrathud.abt"), 0, 8000);
}

void play_thud() {
  if (g_thud != nullptr) g_thud->Play();
}

void sound_settings_key() { sound_settings(); }

// Clearing both pointers makes a second call harmless and later thuds silent.
void stop_sounds() {
  if (g_music != nullptr) {
    g_music->Stop();
    delete g_music;
    g_music = nullptr;
  }
  delete g_thud;
  g_thud = nullptr;
}

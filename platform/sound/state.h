// The sound side's one state, shared by the program's services and the audio device's
// callback, which runs on SDL's audio thread; every access holds `lock`.
#pragma once
#include <cstdint>
#include <mutex>
#include <vector>

#include "platform/sound/setup.h"


namespace snd::detail {

struct DigitalState {
  // The record last prepared (its samples are copied when it is played).
  bool prepared = false;
  // The flag of the sound that plays, set to 1 at its start and to 0 when it ends.
  uint16_t* flag = nullptr;
  // Monotonic time at which the sound that plays ends; 0 when none plays.
  int64_t end_us = 0;
  bool playing = false;
  // The driver's own copy of the samples, played by the mixer.
  std::vector<uint8_t> voice;
  double voice_pos = 0;
  double voice_step = 0;
};

struct MusicState {
  bool registered = false;
  bool playing = false;
  uint16_t volume = 100;
  std::vector<uint8_t> midi;  // the registered song as a standard MIDI file
  void* song = nullptr;  // the synthesiser's handle of the registered song
  std::vector<int16_t> scratch;
};

struct State {
  std::recursive_mutex lock;
  bool started = false;
  Setup setup;
  DigitalState digital;
  MusicState music;
};

State& state();
// Starts sound from the environment when nothing started it yet; returns the state.
State& ready();

// Ends the digitised sound that plays when its time is over (the lock is held).
void update_digital(State& s);
// Opens the registered song from its start (the lock is held); false when it cannot be.
bool open_song(State& s);
// Closes the registered song (the lock is held).
void release_music(State& s);

}  // namespace snd::detail

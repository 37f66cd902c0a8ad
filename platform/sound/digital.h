// The digitised-sound driver's services (interrupt 66h, functions 0689h ... 068Fh).
#pragma once
#include <cstdint>

namespace snd {

// The sound record a program hands to the driver.
struct SoundRecord {
  const uint8_t* samples = nullptr;  // 8-bit unsigned, one byte a sample
  uint16_t count = 0;                // number of samples
  uint16_t* playing = nullptr;       // flag the driver keeps: 1 while this sound plays
  uint16_t rate = 0;                 // samples a second
};

// Function 0689h: non-zero while a sample plays.
uint16_t digital_status();
// Function 068Ah: makes the record's samples ready to play.
void digital_prepare(const SoundRecord& record);
// Function 068Bh: starts a prepared sample, stopping the one that plays.
void digital_play(const SoundRecord& record);
// Function 068Fh: stops the sample that plays.
void digital_stop();

}  // namespace snd

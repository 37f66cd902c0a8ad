// The music driver's services (interrupt 66h, functions 0701h ... 070Fh).
#pragma once
#include <cstdint>

namespace snd {

// Function 0701h: non-zero when the music driver also carries digitised sound.
uint16_t music_digital_query();
// Function 0704h: registers music data (XMI). 0 refused, 1 the driver took its own copy,
// 2 the driver plays from the caller's data.
uint16_t music_register(const uint8_t* data, uint32_t length);
// Function 0702h: plays sequence n of the registered data; 1 when it starts, else 0.
uint16_t music_play(uint16_t sequence);
// Function 0705h: stops the music.
void music_stop();
// Function 070Fh: the music volume in per cent (0 ... 100); the second value is unused.
void music_volume(uint16_t percent, uint16_t second);

// Whether music plays now (for tests and the mixer).
bool music_playing();
// The volume last set, in per cent.
uint16_t music_volume_percent();

}  // namespace snd

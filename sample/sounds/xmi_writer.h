// Writes short XMI music files: one sequence of notes on a few channels.
#pragma once
#include <cstdint>
#include <vector>

struct XmiNote {
  uint32_t start;     // in XMI ticks (120 a second)
  uint32_t length;    // in ticks
  uint8_t channel;    // 0 ... 15 (9 the drums)
  uint8_t key;        // MIDI key number
  uint8_t velocity;   // 1 ... 127
};

// The file: an XDIR form naming one sequence and a CAT of one XMID form whose EVNT chunk
// sets each channel's `programs` entry (instrument) and then plays the notes.
std::vector<uint8_t> EncodeXmi(const std::vector<XmiNote>& notes, const std::vector<uint8_t>& programs);

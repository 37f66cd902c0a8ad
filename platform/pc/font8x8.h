// The character set of the video BIOS in the graphics modes: 256 characters of 8 x 8
// pixels, our own design for the printable ASCII range (32..126); the rest are blank.
#pragma once
#include <cstdint>

namespace pc {

// 256 * 8 bytes: character c's row r at [c * 8 + r], top row first, bit 7 the left pixel.
const uint8_t* bios_font8x8();

}  // namespace pc

// DOS's console device (CON) on the virtual PC: what a program writes to standard output
// reaches the screen through the BIOS teletype (INT 10h function 0Eh, page 0, colour 7),
// with tabs expanded to the next column that is a multiple of 8, as DOS expands them.
#pragma once
#include <cstdint>

namespace pc {

// The colour DOS gives the teletype in the graphics modes.
constexpr int kConsoleColour = 7;

// Writes one byte to the screen.
void console_output(uint8_t ch);

}  // namespace pc

// The I/O ports of the virtual PC that the programs read and write themselves: the VGA's
// input status register and DAC, and the keyboard's data port.
//
// Input status (3DAh): bit 3 is set while the vertical retrace lasts (retrace.h), and bit 0
// with it (the display is off meanwhile). A program waits for the retrace by reading the
// port in a loop; the PC keeps that loop cheap. A read that finds the bit clear waits for
// the next retrace to begin (on the clock in force: under a script the virtual time moves
// on), shows the picture there and reports the bit clear, so that the next read finds it
// set. A read that finds the retrace it has reported already waits for it to end. So both
// "wait for the retrace" and "wait for the retrace to end" take two or three reads.
#pragma once
#include <cstdint>

namespace pc {

enum : uint16_t {
  kPortKeyboardData = 0x60,
  kPortDacReadIndex = 0x3C7,
  kPortDacWriteIndex = 0x3C8,
  kPortDacData = 0x3C9,
  kPortInputStatus = 0x3DA,
};

// Bits of the input status register.
enum : uint8_t {
  kStatusDisplayOff = 0x01,
  kStatusRetrace = 0x08,
};

// IN from a port: the input status, the next DAC component (red, green, blue of the entry
// at the read index, which then moves on), the keyboard's last byte; 0xFF for a port that
// is not there.
uint8_t port_in(uint16_t port);
// OUT to a port: the DAC's read or write index, or the next component (0..63; after blue
// the entry is set and the write index moves on). Other ports take nothing.
void port_out(uint16_t port, uint8_t value);

// Puts the ports as at power-on.
void ports_reset();

}  // namespace pc

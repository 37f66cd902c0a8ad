// The processor registers a software interrupt is called with and returns in, as a DOS
// program's run-time hands them over (the word registers, their byte halves and the
// segment registers DS and ES).
#pragma once
#include <cstdint>

namespace pc {

struct Registers {
  uint16_t ax = 0, bx = 0, cx = 0, dx = 0;
  uint16_t si = 0, di = 0;
  uint16_t ds = 0, es = 0;
  uint16_t flags = 0;

  uint8_t al() const { return static_cast<uint8_t>(ax & 0xFF); }
  uint8_t ah() const { return static_cast<uint8_t>(ax >> 8); }
  void set_al(uint8_t v) { ax = static_cast<uint16_t>((ax & 0xFF00) | v); }
  void set_ah(uint8_t v) { ax = static_cast<uint16_t>((ax & 0x00FF) | v << 8); }
};

}  // namespace pc

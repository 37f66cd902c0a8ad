// The software interrupts of the virtual PC: DOS (21h), the multiplex interrupt (2Fh) and
// the vectors that resident programs take (the record manager's 7Bh, for one). Each
// vector holds the real-mode address of its handler, which is what a program sees when
// it reads the vector (INT 21h function 35h), and the code that runs there. A program
// calls a service as on a PC: it loads the registers and raises the interrupt.
//
// DOS answers function 30h (the version, 5.0) and function 35h (the vector whose number
// is in AL, in ES:BX). The multiplex interrupt answers nothing of its own: AL comes back
// unchanged, which a caller reads as "not installed".
#pragma once
#include <cstdint>

#include "platform/pc/far_memory.h"
#include "platform/pc/registers.h"

namespace pc {

using SoftwareHandler = void (*)(Registers&);

struct SoftwareVector {
  FarPtr address;
  SoftwareHandler handler = nullptr;
};

enum : int {
  kIntDos = 0x21,
  kIntMultiplex = 0x2F,
};

constexpr uint8_t kDosMajorVersion = 5;
constexpr uint8_t kDosMinorVersion = 0;

// Vector n (0..255) as it stands; an empty vector is 0000:0000 with no handler.
SoftwareVector software_vector(int n);
// Writes vector n; other numbers are ignored.
void set_software_vector(int n, SoftwareVector v);
// Raises interrupt n with the registers, which the handler reads and changes. Through an
// empty vector nothing runs and the registers stay as they are.
void int86x(int n, Registers& regs);

// A resident program of the machine: `load` runs whenever the vectors are laid out (at
// power-on and on their first use) and takes the vectors it answers, or none when the
// program is not loaded on this PC.
void add_resident(void (*load)());
// Lays the software vectors out as at power-on: DOS and the multiplex interrupt, then
// each resident program.
void reset_software_vectors();

}  // namespace pc

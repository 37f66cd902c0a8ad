// The record manager as the virtual PC's programs reach it: resident at interrupt 7Bh,
// with the entry at offset 33h that callers test for, and called with DS:DX at a 28-byte
// parameter block in the record manager's published layout:
//
//   0 data buffer (far pointer)      4 data length (16-bit, in and out)
//   6 position block + 38 (far)     10 position block (far, 128 bytes)
//  14 operation (16-bit)            16 key buffer (far)
//  20 key length (8-bit)            21 key number (signed 8-bit)
//  22 status (far pointer to a 16-bit word)
//  26 interface id (16-bit, 6176h)
//
// Every buffer is reached through the segment:offset view (platform/pc/far_memory.h) and
// read only within what the caller made visible: a key or path is taken up to its NUL,
// the key length or the end of its buffer, whichever comes first. A block with another
// interface id is not answered. Operations: 0 open (the path in the key buffer), 1 close,
// 2 insert, 3 update, 5 get equal, 6 get next, 12 get first; others give status 1.
#pragma once
#include <cstdint>

#include "platform/pc/far_memory.h"
#include "platform/pc/registers.h"

namespace rm {

constexpr int kInterrupt = 0x7B;
constexpr uint16_t kInterfaceId = 0x6176;
constexpr int kCallBlockSize = 28;
// Where the record manager's entry lies in this machine's memory.
constexpr pc::FarPtr kEntry{0x0033, 0x1C20};

// The code at the entry.
void interrupt_entry(pc::Registers& regs);

// Writes interrupt 7Bh: the entry while the record manager is loaded, else empty.
void take_vector();

// Loads the record manager on the virtual PC, as a PC's start-up files would before the
// program runs: from now on every lay-out of the vectors gives it interrupt 7Bh (while
// loaded). Called once at start-up, after the machine's own start.
void startup();

}  // namespace rm

// The BIOS keyboard of the virtual PC: the keyboard interrupt (vector 09h) that turns scan
// codes from port 60h into 16-bit words (character in the low byte, scan code in the high
// byte) in a 16-slot ring buffer, the shift flags at 0040:0017 and 0040:0018, and the
// INT 16h services that read them. The keypad types digits or moves by NumLock and Shift,
// Caps Lock shifts letters, and Ctrl and Alt give their own words, as on a PC.
//
// Special keys, as the BIOS handles them: Ctrl-Break (Ctrl with Pause, E0 46) empties the
// buffer, stores the word 0000h and raises vector 1Bh; Ctrl-C stores 2E03h and raises
// vector 23h (DOS's break check); Print Screen (E0 37) raises vector 05h; Pause (E1 1D 45)
// sets the Pause flag, and the machine then stays paused until a next key clears it.
#pragma once
#include <cstdint>

namespace pc {

// 0040:0017, the first shift-flags byte.
enum : uint8_t {
  kKbRightShift = 0x01,
  kKbLeftShift = 0x02,
  kKbCtrl = 0x04,
  kKbAlt = 0x08,
  kKbScrollLock = 0x10,
  kKbNumLock = 0x20,
  kKbCapsLock = 0x40,
  kKbInsert = 0x80,
};
// 0040:0018, the second byte.
enum : uint8_t {
  kKb2LeftCtrl = 0x01,
  kKb2LeftAlt = 0x02,
  kKb2SysReq = 0x04,
  kKb2Pause = 0x08,
  kKb2ScrollKey = 0x10,
  kKb2NumKey = 0x20,
  kKb2CapsKey = 0x40,
  kKb2InsertKey = 0x80,
};

// The ring buffer has 16 word slots and, as the BIOS's, holds at most 15 keys; a key that
// finds it full is dropped.
constexpr int kKeyBufferSlots = 16;

// The two flag bytes of the BIOS data area: [0] = 0040:0017, [1] = 0040:0018. Writable,
// as programs write them (NumLock on, the Pause bit cleared).
uint8_t* bios_keyboard_flags();

// INT 16h function 01h: true when a key waits; its word in *word (when given), left in
// the buffer. An empty check counts as a poll that found nothing (see machine.h).
bool bios_key_check(uint16_t* word = nullptr);
// INT 16h function 00h: takes the next word from the buffer, waiting for one.
uint16_t bios_key_read();
// INT 16h function 02h: the first shift-flags byte.
uint8_t bios_shift_status();
// INT 16h function 05h: stores a word as if typed; false when the buffer is full.
bool bios_key_store(uint16_t word);
// Empties the buffer.
void bios_key_flush();

// Port 60h: the last byte the keyboard sent.
uint8_t keyboard_port();
// The BIOS's keyboard interrupt handler, the default of vector 09h: takes the byte at
// port 60h and updates the flags and the buffer.
void bios_keyboard_interrupt();

// From a display back-end: a key went down (or repeats) or up. `scan` is the PC scan
// code (set 1, without the release bit), `prefix` 0, 0xE0 for the grey keys or 0xE1 for
// Pause. Each byte goes through port 60h and vector 09h as the keyboard sends it.
// `host_char` is the character the key typed on the host's keyboard layout (backend.h):
// a byte replaces the character of the key's word (the scan code stays the key's
// position), kHostCharNone stores no word, kNoHostChar keeps the PC's own word.
void keyboard_input(uint8_t scan, uint8_t prefix, bool down, int16_t host_char = -1);

// Whether a key handed over now reaches a program that has taken every key before it:
// the buffer is empty, or the machine is paused (the next key only ends the pause). The
// scripted display hands a key over only then, so that typing ahead of a program that
// is busy never overflows the buffer.
bool keyboard_ready_for_key();

// Puts the keyboard as at power-on: buffer empty, all flags clear.
void keyboard_reset();

}  // namespace pc

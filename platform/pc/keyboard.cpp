#include "platform/pc/keyboard.h"

#include "platform/pc/backend.h"
#include "platform/pc/interrupts.h"
#include "platform/pc/machine.h"

namespace pc {
namespace {

constexpr uint16_t kNone = 0xFFFF;

uint16_t g_buffer[kKeyBufferSlots];
int g_head = 0, g_tail = 0;  // empty when equal; one slot always stays free
uint8_t g_flags[2];
uint8_t g_port = 0;
bool g_e0 = false;
int g_e1_left = 0;  // bytes of the Pause sequence still to come
bool g_right_ctrl = false, g_right_alt = false;
// The host's character for the key being fed through port 60h (keyboard_input).
int16_t g_host_char = kNoHostChar;

// The words of one key: alone, with Shift, with Ctrl, with Alt (kNone: no word).
struct KeyWords {
  uint16_t normal, shift, ctrl, alt;
};

// Scan codes 00h..58h of the main keyboard and the keypad (set 1). Letters, the keypad
// and the lock keys are handled apart below.
const KeyWords kWords[0x59] = {
    {kNone, kNone, kNone, kNone},               // 00
    {0x011B, 0x011B, 0x011B, 0x0100},           // 01 Esc
    {0x0231, 0x0221, kNone, 0x7800},            // 02 1 !
    {0x0332, 0x0340, 0x0300, 0x7900},           // 03 2 @
    {0x0433, 0x0423, kNone, 0x7A00},            // 04 3 #
    {0x0534, 0x0524, kNone, 0x7B00},            // 05 4 $
    {0x0635, 0x0625, kNone, 0x7C00},            // 06 5 %
    {0x0736, 0x075E, 0x071E, 0x7D00},           // 07 6 ^
    {0x0837, 0x0826, kNone, 0x7E00},            // 08 7 &
    {0x0938, 0x092A, kNone, 0x7F00},            // 09 8 *
    {0x0A39, 0x0A28, kNone, 0x8000},            // 0A 9 (
    {0x0B30, 0x0B29, kNone, 0x8100},            // 0B 0 )
    {0x0C2D, 0x0C5F, 0x0C1F, 0x8200},           // 0C - _
    {0x0D3D, 0x0D2B, kNone, 0x8300},            // 0D = +
    {0x0E08, 0x0E08, 0x0E7F, 0x0E00},           // 0E Backspace
    {0x0F09, 0x0F00, 0x9400, 0xA500},           // 0F Tab
    {0x1071, 0x1051, 0x1011, 0x1000},           // 10 q
    {0x1177, 0x1157, 0x1117, 0x1100},           // 11 w
    {0x1265, 0x1245, 0x1205, 0x1200},           // 12 e
    {0x1372, 0x1352, 0x1312, 0x1300},           // 13 r
    {0x1474, 0x1454, 0x1414, 0x1400},           // 14 t
    {0x1579, 0x1559, 0x1519, 0x1500},           // 15 y
    {0x1675, 0x1655, 0x1615, 0x1600},           // 16 u
    {0x1769, 0x1749, 0x1709, 0x1700},           // 17 i
    {0x186F, 0x184F, 0x180F, 0x1800},           // 18 o
    {0x1970, 0x1950, 0x1910, 0x1900},           // 19 p
    {0x1A5B, 0x1A7B, 0x1A1B, 0x1A00},           // 1A [ {
    {0x1B5D, 0x1B7D, 0x1B1D, 0x1B00},           // 1B ] }
    {0x1C0D, 0x1C0D, 0x1C0A, 0x1C00},           // 1C Enter
    {kNone, kNone, kNone, kNone},               // 1D Ctrl
    {0x1E61, 0x1E41, 0x1E01, 0x1E00},           // 1E a
    {0x1F73, 0x1F53, 0x1F13, 0x1F00},           // 1F s
    {0x2064, 0x2044, 0x2004, 0x2000},           // 20 d
    {0x2166, 0x2146, 0x2106, 0x2100},           // 21 f
    {0x2267, 0x2247, 0x2207, 0x2200},           // 22 g
    {0x2368, 0x2348, 0x2308, 0x2300},           // 23 h
    {0x246A, 0x244A, 0x240A, 0x2400},           // 24 j
    {0x256B, 0x254B, 0x250B, 0x2500},           // 25 k
    {0x266C, 0x264C, 0x260C, 0x2600},           // 26 l
    {0x273B, 0x273A, kNone, 0x2700},            // 27 ; :
    {0x2827, 0x2822, kNone, 0x2800},            // 28 ' "
    {0x2960, 0x297E, kNone, 0x2900},            // 29 ` ~
    {kNone, kNone, kNone, kNone},               // 2A Left Shift
    {0x2B5C, 0x2B7C, 0x2B1C, 0x2B00},           // 2B \ |
    {0x2C7A, 0x2C5A, 0x2C1A, 0x2C00},           // 2C z
    {0x2D78, 0x2D58, 0x2D18, 0x2D00},           // 2D x
    {0x2E63, 0x2E43, 0x2E03, 0x2E00},           // 2E c
    {0x2F76, 0x2F56, 0x2F16, 0x2F00},           // 2F v
    {0x3062, 0x3042, 0x3002, 0x3000},           // 30 b
    {0x316E, 0x314E, 0x310E, 0x3100},           // 31 n
    {0x326D, 0x324D, 0x320D, 0x3200},           // 32 m
    {0x332C, 0x333C, kNone, 0x3300},            // 33 , <
    {0x342E, 0x343E, kNone, 0x3400},            // 34 . >
    {0x352F, 0x353F, kNone, 0x3500},            // 35 / ?
    {kNone, kNone, kNone, kNone},               // 36 Right Shift
    {0x372A, 0x372A, 0x9600, 0x3700},           // 37 keypad *
    {kNone, kNone, kNone, kNone},               // 38 Alt
    {0x3920, 0x3920, 0x3920, 0x3920},           // 39 Space
    {kNone, kNone, kNone, kNone},               // 3A Caps Lock
    {0x3B00, 0x5400, 0x5E00, 0x6800},           // 3B F1
    {0x3C00, 0x5500, 0x5F00, 0x6900},           // 3C F2
    {0x3D00, 0x5600, 0x6000, 0x6A00},           // 3D F3
    {0x3E00, 0x5700, 0x6100, 0x6B00},           // 3E F4
    {0x3F00, 0x5800, 0x6200, 0x6C00},           // 3F F5
    {0x4000, 0x5900, 0x6300, 0x6D00},           // 40 F6
    {0x4100, 0x5A00, 0x6400, 0x6E00},           // 41 F7
    {0x4200, 0x5B00, 0x6500, 0x6F00},           // 42 F8
    {0x4300, 0x5C00, 0x6600, 0x7000},           // 43 F9
    {0x4400, 0x5D00, 0x6700, 0x7100},           // 44 F10
    {kNone, kNone, kNone, kNone},               // 45 Num Lock
    {kNone, kNone, kNone, kNone},               // 46 Scroll Lock
    {0x4700, 0x4737, 0x7700, kNone},            // 47 keypad 7 Home
    {0x4800, 0x4838, 0x8D00, kNone},            // 48 keypad 8 Up
    {0x4900, 0x4939, 0x8400, kNone},            // 49 keypad 9 PgUp
    {0x4A2D, 0x4A2D, 0x8E00, 0x4A00},           // 4A keypad -
    {0x4B00, 0x4B34, 0x7300, kNone},            // 4B keypad 4 Left
    {0x4C00, 0x4C35, 0x8F00, kNone},            // 4C keypad 5
    {0x4D00, 0x4D36, 0x7400, kNone},            // 4D keypad 6 Right
    {0x4E2B, 0x4E2B, 0x9000, 0x4E00},           // 4E keypad +
    {0x4F00, 0x4F31, 0x7500, kNone},            // 4F keypad 1 End
    {0x5000, 0x5032, 0x9100, kNone},            // 50 keypad 2 Down
    {0x5100, 0x5133, 0x7600, kNone},            // 51 keypad 3 PgDn
    {0x5200, 0x5230, 0x9200, kNone},            // 52 keypad 0 Ins
    {0x5300, 0x532E, 0x9300, kNone},            // 53 keypad . Del
    {kNone, kNone, kNone, kNone},               // 54 SysReq
    {kNone, kNone, kNone, kNone},               // 55
    {0x565C, 0x567C, 0x561C, 0x5600},           // 56 \ | (the 102-key keyboard's extra key)
    {0x8500, 0x8700, 0x8900, 0x8B00},           // 57 F11
    {0x8600, 0x8800, 0x8A00, 0x8C00},           // 58 F12
};

bool is_letter(uint8_t scan) {
  return (scan >= 0x10 && scan <= 0x19) || (scan >= 0x1E && scan <= 0x26) ||
         (scan >= 0x2C && scan <= 0x32);
}
bool is_keypad(uint8_t scan) { return scan >= 0x47 && scan <= 0x53 && scan != 0x4A && scan != 0x4E; }

bool shifted() { return g_flags[0] & (kKbLeftShift | kKbRightShift); }

uint16_t word_for(uint8_t scan, bool grey) {
  if (scan >= sizeof kWords / sizeof kWords[0]) return kNone;
  const KeyWords& k = kWords[scan];
  if (grey) {
    // The grey keys never type digits; with function 00h they read as the keypad's.
    if (scan == 0x1C) return (g_flags[0] & kKbCtrl) ? 0x1C0A : 0x1C0D;
    if (scan == 0x35) return 0x352F;
    if (!is_keypad(scan)) return kNone;
    if (g_flags[0] & kKbAlt) return kNone;
    return (g_flags[0] & kKbCtrl) ? k.ctrl : k.normal;
  }
  if (g_flags[0] & kKbAlt) return k.alt;
  if (g_flags[0] & kKbCtrl) return k.ctrl;
  bool shift = shifted();
  if (is_letter(scan) && (g_flags[0] & kKbCapsLock)) shift = !shift;
  if (is_keypad(scan) && (g_flags[0] & kKbNumLock)) shift = !shift;
  return shift ? k.shift : k.normal;
}

void set_flag(int byte, uint8_t bit, bool on) {
  if (on) g_flags[byte] |= bit;
  else g_flags[byte] &= static_cast<uint8_t>(~bit);
}

void toggle_lock(uint8_t lock_bit, uint8_t key_bit, bool release) {
  if (release) {
    set_flag(1, key_bit, false);
  } else if (!(g_flags[1] & key_bit)) {  // typematic repeats do not toggle again
    set_flag(1, key_bit, true);
    g_flags[0] ^= lock_bit;
  }
}

void feed(uint8_t byte) {
  g_port = byte;
  raise_interrupt(kVecKeyboard);
}

}  // namespace

uint8_t* bios_keyboard_flags() { return g_flags; }

bool bios_key_store(uint16_t word) {
  const int next = (g_tail + 1) % kKeyBufferSlots;
  if (next == g_head) return false;
  g_buffer[g_tail] = word;
  g_tail = next;
  return true;
}

void bios_key_flush() { g_head = g_tail = 0; }

bool bios_key_check(uint16_t* word) {
  pump();
  if (g_head == g_tail) {
    empty_poll();
    return false;
  }
  poll_found();
  if (word) *word = g_buffer[g_head];
  return true;
}

uint16_t bios_key_read() {
  for (;;) {
    pump();
    if (g_head != g_tail) {
      poll_found();
      const uint16_t w = g_buffer[g_head];
      g_head = (g_head + 1) % kKeyBufferSlots;
      return w;
    }
    idle_wait();
  }
}

uint8_t bios_shift_status() { return g_flags[0]; }

uint8_t keyboard_port() { return g_port; }

void bios_keyboard_interrupt() {
  const uint8_t b = g_port;
  if (b == 0xE0) {
    g_e0 = true;
    return;
  }
  if (b == 0xE1) {
    g_e1_left = 2;
    return;
  }
  if (g_e1_left > 0) {
    // E1 1D 45 is Pause; the E1 9D C5 that follows it is its release and does nothing.
    if (--g_e1_left == 0 && b == 0x45) set_flag(1, kKb2Pause, true);
    return;
  }
  const bool grey = g_e0;
  g_e0 = false;
  const bool release = b & 0x80;
  const uint8_t scan = b & 0x7F;

  switch (scan) {
    case 0x2A:
    case 0x36:
      if (grey) return;  // the keyboard's own shift around grey keys
      set_flag(0, scan == 0x2A ? kKbLeftShift : kKbRightShift, !release);
      return;
    case 0x1D:
      if (grey) g_right_ctrl = !release;
      else set_flag(1, kKb2LeftCtrl, !release);
      set_flag(0, kKbCtrl, g_right_ctrl || (g_flags[1] & kKb2LeftCtrl));
      return;
    case 0x38:
      if (grey) g_right_alt = !release;
      else set_flag(1, kKb2LeftAlt, !release);
      set_flag(0, kKbAlt, g_right_alt || (g_flags[1] & kKb2LeftAlt));
      return;
    case 0x3A:
      toggle_lock(kKbCapsLock, kKb2CapsKey, release);
      return;
    case 0x45:
      toggle_lock(kKbNumLock, kKb2NumKey, release);
      return;
    case 0x46:
      if (!grey) {
        toggle_lock(kKbScrollLock, kKb2ScrollKey, release);
        return;
      }
      break;
    default:
      break;
  }
  if (release) {
    if (scan == 0x52) set_flag(1, kKb2InsertKey, false);
    return;
  }
  if (g_flags[1] & kKb2Pause) {
    // Any key ends the pause and is not kept.
    set_flag(1, kKb2Pause, false);
    return;
  }
  if (grey && scan == 0x46) {  // Ctrl-Break
    bios_key_flush();
    bios_key_store(0x0000);
    raise_interrupt(kVecBreak);
    return;
  }
  if (grey && scan == 0x37) {  // Print Screen (with Alt: SysReq, which we leave alone)
    if (!(g_flags[0] & kKbAlt)) raise_interrupt(kVecPrintScreen);
    return;
  }
  uint16_t w = word_for(scan, grey);
  // The host's layout gives the character; the scan code stays the key's position.
  if (g_host_char == kHostCharNone) return;
  if (g_host_char >= 0) w = static_cast<uint16_t>(scan << 8 | g_host_char);
  if (w == kNone) return;
  if (scan == 0x52 && (w & 0xFF) == 0 && !(g_flags[1] & kKb2InsertKey)) {
    set_flag(1, kKb2InsertKey, true);
    g_flags[0] ^= kKbInsert;
  }
  bios_key_store(w);
  if (w == 0x2E03) raise_interrupt(kVecCtrlC);
}

void keyboard_input(uint8_t scan, uint8_t prefix, bool down, int16_t host_char) {
  scan &= 0x7F;
  if (prefix == 0xE1) {
    if (!down) return;  // the Pause key sends its make and break together
    if (g_flags[0] & kKbCtrl) {  // with Ctrl it is Break, sent as a grey key
      for (uint8_t b : {0xE0, 0x46, 0xE0, 0xC6}) feed(b);
      return;
    }
    for (uint8_t b : {0xE1, 0x1D, 0x45, 0xE1, 0x9D, 0xC5}) feed(b);
    return;
  }
  if (prefix == 0xE0) feed(0xE0);
  // The host's character goes with the key's make code (never with a grey key's); when a
  // handler in vector 09h keeps the key from the BIOS, it is left unused.
  if (down && prefix == 0) g_host_char = host_char;
  feed(static_cast<uint8_t>(down ? scan : scan | 0x80));
  g_host_char = kNoHostChar;
}

bool keyboard_ready_for_key() { return g_head == g_tail || (g_flags[1] & kKb2Pause) != 0; }

void keyboard_reset() {
  g_head = g_tail = 0;
  g_flags[0] = g_flags[1] = 0;
  g_port = 0;
  g_e0 = false;
  g_e1_left = 0;
  g_right_ctrl = g_right_alt = false;
}

}  // namespace pc

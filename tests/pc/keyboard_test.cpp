// The BIOS keyboard: words for keys with shifts and locks, the buffer, the system keys.
#include <vector>

#include "pc_fixture.h"
#include "platform/pc/interrupts.h"
#include "platform/pc/keyboard.h"

namespace {

using pc::keyboard_input;

// Feeds scan codes to the emulated keyboard as presses and releases, then reads back the key
// words, the shift and lock flags and the interrupt vectors that were raised. A key word carries
// the character in its low byte and, for a plain key, the scan code in its high byte. Order
// matters throughout: modifiers must be down before the key and released after it, and a word
// remains in the buffer until it is read. The pause test instead takes its keys from a timed
// script.
void press(uint8_t scan, uint8_t prefix = 0) {
  keyboard_input(scan, prefix, true);
  keyboard_input(scan, prefix, false);
}

// One row of the key table. The plain a key, for example, has scan code 1Eh and character 61h,
// which gives the word 1E61h; an extended key is told apart by its prefix.
struct WordCase {
  const char* what;
  std::vector<uint8_t> held;  // modifier scan codes held down
  uint8_t locks;              // lock bits set in 0040:0017 before the key
  uint8_t scan, prefix;
  uint16_t word;
};

class KeyboardTest : public PcTest {};

TEST_F(KeyboardTest, KeysGiveTheBiosWords) {
  const WordCase cases[] = {
      {"a", {}, 0, 0x1E, 0, 0x1E61},
      {"Shift a", {0x2A}, 0, 0x1E, 0, 0x1E41},
      {"Caps a", {}, pc::kKbCapsLock, 0x1E, 0, 0x1E41},
      {"Caps Shift a", {0x36}, pc::kKbCapsLock, 0x1E, 0, 0x1E61},
      {"Caps 1 is not shifted", {}, pc::kKbCapsLock, 0x02, 0, 0x0231},
      {"Shift 1", {0x2A}, 0, 0x02, 0, 0x0221},
      {"Ctrl c", {0x1D}, 0, 0x2E, 0, 0x2E03},
      {"Alt x", {0x38}, 0, 0x2D, 0, 0x2D00},
      {"F1", {}, 0, 0x3B, 0, 0x3B00},
      {"Shift F1", {0x2A}, 0, 0x3B, 0, 0x5400},
      {"F5", {}, 0, 0x3F, 0, 0x3F00},
      {"Enter", {}, 0, 0x1C, 0, 0x1C0D},
      {"Ctrl Enter", {0x1D}, 0, 0x1C, 0, 0x1C0A},
      {"Esc", {}, 0, 0x01, 0, 0x011B},
      {"Backspace", {}, 0, 0x0E, 0, 0x0E08},
      {"keypad 8, NumLock off", {}, 0, 0x48, 0, 0x4800},
      {"keypad 8, NumLock on", {}, pc::kKbNumLock, 0x48, 0, 0x4838},
      {"keypad 8, NumLock on, Shift", {0x2A}, pc::kKbNumLock, 0x48, 0, 0x4800},
      {"keypad 8, NumLock off, Shift", {0x2A}, 0, 0x48, 0, 0x4838},
      {"grey Up, NumLock on", {}, pc::kKbNumLock, 0x48, 0xE0, 0x4800},
      {"grey Right with Shift", {0x2A}, 0, 0x4D, 0xE0, 0x4D00},
      {"keypad Enter", {}, 0, 0x1C, 0xE0, 0x1C0D},
      {"keypad -", {}, 0, 0x4A, 0, 0x4A2D},
  };
  pc::set_vector(pc::kVecCtrlC, [] {});  // DOS would end the program at Ctrl-C
  for (const WordCase& c : cases) {
    pc::keyboard_reset();
    // This overwrites the whole flag byte, shift bits included, so it has to come before the
    // modifiers are pressed.
    pc::bios_keyboard_flags()[0] = c.locks;
    for (uint8_t m : c.held) keyboard_input(m, 0, true);
    press(c.scan, c.prefix);
    for (uint8_t m : c.held) keyboard_input(m, 0, false);
    uint16_t w = 0;
    // The check only looks at the waiting word. The read then takes the same word out, after which
    // the buffer must be empty.
    ASSERT_TRUE(pc::bios_key_check(&w)) << c.what;
    EXPECT_EQ(w, c.word) << c.what;
    EXPECT_EQ(pc::bios_key_read(), c.word) << c.what;
    EXPECT_FALSE(pc::bios_key_check()) << c.what;
    // The low four bits are the modifiers being held; the lock bits above them may stay set.
    EXPECT_EQ(pc::bios_keyboard_flags()[0] & 0x0F, 0) << c.what << ": a modifier stuck";
  }
  // The right Ctrl key (E0 1D) is Ctrl as well.
  pc::keyboard_reset();
  keyboard_input(0x1D, 0xE0, true);
  press(0x2E);
  keyboard_input(0x1D, 0xE0, false);
  EXPECT_EQ(pc::bios_key_read(), 0x2E03);
}

TEST_F(KeyboardTest, BufferHoldsFifteenKeysInOrder) {
  // Twenty presses run twice through the ten codes from 10h to 19h. The first fifteen are kept and
  // the last five are dropped, so the second round ends at t.
  for (int i = 0; i < 20; ++i) press(static_cast<uint8_t>(0x10 + i % 10));  // q w e ... p
  const char expect[] = "qwertyuiopqwert";
  for (int i = 0; i < 15; ++i) EXPECT_EQ(pc::bios_key_read() & 0xFF, expect[i]) << i;
  EXPECT_FALSE(pc::bios_key_check());
}

TEST_F(KeyboardTest, LockKeysToggleOncePerPressNotPerRepeat) {
  keyboard_input(0x45, 0, true);
  // A second press without a release in between must leave the lock as it is; toggling again here
  // would turn NumLock off.
  keyboard_input(0x45, 0, true);  // typematic repeat
  keyboard_input(0x45, 0, false);
  EXPECT_TRUE(pc::bios_shift_status() & pc::kKbNumLock);
  press(0x45);
  EXPECT_FALSE(pc::bios_shift_status() & pc::kKbNumLock);
  press(0x3A);
  EXPECT_TRUE(pc::bios_shift_status() & pc::kKbCapsLock);
}

// Counts the calls per vector, with the vector number as the index. The handlers are plain
// functions without state of their own, so the counts are global and the test clears them first.
int g_raised[0x30];
void count_05() { ++g_raised[0x05]; }
void count_1b() { ++g_raised[0x1B]; }
void count_23() { ++g_raised[0x23]; }

TEST_F(KeyboardTest, SystemKeysRaiseTheirVectors) {
  std::fill(std::begin(g_raised), std::end(g_raised), 0);
  pc::set_vector(pc::kVecPrintScreen, count_05);
  pc::set_vector(pc::kVecBreak, count_1b);
  pc::set_vector(pc::kVecCtrlC, count_23);

  press(0x37, 0xE0);  // Print Screen
  EXPECT_EQ(g_raised[0x05], 1);
  // Print Screen raises its vector without leaving a word in the buffer.
  EXPECT_FALSE(pc::bios_key_check());

  press(0x1E);  // 'a' waiting, then Ctrl-Break empties the buffer and leaves 0000h
  keyboard_input(0x1D, 0, true);
  // With Ctrl held, this code and prefix are Ctrl-Break.
  press(0x45, 0xE1);
  keyboard_input(0x1D, 0, false);
  EXPECT_EQ(g_raised[0x1B], 1);
  // The first word read is already 0000h, so the waiting a is gone.
  EXPECT_EQ(pc::bios_key_read(), 0x0000);
  EXPECT_FALSE(pc::bios_key_check());

  keyboard_input(0x1D, 0, true);  // Ctrl-C: stored as 2E03h, and the Ctrl-C vector
  press(0x2E);
  keyboard_input(0x1D, 0, false);
  EXPECT_EQ(g_raised[0x23], 1);
  EXPECT_EQ(pc::bios_key_read(), 0x2E03);

  // DOS's own Ctrl-Break handler leads to the Ctrl-C vector.
  pc::set_vector(pc::kVecBreak, nullptr);
  keyboard_input(0x1D, 0, true);
  press(0x45, 0xE1);
  keyboard_input(0x1D, 0, false);
  // The Ctrl-C count rises from 1 to 2 while the replaced Break handler stays at 1, so the call
  // came through the default handler.
  EXPECT_EQ(g_raised[0x23], 2);
  EXPECT_EQ(g_raised[0x1B], 1);
}

TEST_F(KeyboardTest, PauseHoldsTheMachineUntilTheNextKey) {
  // The wait falls inside the pause, a ends it, and b is the first key the program receives.
  script("key Pause\nwait 10s\nkey a\nkey b");
  const int64_t start = now_us();
  // The key that ends the pause is not kept.
  EXPECT_EQ(pc::bios_key_read(), 0x3062);
  // The clock counts microseconds, so this is the script's ten seconds.
  EXPECT_GE(now_us() - start, 10000000);
  EXPECT_FALSE(pc::bios_keyboard_flags()[1] & pc::kKb2Pause);
}

TEST_F(KeyboardTest, KeyboardVectorCanBeChained) {
  // A lambda that captures nothing can serve as a plain handler, so what it needs must be static.
  // The old handler is saved before the new one is installed, because the lambda calls it.
  static int calls;
  static pc::InterruptHandler saved;
  calls = 0;
  saved = pc::get_vector(pc::kVecKeyboard);
  pc::set_vector(pc::kVecKeyboard, [] {
    ++calls;
    // The previous handler does the decoding; without this call the press would leave no word to
    // read.
    saved();
  });
  press(0x1E);
  EXPECT_EQ(calls, 2);  // make and break
  EXPECT_EQ(pc::bios_key_read(), 0x1E61);
  // Setting null brings back the built-in handler, which the next line checks by its address.
  pc::set_vector(pc::kVecKeyboard, nullptr);
  EXPECT_EQ(pc::get_vector(pc::kVecKeyboard), &pc::bios_keyboard_interrupt);
}

}  // namespace

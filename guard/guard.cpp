#include "guard/guard.h"

#include <cstdio>
#include <cstdlib>

#include "kit/farheap.h"
#include "platform/pc/bios_text.h"
#include "platform/pc/critical_error.h"
#include "platform/pc/interrupts.h"
#include "platform/pc/keyboard.h"
#include "platform/pc/ticks.h"

namespace {

// The BIOS keyboard flag bytes 0040:0017 and 0040:0018.
uint8_t* g_kbflags1 = nullptr;
uint8_t* g_kbflags2 = nullptr;

// The vectors the guard replaces, and what was there before, in the same order.
const int kVectors[4] = {pc::kVecKeyboard, pc::kVecPrintScreen, pc::kVecBreak, pc::kVecCtrlC};
pc::InterruptHandler g_saved[4] = {};
int g_installed = 0;
bool g_exit_registered = false;

uint16_t g_error_count = 0;
uint32_t g_error_stamp = 0;

void fill_pointers() {
  g_kbflags1 = pc::bios_keyboard_flags();
  g_kbflags2 = pc::bios_keyboard_flags() + 1;
}

// Writes text on the top line from the left edge, one character at a time through the
// video BIOS, as the guard's messages appear.
void write_top_line(const char* text) {
  for (int col = 0; text[col]; ++col) {
    pc::bios_set_cursor(0, 0, col);
    pc::bios_write_char(static_cast<unsigned char>(text[col]), 0, 15, 1);
  }
}

void KeyboardHandler() {
  g_saved[0]();
  // The BIOS has stored the key; a Pause press must not leave the machine held.
  *g_kbflags2 &= static_cast<uint8_t>(~pc::kKb2Pause);
}

void PrintScreenHandler() {}

void CtrlCHandler() {}

void BreakHandler() {
  const uint8_t f = *g_kbflags1;
  if ((f & (pc::kKbRightShift | pc::kKbLeftShift)) && (f & pc::kKbScrollLock)) {
    char line[40];
    std::snprintf(line, sizeof line, "Memory: %lu    ", static_cast<unsigned long>(farcoreleft()));
    write_top_line(line);
  }
}

}  // namespace

void InitProgramGuard() {
  fill_pointers();
  pc::set_critical_error_handler(CriticalErrorHandler);
  if (!g_exit_registered) {
    std::atexit(RemoveProgramGuard);
    g_exit_registered = true;
  }
}

void InstallProgramGuard() {
  if (g_installed) return;
  if (!g_kbflags1) fill_pointers();
  pc::set_dos_break_check(false);
  static const pc::InterruptHandler kHandlers[4] = {KeyboardHandler, PrintScreenHandler,
                                                    BreakHandler, CtrlCHandler};
  for (int i = 0; i < 4; ++i) {
    g_saved[i] = pc::get_vector(kVectors[i]);
    pc::set_vector(kVectors[i], kHandlers[i]);
  }
  SetNumLock(1);
  g_installed = 1;
}

void RemoveProgramGuard() {
  if (!g_installed) return;
  for (int i = 0; i < 4; ++i) pc::set_vector(kVectors[i], g_saved[i]);
  SetNumLock(0);
  g_installed = 0;
}

void SetNumLock(int on) {
  if (!g_kbflags1) fill_pointers();
  if (on) *g_kbflags1 |= pc::kKbNumLock;
  else *g_kbflags1 &= static_cast<uint8_t>(~pc::kKbNumLock);
}

int ProgramGuardInstalled() { return g_installed; }

void ResetCriticalErrorCount() {
  g_error_count = 0;
  g_error_stamp = 0;
}

int CriticalErrorHandler(int error, int ax) {
  const uint32_t now = pc::bios_ticks();
  if (now - g_error_stamp > 1092 && (ax & 0x8000)) {
    g_error_count = 0;
    g_error_stamp = now;
  }
  ++g_error_count;
  // One tick's pause, so a device that fails at once does not use up the count at once.
  const uint32_t start = pc::bios_ticks();
  while (pc::bios_ticks() == start) {
  }
  if (g_error_count <= 100) return pc::kCriticalIgnore;
  char line[48];
  std::snprintf(line, sizeof line, "Hardware Error %d.  Aborting.\n", error & 0xFF);
  write_top_line(line);
  RemoveProgramGuard();
  return pc::kCriticalAbort;
}

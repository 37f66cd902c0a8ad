/*
 * Holds four replaceable handlers, where a null entry stands for the machine's default. Raising
 * goes through get_vector, which fills in that default, so a program that saves a vector receives
 * a callable function to chain to. Ctrl-C can also be asked for through an atomic flag, which is
 * only set here and acted on at a later poll.
 */
#include "platform/pc/interrupts.h"

#include <atomic>

#include "platform/dos/process.h"
#include "platform/pc/keyboard.h"
#include "platform/pc/software_interrupts.h"

namespace pc {
namespace {

InterruptHandler g_print_screen = nullptr;
InterruptHandler g_keyboard = nullptr;
InterruptHandler g_break = nullptr;
InterruptHandler g_ctrl_c = nullptr;
bool g_break_check = true;

InterruptHandler* slot(int n) {
  switch (n) {
    case kVecPrintScreen: return &g_print_screen;
    case kVecKeyboard: return &g_keyboard;
    case kVecBreak: return &g_break;
    case kVecCtrlC: return &g_ctrl_c;
    default: return nullptr;
  }
}

InterruptHandler default_for(int n) {
  switch (n) {
    case kVecPrintScreen: return default_print_screen;
    case kVecKeyboard: return bios_keyboard_interrupt;
    case kVecBreak: return default_break;
    case kVecCtrlC: return default_ctrl_c;
    default: return nullptr;
  }
}

}  // namespace

std::atomic<bool> g_ctrl_c_requested{false};

InterruptHandler get_vector(int n) {
  InterruptHandler* s = slot(n);
  if (!s) return nullptr;
  return *s ? *s : default_for(n);
}

void set_vector(int n, InterruptHandler handler) {
  if (InterruptHandler* s = slot(n)) *s = handler;
}

void raise_interrupt(int n) {
  if (InterruptHandler h = get_vector(n)) h();
}

void reset_vectors() {
  g_print_screen = g_keyboard = g_break = g_ctrl_c = nullptr;
  g_break_check = true;
  g_ctrl_c_requested = false;
  reset_software_vectors();
}

void default_print_screen() {}

// Raised through the vector, not called directly, so a program's own Ctrl-C handler also sees
// Ctrl-Break.
void default_break() { raise_interrupt(kVecCtrlC); }

void default_ctrl_c() { dos::exit(0); }

void set_dos_break_check(bool on) { g_break_check = on; }
bool dos_break_check() { return g_break_check; }

// Runs no handler itself, since a signal may arrive in the middle of any operation.
void request_ctrl_c() { g_ctrl_c_requested.store(true); }

}  // namespace pc

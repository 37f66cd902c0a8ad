// The interrupt vectors of the virtual PC that programs replace: keyboard (09h), print
// screen (05h), Ctrl-Break (1Bh) and Ctrl-C (23h). A handler is a plain function; a
// program saves the vector it finds, writes its own, and may call the saved one to chain.
// Nothing runs at interrupt time: the vectors are raised from the program's own thread,
// when it polls the keyboard, the mouse or the clock (see machine.h). The software
// interrupts that programs call with registers are in software_interrupts.h.
#pragma once

namespace pc {

using InterruptHandler = void (*)();

enum : int {
  kVecPrintScreen = 0x05,
  kVecKeyboard = 0x09,
  kVecBreak = 0x1B,
  kVecCtrlC = 0x23,
};

// The handler in vector n (null for a vector not listed above).
InterruptHandler get_vector(int n);
// Writes vector n; null puts the machine's default back. Other numbers are ignored.
void set_vector(int n, InterruptHandler handler);
// Calls the handler in vector n.
void raise_interrupt(int n);
// Puts every vector back to its default, the software interrupts' among them.
void reset_vectors();

// The defaults. Print screen: there is no printer, so nothing happens. Ctrl-Break: DOS's
// handler, which leads to the Ctrl-C vector. Ctrl-C: DOS ends the program (code 0).
void default_print_screen();
void default_break();
void default_ctrl_c();

// DOS Ctrl-Break checking (INT 21h function 33h): kept as set; on by default.
void set_dos_break_check(bool on);
bool dos_break_check();

// Asks for the Ctrl-C vector to be raised at the next poll; safe to call from a signal
// handler (SIGINT from the terminal uses it).
void request_ctrl_c();

}  // namespace pc

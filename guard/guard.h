// The program guard of the games: while it is installed, Print Screen, Ctrl-C and
// Ctrl-Break do nothing, Pause cannot hold the game, NumLock is on (the keypad types
// digits), and Shift + Ctrl-Break with Scroll Lock on shows the free memory. Critical DOS
// errors are ignored quietly until they keep coming.
#pragma once
#include <cstdint>

// Installs CriticalErrorHandler as the program's critical-error handler; the program's
// start-up calls it once, before main's own work (it stays active to the end).
void InitProgramGuard();
// Saves and replaces the keyboard, print-screen, Ctrl-Break and Ctrl-C vectors, turns
// DOS Ctrl-Break checking off and NumLock on. Does nothing when already installed.
void InstallProgramGuard();
// Puts the four saved vectors back and NumLock off. Does nothing when not installed.
// Registered to run at exit by InitProgramGuard; the games' abt call it too.
void RemoveProgramGuard();
// 1: NumLock on; 0: off (bit 5 of the BIOS shift flags).
void SetNumLock(int on);
// 1 between InstallProgramGuard and RemoveProgramGuard.
int ProgramGuardInstalled();

// The critical-error handler: error number and the AX of the interrupt (bit 15 set: not a
// disk error). Returns 0 (ignore) up to the 100th error in a row, else shows "Hardware
// Error" on the top line, removes the guard and returns 2 (abort).
int CriticalErrorHandler(int error, int ax);
// Starts the error count again (for tests).
void ResetCriticalErrorCount();

// The description query: when an argument after the program name begins with Q or q,
// writes DESCRIPTION and HIGHTITLE into the pupil's record file and ends the program with
// code 0; otherwise returns.
void DescriptionCheck(int argc, char** argv, const char* description, const char* title);

// The board game's start, up to its main work: the program's set-up in the order of the
// start-up table, then the description query and the program guard.
#pragma once

// dos and PC start; the kit's objects (the first input state with its mouse reset, the
// screen rectangle and bitmap) and this game's module objects; the program guard's entry
// (the critical-error handler, whatever the arguments); then the description query, and
// the program guard unless an argument turns it off (guard_from_arguments).
void start_coralhop(int argc, char** argv);

// 0 when an argument after the program name whose first letter is not P (the install
// root) has K as its second letter: the program guard stays out. Else 1.
int guard_from_arguments(int argc, char** argv);

// The tile game's start, up to its main work: the program's set-up in the order of the
// start-up table, then the command line with the description query, and the program guard.
#pragma once

// dos and PC start; the kit's objects (the first input state with its mouse reset, the
// screen rectangle and bitmap) and this game's module objects (the screen objects, the
// equation counter); the program guard's entry (the critical-error handler, whatever the
// arguments); then the level file "tsralevl.dat" (the first file lookup), the description
// query, the switches, and the program guard unless K was given. A switch without its
// value ends the program (code 1).
void start_tessra(int argc, char** argv);

// The level file: "tsralevl.dat", or the one the dl switch named.
const char* level_path();

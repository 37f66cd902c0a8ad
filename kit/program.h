// The functions that link a program to the kit. Each program supplies abt and
// instructions; the kit supplies exitabt, which a program may replace with its own.
#pragma once

// Leaves the program: code 0 is the ordinary exit, any other code an error raised at
// `line`. Supplied by every program; the games never return from it.
void abt(int code, int line);

// The F1 help of the program (bound to F1 in every standard field group); returns 0.
// Supplied by every program.
int instructions();

// The kit's orderly exit: calls abt(0, 0) and returns 0 if that returns. Used for the
// idle time-out of a field group, the remote exit request and closing the window.
// The kit's definition is weak: a program that defines its own exitabt (the mastery
// drill does) replaces it.
int exitabt();

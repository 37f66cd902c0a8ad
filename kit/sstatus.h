// The pupil status screen: who is working, on what, and how far along.
#pragma once

#include <cstdint>

// Reads the pupil's name, objective and progress from the record file and
// shows the status window; does nothing when a key is missing. Returns 0.
int show_status();

// Shows the status window for the given pupil and objective with a snake of
// barlen columns (210 = the whole sequence done), waits for OK, a key or 30
// seconds, and puts the screen back as it was.
void tvbarscale(const char* fname, const char* lname, const char* objective, int16_t barlen);

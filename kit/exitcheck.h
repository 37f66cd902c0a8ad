// The remote exit request: a file "<QUILLMOOR>\ALPHA\<pupil>.EXT" whose presence asks the
// pupil's running program to end.
#pragma once

// Mode 0 only tests for the file; mode 1 reads its first character and deletes it.
// Checks at most once every `interval` seconds and only with NID set (not "0") and
// QUILLMOOR set. Returns 0 no request (or no check made), 1 a request (mode 1: the file
// began with 'E'), 2 a request of the other kind (mode 1 only).
int ExitCheck(int mode, int interval);

// Forgets the time of the last check, so the next call checks at once (for tests).
void ResetExitCheck();

// Setting the program's command tail and own path by hand: for tests, and for a program
// that builds its command line itself.
#pragma once

namespace dos {

// Replaces the command tail (cut to 126 characters) and its tokens.
void set_command_tail(const char* tail);
// Replaces the program's own path (DOS form).
void set_program_path(const char* dos_path);

}  // namespace dos

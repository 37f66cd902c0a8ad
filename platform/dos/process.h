// The running program as DOS sees it: its command tail, its own path, the environment,
// starting another program in its place, and exit codes.
#pragma once
#include <string>
#include <vector>

namespace dos {

// Called first thing in main: keeps the program's own path and its command tail (the
// arguments joined by single spaces, at most 126 characters, as DOS stores it).
void startup(int argc, char** argv);

// The command tail without the program name, for example "Q PD:\MATHROOT".
const char* command_tail();
// The command tail split into tokens at spaces.
const std::vector<std::string>& command_tokens();
// The program's own full path in DOS form, for example C:\GAMES\X.EXE.
const char* program_path();

// The value of an environment variable, or nullptr.
const char* get_env(const char* name);

// Starts `program` in place of this one with the arguments `args` (not counting the
// program name). A name with no folder is searched in the current folder and then along
// PATH; a DOS name such as vestry.exe also finds a host program named vestry.
// On success it does not return; otherwise it returns the DOS error (2 not found).
int exec(const char* program, const std::vector<std::string>& args);

// Ends the program with the exit code (0..255).
[[noreturn]] void exit(int code);

// Registers `fn` to run once when the program leaves: when exec is about to start another
// program in its place, and when the program ends through exit or the end of main. Functions run last registered first, only in the process that
// registered them (not in a forked child).
void at_leave(void (*fn)());

}  // namespace dos

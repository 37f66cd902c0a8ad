// Running a program of the suite end to end: in its folder, driven by a script on the
// headless display, with the stand-ins of ${SUITE_BUILD_DIR}/stubbin first on PATH
// recording how they were started.
#pragma once
#include <string>
#include <vector>

namespace suitetest {

// The whole file, or empty when it cannot be read.
std::string ReadFile(const std::string& path);

// How a run ended: the exit code (-1 when the program did not exit) and everything it
// wrote to standard output and standard error.
struct Outcome {
  int code = -1;
  std::string out;
};

struct ProgramRun {
  // The executable.
  std::string program;
  // The working folder, ending in '/'; the run writes script.txt, stub.log (through
  // the stand-ins) and out.txt there.
  std::string folder;
  // The command line, ready for the shell (see ShellArgs).
  std::string args;
  // Variables taken out of the environment.
  std::vector<std::string> unset = {"NID", "QUILLMOOR"};
  // NAME=value settings added to it, in order; empty entries are skipped.
  std::vector<std::string> env;
  // Whether the stand-ins are on PATH (it is /usr/bin:/bin otherwise).
  bool stubs = true;
};

// Writes the script to <folder>script.txt, runs the program with SUITE_SCRIPT and
// SUITE_STUB_LOG pointing into the folder and returns how it ended.
Outcome RunProgram(const ProgramRun& run, const std::string& script);

// The arguments, each single-quoted for the shell and separated by spaces.
std::string ShellArgs(const std::vector<std::string>& args);

// What the stand-ins recorded in <folder>stub.log.
std::string StubLog(const std::string& folder);

}  // namespace suitetest
